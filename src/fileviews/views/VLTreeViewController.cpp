/*
 * Shows one revision's files as an outline beside the selected file's text. A change of repository
 * or route starts an asynchronous resolve of the revision to a commit hash, and its result runs a
 * second update that gives the hash to the outline and the file view. Selection changes go from
 * the outline through selectionDidChange to the header and then to the file page or the message
 * page. Child controllers are made on first use, while the labels and buttons exist once loadView
 * has run. m_commitHash ties these together: it is empty while no commit is known.
 */
#include "VLTreeViewController.h"

#include "Error.h"
#include "MainQueue.h"
#include "VLCommitTreeEntryItem.h"
#include "VLContentViewControllerFactory.h"
#include "VLElidingLabel.h"
#include "VLFileViewController.h"
#include "VLFileViewMessage.h"
#include "VLGitBranch.h"
#include "VLGitFileIcons.h"
#include "VLGitHelpers.h"
#include "VLGitHistoryManager.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitTreeOutlineView.h"
#include "VLHistoryCommitTreeViewController.h"
#include "VLRepositoryTreeTouchBarController.h"
#include "VLRepositoryUIController.h"
#include "VLRevisionSelectorViewController.h"
#include "VLSingleLineText.h"

#include <QAction>
#include <QHBoxLayout>

#include <QLabel>
#include <QSplitter>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// updateViewState writes these keys and updateViewComponents asks which of them changed, so both
// must use the same constants.
const char ArgumentsKey[] = "arguments";
const char CommitHashKey[] = "commitHash";
} // namespace

VLTreeViewController::VLTreeViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLTreeNavigationIdentifier), parent)
{
    // The Touch Bar item carries this same string, so the two must stay equal. The button above
    // the outline calls showRevisionSelector directly instead.
    registerAction(QStringLiteral("showRevisionSelector:"), [this](QObject*) { showRevisionSelector(); });
}

// Defined here, where the controllers held by unique_ptr are complete types; the header only
// declares them.
VLTreeViewController::~VLTreeViewController() = default;

VLRevisionSelectorViewController& VLTreeViewController::revisionSelectorViewController()
{
    if (!m_revisionSelectorViewController) {
        m_revisionSelectorViewController = std::make_unique<VLRevisionSelectorViewController>();
        m_revisionSelectorViewController->setDelegate(this);
    }
    return *m_revisionSelectorViewController;
}

void VLTreeViewController::showRevisionSelector()
{
    // The selector is anchored to m_revisionButton, which is null until the view has loaded.
    if (!repository() || !isViewLoaded())
        return;
    VLRevisionSelectorViewController& selector = revisionSelectorViewController();
    // Set at each showing, because the selector outlives a change of repository.
    selector.setRepository(repository());
    selector.showSelectorForView(m_revisionButton);
}

void VLTreeViewController::revisionSelectorDidSelectRevision(const QString& revision)
{
    // Another commit's tree starts at its root: the folder shown may not be there.
    if (repository())
        VLRepositoryUIController::sharedControllerForRepository(repository())
            ->showTreeForFilePath(QString(), revision);
}

VLRepositoryTreeTouchBarController& VLTreeViewController::touchBarController()
{
    if (!m_touchBarController)
        m_touchBarController = std::make_unique<VLRepositoryTreeTouchBarController>();
    return *m_touchBarController;
}

VLTouchBarController* VLTreeViewController::contentTouchBarController()
{
    return &touchBarController();
}

bool VLTreeViewController::validateUserInterfaceItem(QAction* item)
{
    // The action is recognised by its object name, which has to hold the selector string.
    if (item->objectName() == QLatin1String("showRevisionSelector:"))
        return repository() != nullptr;
    return VLNavigableViewController::validateUserInterfaceItem(item);
}

void VLTreeViewController::repositoryDidUpdateBranches(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateBranches(notification);
    // HEAD may have come to or left the commit shown.
    if (isViewLoaded())
        updateLocation();
}

QString VLTreeViewController::locationText() const
{
    // Before loadView there is no label, and the text is empty.
    return m_locationLabel ? m_locationLabel->text() : QString();
}

