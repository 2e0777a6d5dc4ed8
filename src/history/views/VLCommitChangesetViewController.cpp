/*
 * Shows one commit as a header over the list of files it changed. When the repository or revision
 * changes, updateViewComponents starts two loads: the changeset through m_itemController, which
 * reports to this object as its delegate, and the commit through m_commitLoader. They may finish
 * in either order, so menus, header and file commands also work while m_commit is still null. The
 * wanted path and the filter text are kept apart from the rows, because reloadFileList throws the
 * rows away and applies both to the new ones. m_selectionHandler is called when the selection
 * changes and again when the commit arrives.
 */
#include "VLCommitChangesetViewController.h"
#include "VLContentViewControllerFactory.h"

#include "UserDefaults.h"
#include "VLAvatarImageView.h"
#include "VLCommitChangesetFileListItem.h"
#include "VLCommitChangesetItemController.h"
#include "VLCommitErrorLabel.h"
#include "VLCommitSearchScopeConfiguration.h"
#include "VLDiffRepositoryCommands.h"
#include "VLElidingLabel.h"
#include "VLGPGSignatureImages.h"
#include "VLGPGSignaturePopoverViewController.h"
#include "VLGPGSignatureViewHelpers.h"
#include "VLGitActor.h"
#include "VLGitCommitHelpers.h"
#include "VLGitDiffOptions.h"
#include "VLGitViewHelpers.h"
#include "VLHistoryChangesetMenuGenerator.h"
#include "VLHistoryCommitLoader.h"
#include "VLMenuItem.h"
#include "VLPopover.h"
#include "VLRepositoryUIController.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLRevisionSelectorViewController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSingleLineText.h"
#include "VLUserDefaultsKeyObserver.h"

#include <QAction>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QSet>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using Row = VLCommitChangesetFileListItem;

} // namespace

VLCommitChangesetViewController::VLCommitChangesetViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_commitLoader(std::make_unique<VLHistoryCommitLoader>())
{
    // The commands are registered before there is a view, so their handlers rely on
    // selectedChangesetEntries giving an empty list while there is no file list.
    registerCommands();
}

VLCommitChangesetViewController::~VLCommitChangesetViewController()
{
    if (m_itemController) {
        // The delegate is cleared before cancel(), so that nothing the cancelling sets off can
        // call into an object being destroyed.
        m_itemController->setDelegate(nullptr);
        m_itemController->cancel();
    }
}

QTreeWidget* VLCommitChangesetViewController::fileListView()
{
    // The widgets are made in loadView, so this accessor and those like it load the view first
    // rather than return null.
    loadViewIfNeeded();
    return m_fileListView;
}

QLabel* VLCommitChangesetViewController::subjectLabel()
{
    loadViewIfNeeded();
    return m_subjectLabel;
}

QLabel* VLCommitChangesetViewController::authorInfoLabel()
{
    loadViewIfNeeded();
    return m_authorInfoLabel;
}

QLabel* VLCommitChangesetViewController::revisionLabel()
{
    loadViewIfNeeded();
    return m_revisionLabel;
}

QLabel* VLCommitChangesetViewController::errorLabel()
{
    loadViewIfNeeded();
    return m_errorLabel;
}

QPushButton* VLCommitChangesetViewController::revisionSelectorButton()
{
    loadViewIfNeeded();
    return m_revisionSelectorButton;
}

VLRevisionSelectorViewController& VLCommitChangesetViewController::revisionSelectorViewController()
{
    // Keeps the repository it was made for.
    if (!m_revisionSelectorViewController) {
        m_revisionSelectorViewController = std::make_unique<VLRevisionSelectorViewController>();
        // The chosen revision comes back through revisionSelectorDidSelectRevision, so the
        // delegate is set before the selector is first shown.
        m_revisionSelectorViewController->setDelegate(this);
        m_revisionSelectorViewController->setRepository(repository());
    }
    return *m_revisionSelectorViewController;
}

VLHistoryChangesetMenuGenerator& VLCommitChangesetViewController::menuGenerator()
{
    if (!m_menuGenerator)
        m_menuGenerator = std::make_unique<VLHistoryChangesetMenuGenerator>(view(), this);
    return *m_menuGenerator;
}

bool VLCommitChangesetViewController::prepareMenuForSelectedFiles()
{
    return prepareMenuForFiles(selectedChangesetEntries());
}