void VLTreeViewController::updateLocation()
{
    // Reads HEAD when its branch's commit equals the resolved one, else a short hash. While
    // nothing is resolved, the revision from the route stands in for the hash. The label and
    // button are used unchecked, so the view must be loaded.
    const auto head = repository() ? repository()->headBranch() : nullptr;
    const QString revision =
        !m_commitHash.isEmpty() && head && head->commitHash() == m_commitHash
            ? QStringLiteral("HEAD")
            : VLGitHelpers::makeShortObjectHash(m_commitHash.isEmpty() ? arguments().revision : m_commitHash);
    m_locationLabel->setText(tr("Files at %1").arg(revision));
    m_revisionButton->setEnabled(repository() != nullptr);
}

void VLTreeViewController::registerContentViewControllerFactory()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLTreeNavigationIdentifier),
        [] { return std::make_unique<VLTreeViewController>(); });
}

VLHistoryCommitTreeViewController& VLTreeViewController::treeViewController()
{
    if (!m_treeViewController) {
        m_treeViewController = std::make_unique<VLHistoryCommitTreeViewController>();
        // The outline is all there is to search here: the field searches it before any click.
        m_treeViewController->setActivatesSearchScopeWhenShown(true);
    }
    return *m_treeViewController;
}

VLFileViewController& VLTreeViewController::fileViewController()
{
    if (!m_fileViewController)
        m_fileViewController = std::make_unique<VLFileViewController>();
    return *m_fileViewController;
}

QString VLTreeViewController::messageText() const
{
    // Page 1 is the message page; with the file page in front, the label may still hold an old
    // message, so it is not reported.
    return m_detailStack && m_detailStack->currentIndex() == 1 ? m_messageLabel->text() : QString();
}

QWidget* VLTreeViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitView = new QSplitter(Qt::Horizontal, view);
    m_splitView->setObjectName(QStringLiteral("VLTreeViewController"));
    m_splitView->setChildrenCollapsible(false);
    auto* master = new QWidget(m_splitView);
    auto* masterLayout = new QVBoxLayout(master);
    masterLayout->setContentsMargins(0, 0, 0, 0);
    masterLayout->setSpacing(0);
    auto* bar = new QWidget(master);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 4, 8, 4);
    m_locationLabel = new QLabel(bar);
    m_locationLabel->setObjectName(QStringLiteral("treeLocation"));
    m_locationLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    barLayout->addWidget(m_locationLabel, 1);
    m_revisionButton = new QToolButton(bar);
    m_revisionButton->setObjectName(QStringLiteral("treeRevisionButton"));
    m_revisionButton->setText(tr("Revision…"));
    connect(m_revisionButton, &QToolButton::clicked, this, [this] { showRevisionSelector(); });
    barLayout->addWidget(m_revisionButton);
    masterLayout->addWidget(bar);
    masterLayout->addWidget(treeViewController().view(), 1);
    m_splitView->addWidget(master);
    auto* detail = new QWidget(m_splitView);
    auto* detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 0, 0, 0);
    detailLayout->setSpacing(0);
    m_detailHeader = new QWidget(detail);
    auto* headerLayout = new QHBoxLayout(m_detailHeader);
    headerLayout->setContentsMargins(8, 4, 8, 4);
    m_detailIconLabel = new QLabel(m_detailHeader);
    headerLayout->addWidget(m_detailIconLabel);
    // A long name is cut in its middle rather than widening the pane past the window.
    auto* title = new VLElidingLabel(m_detailHeader);
    title->setElideMode(Qt::ElideMiddle);
    m_detailTitleLabel = title;
    m_detailTitleLabel->setObjectName(QStringLiteral("treeDetailTitle"));
    m_detailTitleLabel->setTextFormat(Qt::PlainText);
    m_detailTitleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    headerLayout->addWidget(m_detailTitleLabel, 1);
    m_blameButton = new QToolButton(m_detailHeader);
    m_blameButton->setObjectName(QStringLiteral("treeBlameButton"));
    m_blameButton->setText(tr("Blame"));
    connect(m_blameButton, &QToolButton::clicked, this, [this] { showSelectedFile(true); });
    headerLayout->addWidget(m_blameButton);
    m_fileHistoryButton = new QToolButton(m_detailHeader);
    m_fileHistoryButton->setObjectName(QStringLiteral("treeFileHistoryButton"));
    m_fileHistoryButton->setText(tr("File History"));
    connect(m_fileHistoryButton, &QToolButton::clicked, this, [this] { showSelectedFile(false); });
    headerLayout->addWidget(m_fileHistoryButton);
    detailLayout->addWidget(m_detailHeader);
    m_detailStack = new QStackedWidget(detail);
    // The order of adding fixes the page numbers used elsewhere: the file view is page 0, the
    // message label page 1.
    m_detailStack->addWidget(fileViewController().view());
    m_messageLabel = new QLabel(m_detailStack);
    m_messageLabel->setObjectName(QStringLiteral("treeMessage"));
    m_messageLabel->setAlignment(Qt::AlignCenter);
    m_messageLabel->setWordWrap(true);
    m_messageLabel->setTextFormat(Qt::PlainText);
    // Fainter than text, yet legible: it may say why nothing shows. A disabled label's grey is
    // hard to read.
    m_messageLabel->setForegroundRole(QPalette::PlaceholderText);
    m_detailStack->addWidget(m_messageLabel);
    detailLayout->addWidget(m_detailStack, 1);
    m_splitView->addWidget(detail);
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
    m_splitView->setSizes({320, 640});
    layout->addWidget(m_splitView);
    // Connected once the header, stack and message label exist, since selectionDidChange uses them
    // unchecked.
    connect(treeViewController().outlineView(), &QTreeWidget::itemSelectionChanged, this,
            [this] { selectionDidChange(); });
    showMessage(tr("No selection"));
    return view;
}