bool VLCommitChangesetViewController::prepareMenuForFiles(const QList<VLGitChangesetEntry>& entries)
{
    // The rows may come before the commit, which waits for its signature's check: they are of the
    // commit their revision resolved to.
    const QString commitHash =
        m_commit.isNull() && m_itemController ? m_itemController->commitHash() : m_commit.commitHash();
    // With no files, or no hash for the commit yet, there is nothing to act on; false tells the
    // caller to show no menu.
    if (entries.isEmpty() || commitHash.isEmpty())
        return false;
    // One generator serves all menus, so revision, parent, entries and repository are all set
    // again before update() and validateMenuItems(), or values of the former menu would remain.
    VLHistoryChangesetMenuGenerator& generator = menuGenerator();
    generator.setRevision(commitHash);
    // value(0) gives an empty string for a commit without parents, where first() would need an
    // element. Before the commit has come the parent is empty as well.
    generator.setParentRevision(m_commit.isNull() ? QString() : m_commit.parentCommitHashes().value(0));
    generator.setChangesetEntries(entries);
    generator.setRepository(repository());
    generator.update();
    generator.validateMenuItems();
    return true;
}

// If commit b with first parent a deleted the path, the result is a; for other paths it is b.
// Until the commit has come the result is m_revision as it was asked for.
QString VLCommitChangesetViewController::revisionForFilePath(const QString& filePath) const
{
    // The commit's own entry of the path, whichever row the command came from: a right-clicked
    // row need not be selected.
    if (!m_commit.parentCommitHashes().isEmpty() && isDeletedByCommit(filePath))
        return m_commit.parentCommitHashes().first();
    return m_commit.isNull() ? m_revision : m_commit.commitHash();
}

bool VLCommitChangesetViewController::isDeletedByCommit(const QString& filePath) const
{
    // Searches the whole changeset rather than the selection. Paths are compared exactly, and a
    // renamed file is found under its new path.
    if (m_itemController)
        for (const VLCommitChangesetItem& item : m_itemController->items())
            if (item.entry() && item.entry()->filePath == filePath &&
                item.entry()->fileStatus == VLGitFileStatus::Deleted)
                return true;
    return false;
}

bool VLCommitChangesetViewController::validateUserInterfaceItem(QAction* item)
{
    if (item->objectName() == QLatin1String("showRevisionSelector:"))
        return bool(repository());
    // A root commit has no parent to compare with, and a command without paths names no files, so
    // both leave the comparison disabled.
    if (item->objectName() == QLatin1String("compareFilesToPreviousRevision:"))
        return !m_commit.isNull() && !m_commit.parentCommitHashes().isEmpty() &&
               !VLMenuItem::payloadValue(item).filePaths.isEmpty();
    if (!VLContentViewControllerFactory::canPerformFileViewAction(item->objectName()))
        return false;
    // The file is found as in registerCommands: the one the menu item carries, else the first
    // selected one. The two places have to agree, or a command would be enabled for one file and
    // run on another.
    QString filePath = VLMenuItem::payloadValue(item).filePath;
    if (filePath.isEmpty() && !selectedChangesetEntries().isEmpty())
        filePath = selectedChangesetEntries().first().filePath;
    // A file the commit deleted shows at the commit's parent, known once the commit has come.
    return !filePath.isEmpty() && (!m_commit.isNull() || !isDeletedByCommit(filePath));
}

void VLCommitChangesetViewController::registerCommands()
{
    // Builds a handler around one method of the repository's UI controller, so the three file
    // commands below differ only in the method they pass.
    const auto fileCommand = [this](void (VLRepositoryUIController::*show)(const QString&, const QString&)) {
        // The method pointer is captured by value, since the handler runs long after this
        // parameter is gone.
        return [this, show](QObject* sender) {
            QString filePath = VLMenuItem::payloadValue(qobject_cast<QAction*>(sender)).filePath;
            // The Touch Bar's buttons carry no file: they act on the selected one.
            if (filePath.isEmpty() && !selectedChangesetEntries().isEmpty())
                filePath = selectedChangesetEntries().first().filePath;
            // Checked when the command runs, because the repository may have changed since the
            // command was registered. revisionForFilePath then picks the parent for a file the
            // commit deleted.
            if (!filePath.isEmpty() && repository())
                (VLRepositoryUIController::sharedControllerForRepository(repository()).get()->*show)(
                    filePath, revisionForFilePath(filePath));
        };
    };
    registerAction(QStringLiteral("rawFileAtRevision:"),
                   fileCommand(&VLRepositoryUIController::showRawFileForFilePath));
    registerAction(QStringLiteral("blameAtRevision:"),
                   fileCommand(&VLRepositoryUIController::showBlameForFilePath));
    registerAction(QStringLiteral("showFileHistory:"),
                   fileCommand(&VLRepositoryUIController::showFileHistoryForFilePath));
    registerAction(QStringLiteral("showRevisionSelector:"), [this](QObject*) { showRevisionSelector(); });
    // Takes its paths from the menu item alone, with no fallback to the selection, which is why
    // validateUserInterfaceItem asks for paths in the item.
    registerAction(QStringLiteral("compareFilesToPreviousRevision:"), [this](QObject* sender) {
        if (repository())
            VLDiffRepositoryCommands::forRepository(repository())
                .compareFilesWithFirstParent(m_commit,
                                             VLMenuItem::payloadValue(qobject_cast<QAction*>(sender)).filePaths);
    });
}

QPushButton* VLCommitChangesetViewController::signatureButton()
{
    loadViewIfNeeded();
    return m_signatureButton;
}

VLAvatarImageView* VLCommitChangesetViewController::avatarImageView()
{
    loadViewIfNeeded();
    return m_avatarImageView;
}

VLGPGSignaturePopoverViewController& VLCommitChangesetViewController::signaturePopoverViewController()
{
    if (!m_signaturePopoverViewController)
        m_signaturePopoverViewController = std::make_unique<VLGPGSignaturePopoverViewController>();
    return *m_signaturePopoverViewController;
}

void VLCommitChangesetViewController::showSignature()
{
    // The commit is null between a change of revision and the end of its load, and an unsigned
    // commit has no signature to show.
    if (m_commit.isNull() || !m_commit.gpgSignature())
        return;
    VLGPGSignaturePopoverViewController& content = signaturePopoverViewController();
    // The content controller is kept from one commit to the next, so it is given this commit's
    // signature before it shows.
    content.setGpgSignature(m_commit.gpgSignature());
    content.update();
    // The popover is built on the content controller, so that one has to exist first; both are
    // then reused.
    if (!m_signaturePopover)
        m_signaturePopover = std::make_unique<VLPopover>(content);
    m_signaturePopover->showRelativeToRect(signatureButton()->rect(), *signatureButton());
}

void VLCommitChangesetViewController::showRevisionSelector()
{
    if (!repository())
        return;
    revisionSelectorViewController().showSelectorForView(revisionSelectorButton());
}

void VLCommitChangesetViewController::revisionSelectorDidSelectRevision(const QString& revision)
{
    // The choice goes to the repository's UI controller; m_revision of this view is not touched
    // here.
    if (repository())
        VLRepositoryUIController::sharedControllerForRepository(repository())
            ->showCommitForRevision(revision);
}