void VLTreeViewController::viewDidLoad()
{
    VLNavigableViewController::viewDidLoad();
    update();
}

void VLTreeViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    update();
}

void VLTreeViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    // Revision and path are stored as one value, so a change of either counts as a change of the
    // arguments.
    viewState().setObject(QString::fromLatin1(ArgumentsKey),
                          QStringList{arguments().revision, arguments().filePath});
    viewState().setObject(QString::fromLatin1(CommitHashKey), m_commitHash);
}

void VLTreeViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    VLStateManager& state = viewState();
    // Resolving only on a new repository or new arguments keeps the update that follows a finished
    // resolve from starting another one and clearing the hash it has just delivered.
    if (state.hasChangedValuesForKeys(
            {QString::fromLatin1(VLViewStateRepositoryKey), QString::fromLatin1(ArgumentsKey)}))
        resolveRevision();
    // Comes after resolveRevision, which may have cleared the hash that the label and the outline
    // are about to read.
    updateLocation();
    VLHistoryCommitTreeViewController& tree = treeViewController();
    tree.setRepository(repository());
    tree.setCommitHash(m_commitHash);
    tree.update();
    // Covers both the clearing of the hash and its arrival. The file view then follows the new
    // commit even when the outline reports no change of selection.
    if (state.hasChangedValueForKey(QString::fromLatin1(CommitHashKey))) {
        selectionDidChange();
        // The route's file: its folders open and it shows, once the tree has listed them.
        if (!m_commitHash.isEmpty() && !arguments().filePath.isEmpty())
            tree.revealFilePath(arguments().filePath);
    }
}

void VLTreeViewController::resolveRevision()
{
    // Resolves the route's revision in the background. The counter goes up before the early
    // return, so a result still on its way for the previous route is dropped even when there is
    // nothing new to resolve.
    const quint64 generation = ++m_resolveGeneration;
    m_commitHash.clear();
    if (!repository() || arguments().revision.isEmpty())
        return;
    // A weak reference to a flag owned by this controller: it expires when the controller is
    // destroyed, which the callback cannot learn from its plain this pointer.
    const std::weak_ptr<bool> alive = m_lifetime;
    const QString revision = arguments().revision;
    // The manager is kept while the repository stays the same and replaced when it changes.
    if (!m_historyManager || m_historyManager->repository() != repository())
        m_historyManager = VLGitHistoryManager::managerWithRepository(repository());
    m_historyManager->resolveCommitHashForRevision(
        revision, [this, alive, generation](const QString& hash, const ErrorPtr& error) {
            // The checks run on the main queue, right before the result is used. The lifetime is
            // tested first, since reading m_resolveGeneration through a destroyed controller would
            // be invalid. With two quick route changes, the first result carries generation 1,
            // finds 2 and is ignored.
            MainQueue::async([this, alive, generation, hash, error] {
                if (alive.expired() || generation != m_resolveGeneration)
                    return;
                if (error) {
                    // The hash stays empty here, so the tree shows no commit and the reason stands
                    // in the detail pane.
                    showMessage(VLFileViewMessage::textForError(tr("The tree could not be loaded"), error));
                    return;
                }
                // The update sees a changed commit hash but unchanged arguments, so it fills the
                // tree without resolving again.
                m_commitHash = hash;
                update();
            });
        });
}