QWidget* VLCommitChangesetViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    auto* header = new QWidget(view);
    header->setObjectName(QStringLiteral("commitHeader"));
    auto* headerLayout = new QVBoxLayout(header);
    headerLayout->setContentsMargins(10, 8, 10, 8);
    headerLayout->setSpacing(2);
    // A word longer than the pane, such as a link, cannot wrap: it is cut at the pane's edge
    // rather than holding the pane, and the window with it, wider than the screen. A subject of
    // a thousand words is cut too, after a few lines, and reads whole in its tool tip: the changed
    // files below it went out of sight.
    auto* subjectLabel = new VLElidingLabel(header);
    subjectLabel->setMaximumLineCount(4);
    m_subjectLabel = subjectLabel;
    m_subjectLabel->setObjectName(QStringLiteral("commitSubject"));
    m_subjectLabel->setWordWrap(true);
    // Absolute, so that a subject that starts in a right-to-left script still starts beside the avatar.
    m_subjectLabel->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_subjectLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    QFont subjectFont = m_subjectLabel->font();
    subjectFont.setBold(true);
    m_subjectLabel->setFont(subjectFont);
    // A long name is cut to one line, as History's header cuts it, and the rest of the sentence
    // wraps after it: the list's pane is narrow, and when the commit was made still reads whole.
    m_authorInfoLabel = new VLElidingLabel(header);
    m_authorInfoLabel->setObjectName(QStringLiteral("commitAuthorInfo"));
    m_authorInfoLabel->setWordWrap(true);
    auto* revisionRow = new QHBoxLayout;
    m_revisionLabel = new QLabel(header);
    m_revisionLabel->setObjectName(QStringLiteral("commitRevision"));
    m_revisionLabel->setTextFormat(Qt::PlainText);
    m_revisionLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_signatureButton = new QPushButton(tr("Signed"), header);
    m_signatureButton->setObjectName(QStringLiteral("commitSignatureButton"));
    m_signatureButton->setToolTip(tr("Show the commit's signature"));
    // Hidden until updateHeader finds a signed commit, so the button does not flash up while the
    // commit loads.
    m_signatureButton->hide();
    m_avatarImageView = new VLAvatarImageView(header);
    m_avatarImageView->setPreferredMaxLayoutSize({32, 32});
    m_revisionSelectorButton = new QPushButton(tr("Select Revision…"), header);
    m_revisionSelectorButton->setObjectName(QStringLiteral("revisionSelectorButton"));
    m_revisionSelectorButton->setToolTip(tr("Show another commit"));
    // The stretch of 1 lets the revision text take the free width and keeps the buttons at the
    // row's end.
    revisionRow->addWidget(m_revisionLabel, 1);
    revisionRow->addWidget(m_signatureButton);
    revisionRow->addWidget(m_revisionSelectorButton);
    auto* subjectRow = new QHBoxLayout;
    auto* subjectColumn = new QVBoxLayout;
    subjectColumn->addWidget(m_subjectLabel);
    subjectColumn->addWidget(m_authorInfoLabel);
    subjectRow->addWidget(m_avatarImageView, 0, Qt::AlignTop);
    subjectRow->addLayout(subjectColumn, 1);
    headerLayout->addLayout(subjectRow);
    headerLayout->addLayout(revisionRow);
    layout->addWidget(header);

    m_errorLabel = new VLCommitErrorLabel(QStringLiteral("commitChangesetError"), view);
    layout->addWidget(m_errorLabel);

    m_fileListView = new KDItemViewActions<QTreeWidget>(view);
    m_fileListView->setObjectName(QStringLiteral("commitChangesetList"));
    m_fileListView->setColumnCount(Row::ColumnCount);
    m_fileListView->setHeaderLabels({tr("Status"), tr("Name"), tr("Path"), tr("Added"), tr("Deleted")});
    m_fileListView->setRootIsDecorated(false);
    // With equal row heights the tree need not measure each row, which counts in a commit of
    // thousands of files. It holds because names and paths are made into single lines.
    m_fileListView->setUniformRowHeights(true);
    // Several files can be selected at once, and selectedChangesetEntries gathers them all for the
    // menu.
    m_fileListView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_fileListView->setFrameShape(QFrame::NoFrame);
    // The last column keeps its fitted width, and the path column takes the spare room instead.
    m_fileListView->header()->setStretchLastSection(false);
    // Widths are fitted at each reload (fitColumnsToContents): sizing to contents would measure
    // a thousand rows at every change of the list or its selection.
    m_fileListView->header()->setSectionResizeMode(Row::PathColumn, QHeaderView::Stretch);
    layout->addWidget(m_fileListView, 1);

    connect(m_revisionSelectorButton, &QPushButton::clicked, this, [this] { showRevisionSelector(); });
    connect(m_signatureButton, &QPushButton::clicked, this, [this] { showSignature(); });
    // This also fires while reloadFileList replaces the rows; m_isReloadingList makes
    // selectionDidChange ignore those calls.
    connect(m_fileListView, &QTreeWidget::itemSelectionChanged, this, [this] { selectionDidChange(); });
    m_fileListView->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_fileListView, &QWidget::customContextMenuRequested, this, [this](const QPoint& position) {
        // Without files to act on, as on the "No changed files" row, no menu opens.
        if (!prepareMenuForFiles(affectedChangesetEntries()))
            return;
        // The menu lives on the stack for the length of exec(). Adding actions to a QMenu does not
        // hand over their ownership, so they survive it.
        QMenu menu(m_fileListView);
        // A title cut short shows whole in its tool tip.
        menu.setToolTipsVisible(true);
        menu.addActions(menuGenerator().menuItems());
        // The position of this signal is in the viewport's coordinates, not those of the list with
        // its header, so the viewport has to map it.
        menu.exec(m_fileListView->viewport()->mapToGlobal(position));
    });
    return view;
}

void VLCommitChangesetViewController::viewDidLoad()
{
    VLAbstractRepositoryViewController::viewDidLoad();
    // The keys are named here, while observing runs only from viewDidAppear to viewWillDisappear.
    userDefaultsObserver().setKeys({QString::fromLatin1(VLUserDefaultsHistoryMergeDiffMode)});
    update();
}

void VLCommitChangesetViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    userDefaultsObserver().startObserving();
    // The search controller belongs to a window, so it is looked up once the view has appeared in
    // one, and again at the next appearance, when the window may be another.
    m_searchController = VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window());
    if (m_searchController) {
        // Called for its effect: it makes m_searchScopeConfiguration, which the next two lines
        // pass on and which would otherwise be null the first time.
        searchScopeConfiguration();
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
    }
    // A merge diff mode changed while the view was away was not observed; this update reads the
    // setting again and reloads if it differs.
    update();
}

void VLCommitChangesetViewController::viewWillDisappear()
{
    VLAbstractRepositoryViewController::viewWillDisappear();
    userDefaultsObserver().stopObserving();
    // The scope may never have been made if no search controller was found, so both pointers are
    // checked.
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    // Dropped after unregistering, as the view may next appear in another window. Without it
    // searchControllerDidUpdate takes the search as empty.
    m_searchController = nullptr;
    update();
}

VLCommitSearchScopeConfiguration& VLCommitChangesetViewController::searchScopeConfiguration()
{
    if (!m_searchScopeConfiguration)
        m_searchScopeConfiguration = std::make_shared<VLCommitSearchScopeConfiguration>(this);
    return *m_searchScopeConfiguration;
}

void VLCommitChangesetViewController::searchControllerDidUpdate()
{
    // Only the first token filters the list. Its text is trimmed, so " main " looks for "main",
    // and a text of spaces alone shows all files.
    const QList<VLSearchToken> search = m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    m_fileFilterText = search.isEmpty() ? QString() : search.first().searchText.trimmed();
    // Before the view loads the text is just kept; reloadFileList applies it when there are rows.
    if (m_fileListView)
        applyFileFilter();
}

void VLCommitChangesetViewController::searchControllerDidEndSearching()
{
    m_fileFilterText.clear();
    if (m_fileListView)
        applyFileFilter();
}

QWidget* VLCommitChangesetViewController::searchControllerKeyView()
{
    return m_fileListView;
}

const std::shared_ptr<VLGitDiffOptions>& VLCommitChangesetViewController::diffOptions()
{
    // Made once per pass, so updateViewState and updateItemController use the same object, and the
    // mode compared with the last pass is the mode the changeset loads with.
    if (!m_diffOptions) {
        m_diffOptions = std::make_shared<VLGitDiffOptions>();
        m_diffOptions->mergeDiffMode = UserDefaults::standardUserDefaults().integerForKey(
            QString::fromLatin1(VLUserDefaultsHistoryMergeDiffMode));
    }
    return m_diffOptions;
}

void VLCommitChangesetViewController::prepareForUpdate()
{
    VLAbstractRepositoryViewController::prepareForUpdate();
    // Read afresh from the settings at each pass.
    m_diffOptions.reset();
}

void VLCommitChangesetViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(VLCommitChangesetViewRevisionKey), m_revision);
    viewState().setInteger(QString::fromLatin1(VLCommitChangesetViewMergeDiffModeKey),
                           diffOptions()->mergeDiffMode);
}

void VLCommitChangesetViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    const bool repositoryChanged = state.hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey));
    const bool revisionChanged =
        state.hasChangedValueForKey(QString::fromLatin1(VLCommitChangesetViewRevisionKey));
    const bool mergeDiffModeChanged =
        state.hasChangedValueForKey(QString::fromLatin1(VLCommitChangesetViewMergeDiffModeKey));
    // These three keys decide all that the view loads, so a pass that changes none of them keeps
    // rows, selection and header.
    if (!repositoryChanged && !revisionChanged && !mergeDiffModeChanged)
        return;
    m_commitLoader->cancel();
    m_commitLoader->setRepository(repository());
    // Another revision starts at its first file. A change of merge diff mode keeps the path, so
    // reloadFileList can select the same file again if it is still listed.
    if (revisionChanged)
        m_selectedFilePaths.clear();
    updateItemController(repositoryChanged, mergeDiffModeChanged);
    if (repositoryChanged || revisionChanged) {
        // The previous revision's commit must not stand over the new one's files.
        m_commit = VLGitCommit();
        // The header is emptied of the old subject and author at once, and names the revision as
        // asked for until loadCommit fills in the commit.
        updateHeader();
        loadCommit();
    }
}

void VLCommitChangesetViewController::updateItemController(bool repositoryChanged, bool mergeDiffModeChanged)
{
    if (repositoryChanged) {
        // The old controller is detached before it is cancelled, so that a late result of the
        // former repository does not land in this list.
        if (m_itemController) {
            m_itemController->setDelegate(nullptr);
            m_itemController->cancel();
        }
        m_itemController.reset();
        if (repository()) {
            m_itemController = VLCommitChangesetItemController::controllerWithRepository(repository());
            m_itemController->setDelegate(this);
        }
    }
    if (!m_itemController)
        return;
    // A new item controller has not been given any options yet, so they are set with the
    // repository as well as when the mode changes.
    if (repositoryChanged || mergeDiffModeChanged)
        m_itemController->setDiffOptions(diffOptions());
    m_itemController->setRevision(m_revision);
    // An error of the former load must not stay over the rows of the new one.
    showError(nullptr);
    // Options and revision are set before this call, because it loads with what the controller
    // holds at that moment.
    m_itemController->reload();
    // The rows of the former revision go at once; a kept changeset is in already.
    if (m_itemController->isLoading())
        reloadFileList();
}

void VLCommitChangesetViewController::loadCommit()
{
    m_commitLoader->loadCommitForRevision(m_revision, true,
                                          [this](const VLGitCommit& commit, const ErrorPtr& error) {
                                              // A failure is left to the changeset load of the same revision,
                                              // which shows it in the list.
                                              if (error || commit.isNull())
                                                  return;
                                              m_commit = commit;
                                              updateHeader();
                                              // The selection is the same, but what follows from
                                              // it is not: revisionForFilePath can now give a
                                              // deleted file's parent, and menus have a parent
                                              // revision.
                                              if (m_selectionHandler)
                                                  m_selectionHandler();
                                          });
}