void VLTreeViewController::selectionDidChange()
{
    const QList<VLGitTreeEntry> entries = treeViewController().selectedTreeEntries();
    VLFileViewController& file = fileViewController();
    // Repository and revision are set before the path and the update, so the path is read at the
    // commit shown.
    file.setRepository(repository());
    file.setRevision(m_commitHash);
    // The header reads the entry during the call and keeps no pointer to it; the list it points
    // into is local to this method.
    showDetailHeader(entries.size() == 1 ? &entries.first() : nullptr);
    if (entries.size() != 1) {
        // An empty path lets go of the file shown before, so it does not stay loaded behind the
        // message.
        file.setFilePath(QString());
        file.update();
        showMessage(entries.isEmpty() ? tr("No selection") : tr("Multiple files selected"));
        return;
    }
    const VLGitTreeEntry& entry = entries.first();
    // Stays empty for a plain file, an executable or a link, and that emptiness selects the file
    // page below. A folder or submodule has no text, so the file view gets an empty path and the
    // message page shows.
    QString message;
    if (entry.isDirectoryFileType())
        message = tr("“%1” is a folder.").arg(VLSingleLineText::fromText(entry.filePath()));
    else if (entry.isSubmoduleFileType())
        message = tr("“%1” is a submodule at %2.")
                      .arg(VLSingleLineText::fromText(entry.filePath()),
                           entry.objectHash().value_or(QString()).left(7));
    file.setFilePath(message.isEmpty() ? entry.filePath() : QString());
    file.update();
    if (message.isEmpty())
        m_detailStack->setCurrentIndex(0);
    else
        showMessage(message);
}

void VLTreeViewController::showMessage(const QString& text)
{
    m_messageLabel->setText(text);
    m_detailStack->setCurrentIndex(1);
}

QString VLTreeViewController::detailTitle() const
{
    return m_detailHeader && !m_detailHeader->isHidden() ? m_detailTitleLabel->text() : QString();
}

void VLTreeViewController::showDetailHeader(const VLGitTreeEntry* entry)
{
    m_detailHeader->setHidden(!entry);
    if (!entry)
        return;
    m_detailIconLabel->setPixmap(VLGitFileIcons::fileIconForTreeEntry(*entry).pixmap(16, 16));
    m_detailTitleLabel->setText(VLSingleLineText::fromPath(entry->fileName()));
    // As the entry's menu: a folder or a submodule has no lines to blame and no history of its own.
    const bool isFile = !entry->isDirectoryFileType() && !entry->isSubmoduleFileType();
    m_blameButton->setEnabled(isFile);
    m_fileHistoryButton->setEnabled(isFile);
}

void VLTreeViewController::showSelectedFile(bool blames)
{
    const QList<VLGitTreeEntry> entries = treeViewController().selectedTreeEntries();
    // Blame and history are opened at a resolved commit for exactly one entry. The selection is
    // read again at the click, so a button pressed while the revision is still resolving does
    // nothing.
    if (!repository() || entries.size() != 1 || m_commitHash.isEmpty())
        return;
    const std::shared_ptr<VLRepositoryUIController> ui =
        VLRepositoryUIController::sharedControllerForRepository(repository());
    if (blames)
        ui->showBlameForFilePath(entries.first().filePath(), m_commitHash);
    else
        ui->showFileHistoryForFilePath(entries.first().filePath(), m_commitHash);
}