QString VLCommitChangesetViewController::itemCountText() const
{
    // The item that stands for no changed files is left out, so such a commit counts 0 and not 1.
    qsizetype count = 0;
    if (m_itemController)
        for (const VLCommitChangesetItem& item : m_itemController->items())
            count += item.isEmptyItem() ? 0 : 1;
    // No text for zero, so updateHeader leaves the count out both while the files load and for a
    // commit without any.
    if (count == 0)
        return QString();
    return count == 1 ? tr("%1 changed file").arg(count) : tr("%1 changed files").arg(count);
}

QString VLCommitChangesetViewController::commitAuthorName() const
{
    // Names read in the line as the history's rows show them, a tab or control character included.
    return VLGitViewHelpers::nameOpeningSentence(
        VLSingleLineText::fromText(m_commit.author().name().value_or(QString())));
}

QString VLCommitChangesetViewController::commitAuthorInfo() const
{
    if (m_commit.isNull())
        return QString();
    const VLGitActor author = m_commit.author();
    const VLGitActor committer = m_commit.committer();
    // The date is the committer's, turned to local time before the day is taken: 23:30 UTC is
    // already the next day two hours to the east.
    const QString date =
        QLocale().toString(m_commit.committerDate().toLocalTime().date(), QLocale::ShortFormat);
    const QString authorName = commitAuthorName();
    // One sentence names a single person when author and committer are equal, the other names
    // both. Passing all values to one arg() call fills the places in one pass, so a name that
    // contains "%2" stays as written.
    if (author.isEqualToActor(committer))
        return tr("%1 committed on %2").arg(authorName, date);
    return tr("%1 committed with %2 on %3")
        .arg(authorName, VLSingleLineText::fromText(committer.name().value_or(QString())), date);
}

void VLCommitChangesetViewController::updateHeader()
{
    // The header can be updated before the view exists. The labels are made together in loadView,
    // so testing one of them is enough.
    if (!m_subjectLabel)
        return;
    m_subjectLabel->setText(m_commit.isNull() ? QString() : VLSingleLineText::fromText(m_commit.subject()));
    // The label has to find this name within its text, so both come from commitAuthorName; a name
    // cleaned in another way here would not match the sentence.
    m_authorInfoLabel->setPartElidedFirst(m_commit.isNull() ? QString() : commitAuthorName());
    m_authorInfoLabel->setText(commitAuthorInfo());
    // The conditional yields a temporary optional, and binding it to this reference keeps it alive
    // to the end of the method.
    const std::optional<VLGPGSignature>& signature =
        m_commit.isNull() ? std::nullopt : m_commit.gpgSignature();
    // Every checked signature shows, a bad or expired one too: its image and words tell them apart.
    m_signatureButton->setVisible(signature && signature->isSigned());
    if (signature && signature->isSigned()) {
        m_signatureButton->setText(VLGPGSignatureViewHelpers::statusStringForSignature(*signature));
        m_signatureButton->setIcon(VLGPGSignatureImages::statusIndicatorImageForSignature(*signature));
    }
    // A blank actor clears the name and address of the former commit from the avatar while it is
    // hidden.
    const VLGitActor author = m_commit.isNull() ? VLGitActor({}, {}, {}, {}) : m_commit.author();
    m_avatarImageView->setVisible(!m_commit.isNull());
    m_avatarImageView->setAvatarName(author.name().value_or(QString()));
    // Looked up only when the user allows it; the initials stand in otherwise.
    m_avatarImageView->setGravatarEmailAddress(author.email().value_or(QString()));
    m_avatarImageView->update();
    // Parts are gathered first and joined last, giving for example "Commit 1a2b3c4 · 3 changed
    // files", or one part with no stray separator.
    QStringList parts;
    if (!m_revision.isEmpty())
        parts << tr("Commit %1")
                     .arg(VLGitCommitHelpers::shortRevisionFromRevision(
                         m_commit.isNull() ? m_revision : m_commit.commitHash()));
    if (const QString count = itemCountText(); !count.isEmpty())
        parts << count;
    m_revisionLabel->setText(parts.join(QStringLiteral(" · ")));
}

void VLCommitChangesetViewController::showError(const ErrorPtr& error)
{
    if (!m_errorLabel)
        return;
    m_errorLabel->showError(error);
}

void VLCommitChangesetViewController::userDefaultsDidChangeKey(const QString& key, const QVariantMap&)
{
    // The update drops the old options in prepareForUpdate, so the new mode is read, found changed
    // in the view state, and the files load again.
    if (key == QLatin1String(VLUserDefaultsHistoryMergeDiffMode))
        update();
}

void VLCommitChangesetViewController::commitChangesetItemControllerDidReloadItems(
    VLCommitChangesetItemController&)
{
    showError(nullptr);
    // The search scope gets the new changeset before the rows are rebuilt, since the rebuild ends
    // by applying the filter and telling the selection handler.
    searchScopeConfiguration().setChangeset(m_itemController->loadedChangeset());
    reloadFileList();
}

void VLCommitChangesetViewController::commitChangesetItemControllerDidFailReloading(
    VLCommitChangesetItemController&, const ErrorPtr& error)
{
    // The rows are rebuilt after a failure too, so the list agrees with the items the controller
    // holds then.
    showError(error);
    reloadFileList();
}

void VLCommitChangesetViewController::reloadFileList()
{
    if (!m_fileListView)
        return;
    // Clearing and filling the tree changes its selection several times. The flag keeps those
    // steps from the selection handler, which would otherwise run on a half-built list.
    m_isReloadingList = true;
    m_fileListView->clear();
    const QList<VLCommitChangesetItem> items =
        m_itemController ? m_itemController->items() : QList<VLCommitChangesetItem>();
    // The rows are added in one call rather than singly, so the tree takes in a long list at once.
    // It owns them from then on.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(items.size());
    for (qsizetype index = 0; index < items.size(); ++index)
        rows.append(new Row(items[index], index));
    m_fileListView->addTopLevelItems(rows);
    // False in two cases: no items at all, as during a load, and the single item that stands for a
    // commit without changed files.
    const bool hasFiles = !items.isEmpty() && !items.first().isEmptyItem();
    // Spanning needs the row in its tree.
    if (items.size() == 1 && !hasFiles)
        rows.first()->setFirstColumnSpanned(true);
    if (hasFiles)
        fitColumnsToContents();
    // The header shows the number of files, which has just changed.
    updateHeader();
    m_isReloadingList = false;

    if (!hasFiles) {
        // An empty list may still be loading, so the wanted path is kept for the rows to come. The
        // "No changed files" item is a final answer, so the path is forgotten.
        if (!items.isEmpty())
            m_selectedFilePaths.clear();
        // Called by hand, as the signals of the rebuild were ignored and the handler has to learn
        // that no file is selected.
        selectionDidChange();
        return;
    }
    // Copied before any row is selected, because selectionDidChange overwrites
    // m_selectedFilePaths. The flag is down again, so the selection made below reaches the
    // handler.
    const QString wantedPath = m_selectedFilePaths.value(0);
    if (wantedPath.isEmpty() || !selectFileWithPath(wantedPath))
        m_fileListView->setCurrentItem(m_fileListView->topLevelItem(0));
    // Comes after the selection, so that a wanted file hidden by the filter gives way to the first
    // file shown.
    applyFileFilter();
}

void VLCommitChangesetViewController::applyFileFilter()
{
    const QString& text = m_fileFilterText;
    QTreeWidgetItem* firstShown = nullptr;
    for (int index = 0; index < m_fileListView->topLevelItemCount(); ++index) {
        // The text may match anywhere in the path, whatever its case: "src" shows both "src/a.c"
        // and "lib/SRC/b.c".
        QTreeWidgetItem* row = m_fileListView->topLevelItem(index);
        const QString filePath = static_cast<const Row*>(row)->filePath();
        // The empty-list row stays only while there is no filter.
        const bool shown = text.isEmpty() || filePath.contains(text, Qt::CaseInsensitive);
        row->setHidden(!shown);
        if (shown && !filePath.isEmpty() && !firstShown)
            firstShown = row;
        // A hidden row left selected would still be counted by selectedChangesetEntries, and
        // commands would act on a file out of sight.
        if (!shown && row->isSelected())
            row->setSelected(false);
    }
    // A selection the filter hid moves to the first file shown.
    if (m_fileListView->selectedItems().isEmpty() && firstShown)
        m_fileListView->setCurrentItem(firstShown);
}

// Each column but the path's is as wide as its widest text. Only the rows with the longest texts
// are measured (by the view's delegate, as sizing to contents would), and for the status one row
// of each status: character counts find them without making any text.
void VLCommitChangesetViewController::fitColumnsToContents()
{
    // In a proportional font the longest text is not always the widest, as "WWW" can be wider than
    // "iiii", so several candidates are measured instead of one.
    constexpr qsizetype measuredRows = 16;
    const int rowCount = m_fileListView->topLevelItemCount();
    QHeaderView* header = m_fileListView->header();
    for (const int column :
         {Row::StatusColumn, Row::NameColumn, Row::AdditionsColumn, Row::DeletionsColumn}) {
        // Pairs of text length and row number; the row number is needed to find the row again
        // after sorting.
        QList<std::pair<qsizetype, int>> lengths;
        lengths.reserve(rowCount);
        // Rows of equal status have equal texts, so one of each is enough for the status column.
        QSet<unsigned> statuses;
        for (int index = 0; index < rowCount; ++index) {
            const auto* row = static_cast<const Row*>(m_fileListView->topLevelItem(index));
            if (column != Row::StatusColumn)
                lengths.append({row->textLength(column), index});
            else if (const auto& entry = row->item().entry();
                     entry && !statuses.contains(unsigned(entry->fileStatus))) {
                statuses.insert(unsigned(entry->fileStatus));
                lengths.append({row->textLength(column), index});
            }
        }
        // A list of 5 files has just 5 candidates, and partial_sort must not be given a middle
        // beyond the end.
        const qsizetype measured = qMin(measuredRows, lengths.size());
        // Puts only the longest candidates in order at the front, which costs less than sorting
        // thousands of rows in full.
        std::partial_sort(lengths.begin(), lengths.begin() + measured, lengths.end(),
                          [](const auto& first, const auto& second) { return first.first > second.first; });
        // Starts from the header's own width, so a column of short numbers still shows its whole
        // title.
        int width = header->sectionSizeHint(column);
        for (qsizetype candidate = 0; candidate < measured; ++candidate)
            width =
                qMax(width,
                     m_fileListView
                         ->sizeHintForIndex(m_fileListView->model()->index(lengths[candidate].second, column))
                         .width());
        header->resizeSection(column, width);
    }
}

bool VLCommitChangesetViewController::selectFileWithPath(const QString& filePath)
{
    // Goes through the accessor, which loads the view if needed, so a file can be selected before
    // the pane was shown.
    if (!fileListView())
        return false;
    for (int index = 0; index < m_fileListView->topLevelItemCount(); ++index) {
        QTreeWidgetItem* row = m_fileListView->topLevelItem(index);
        // An exact match. An empty path would match the "No changed files" row, so reloadFileList
        // tests for it before calling.
        if (static_cast<const Row*>(row)->filePath() == filePath) {
            m_fileListView->setCurrentItem(row);
            return true;
        }
    }
    return false;
}

QList<VLGitChangesetEntry> VLCommitChangesetViewController::selectedChangesetEntries() const
{
    QList<VLGitChangesetEntry> entries;
    if (!m_fileListView || !m_itemController)
        return entries;
    const QList<VLCommitChangesetItem>& items = m_itemController->items();
    // Walks the rows from top to bottom, so the first entry is the topmost selected file, whatever
    // the order of clicks. Commands without a file of their own use that one.
    for (int index = 0; index < m_fileListView->topLevelItemCount(); ++index) {
        const auto* row = static_cast<const Row*>(m_fileListView->topLevelItem(index));
        if (!row->isSelected())
            continue;
        const qsizetype itemIndex = row->itemIndex();
        // The row's index dates from the last rebuild, while the items are the controller's
        // present ones, so the index is checked against their number first.
        if (itemIndex < items.size() && items[itemIndex].entry())
            entries.append(*items[itemIndex].entry());
    }
    return entries;
}

QList<VLGitChangesetEntry> VLCommitChangesetViewController::affectedChangesetEntries() const
{
    const auto* clicked =
        static_cast<const Row*>(m_fileListView->itemFromIndex(m_fileListView->clickedIndex()));
    // A click on a selected row means the whole selection, and a click on an unselected row means
    // that row alone. Off the rows there is no clicked item, and the selection is used.
    if (!clicked || clicked->isSelected() || !m_itemController)
        return selectedChangesetEntries();
    const QList<VLCommitChangesetItem>& items = m_itemController->items();
    const qsizetype itemIndex = clicked->itemIndex();
    // The row for no changed files has no entry, so it gives an empty list and the menu stays
    // closed.
    if (itemIndex < items.size() && items[itemIndex].entry())
        return {*items[itemIndex].entry()};
    return {};
}

void VLCommitChangesetViewController::selectionDidChange()
{
    if (m_isReloadingList)
        return;
    // The current row can be unselected, for instance after a Ctrl-click on it. The last wanted
    // path then stays for the next rebuild.
    if (QTreeWidgetItem* current = m_fileListView->currentItem(); current && current->isSelected()) {
        const QString filePath = static_cast<const Row*>(current)->filePath();
        // The "No changed files" row has an empty path, which must not replace a real one.
        if (!filePath.isEmpty())
            m_selectedFilePaths = {filePath};
    }
    // Runs for an emptied selection too, so whoever set the handler also learns that no file is
    // selected.
    if (m_selectionHandler)
        m_selectionHandler();
}
