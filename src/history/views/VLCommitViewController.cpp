/*
 * Joins a list of changed files and a detail pane in a splitter. updateViewComponents hands the
 * repository and revision to the list; the list reports back through its selection handler, and
 * changesetSelectionDidChange stores the entries and points the diff at the first one. Child
 * controllers are made on first use. The diff is asked for the commit the list resolved rather
 * than for the revision as typed.
 */
#include "VLCommitViewController.h"

#include "VLCommitChangesetDiffViewController.h"
#include "VLCommitChangesetItemController.h"
#include "VLCommitChangesetViewController.h"
#include "VLContentViewControllerFactory.h"
#include "VLEmptyViewController.h"
#include "VLRepositoryCommitTouchBarController.h"

#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

constexpr int InitialListWidth = 320;

// Order counts: the same two files in reverse are a different selection, because the detail pane
// shows the first entry.
bool sameEntries(const QList<VLGitChangesetEntry>& a, const QList<VLGitChangesetEntry>& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype index = 0; index < a.size(); ++index)
        if (a[index].filePath != b[index].filePath || a[index].fileStatus != b[index].fileStatus ||
            a[index].changeset() != b[index].changeset())
            return false;
    return true;
}

} // namespace

VLCommitViewController::VLCommitViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLCommitNavigationIdentifier), parent)
{
    // The Touch Bar's commands reach the list wherever the focus is in the view.
    for (const char* action : {"showRevisionSelector:", "showFileHistory:", "blameAtRevision:"})
        registerAction(QString::fromLatin1(action), [this, action](QObject* sender) {
            // The captured pointer refers to a string literal, so it stays valid after the loop.
            // Going through the accessor creates the list if a command arrives before the view is
            // loaded.
            changesetViewController().performAction(QString::fromLatin1(action), sender);
        });
}

// Creates the controller on demand. changesetSelectionDidChange tests the member instead, so that
// a mere selection does not create one.
VLRepositoryCommitTouchBarController& VLCommitViewController::touchBarController()
{
    if (!m_touchBarController)
        m_touchBarController = std::make_unique<VLRepositoryCommitTouchBarController>();
    return *m_touchBarController;
}

VLTouchBarController* VLCommitViewController::contentTouchBarController()
{
    return &touchBarController();
}

// The revision selector concerns the commit, so it needs no file. The other commands need a
// selected file and the factory's consent for the action's object name.
bool VLCommitViewController::validateUserInterfaceItem(QAction* item)
{
    if (item->objectName() == QLatin1String("showRevisionSelector:"))
        return true;
    return !m_selectedChangesetEntries.isEmpty() &&
           VLContentViewControllerFactory::canPerformFileViewAction(item->objectName());
}

// Defined here because the unique_ptr members need complete types to delete, and the header only
// forward-declares them.
VLCommitViewController::~VLCommitViewController() = default;

void VLCommitViewController::registerContentViewControllerFactory()
{
    // The identifier must equal the one the constructor passes to the base class.
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLCommitNavigationIdentifier),
        [] { return std::make_unique<VLCommitViewController>(); });
}

VLCommitChangesetViewController& VLCommitViewController::changesetViewController()
{
    if (!m_changesetViewController) {
        m_changesetViewController = std::make_unique<VLCommitChangesetViewController>();
        // Installed as soon as the list exists, before it gets a repository or revision, so that
        // no later selection goes unreported. Capturing this is sound because this object owns the
        // list.
        m_changesetViewController->setSelectionHandler([this] { changesetSelectionDidChange(); });
    }
    return *m_changesetViewController;
}

VLCommitChangesetDiffViewController& VLCommitViewController::changesetDiffViewController()
{
    if (!m_changesetDiffViewController)
        m_changesetDiffViewController = std::make_unique<VLCommitChangesetDiffViewController>();
    return *m_changesetDiffViewController;
}

VLEmptyViewController& VLCommitViewController::emptyViewController()
{
    if (!m_emptyViewController) {
        m_emptyViewController = std::make_unique<VLEmptyViewController>();
        m_emptyViewController->setTitleText(tr("No file selected"));
    }
    return *m_emptyViewController;
}

// Null until loadView has built the stack; changesetSelectionDidChange uses that to tell whether
// there is a pane to keep.
QWidget* VLCommitViewController::currentDetailView() const
{
    return m_detailView ? m_detailView->currentWidget() : nullptr;
}

QSplitter* VLCommitViewController::splitView()
{
    loadViewIfNeeded();
    return m_splitView;
}

QWidget* VLCommitViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitView = new QSplitter(Qt::Horizontal, view);
    m_splitView->setObjectName(QStringLiteral("VLCommitViewController"));
    m_splitView->setChildrenCollapsible(false);
    m_splitView->addWidget(changesetViewController().view());
    m_detailView = new QStackedWidget(m_splitView);
    // The first page added becomes the current one, so the placeholder shows until a file is
    // selected.
    m_detailView->addWidget(emptyViewController().view());
    m_splitView->addWidget(m_detailView);
    // The diff takes the size changes; the list keeps its width.
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
    // The sizes act as weights: 320 and 640 share the real width as one to two. The stretch
    // factors govern later resizing.
    m_splitView->setSizes({InitialListWidth, 2 * InitialListWidth});
    layout->addWidget(m_splitView);
    return view;
}

void VLCommitViewController::viewDidLoad()
{
    VLNavigableViewController::viewDidLoad();
    update();
}

void VLCommitViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    update();
}

void VLCommitViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(VLCommitViewRevisionKey), revision());
}

void VLCommitViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    VLCommitChangesetViewController& list = changesetViewController();
    // The list itself is the record of what was last applied. Comparing with it lets repeated
    // updates, such as the one at each appearance, end here without reloading the files.
    const bool repositoryChanged = list.repository() != repository();
    if (!repositoryChanged && list.revision() == revision())
        return;
    list.setRepository(repository());
    list.setRevision(revision());
    // Only the repository goes to the diff here. Its revision follows with the selected file in
    // updateDetailView.
    if (repositoryChanged)
        changesetDiffViewController().setRepository(repository());
    list.update();
}

void VLCommitViewController::changesetSelectionDidChange()
{
    const QList<VLGitChangesetEntry> entries = changesetViewController().selectedChangesetEntries();
    // An equal selection keeps the diff as it is, yet the parent is passed on again: the commit
    // may have arrived after its files, turning an empty parent into a hash.
    if (sameEntries(entries, m_selectedChangesetEntries) && currentDetailView()) {
        if (m_changesetDiffViewController)
            m_changesetDiffViewController->setParentRevision(parentRevisionOfListedCommit());
        return;
    }
    // Stored first, since validateUserInterfaceItem and updateDetailView both read the member.
    m_selectedChangesetEntries = entries;
    if (m_touchBarController && m_touchBarController->hasTouchBar())
        m_touchBarController->validateTouchBarItems();
    updateDetailView();
}

// At the commit the list resolved, so that a branch moving in between never mixes two commits.
QString VLCommitViewController::listedCommitHash() const
{
    // Uses the member directly, so the list must already exist; changesetSelectionDidChange
    // creates it through the accessor before coming here.
    const VLCommitChangesetItemController* items = m_changesetViewController->itemController();
    return items && !items->commitHash().isEmpty() ? items->commitHash() : revision();
}

QString VLCommitViewController::parentRevisionOfListedCommit() const
{
    // The list's commit counts only if it is the listed one, so a commit left from another
    // revision lends no parent. For a merge with parents p1 and p2 the result is p1; a root commit
    // has none, and value(0) then gives an empty string.
    const VLGitCommit& commit = m_changesetViewController->commit();
    return commit.isNull() || commit.commitHash() != listedCommitHash()
               ? QString()
               : commit.parentCommitHashes().value(0);
}

void VLCommitViewController::updateDetailView()
{
    // A selection can be reported before the view is loaded; there is no pane to fill then.
    if (!m_detailView)
        return;
    if (m_selectedChangesetEntries.isEmpty()) {
        m_detailView->setCurrentWidget(emptyViewController().view());
        return;
    }
    const VLGitChangesetEntry& entry = m_selectedChangesetEntries.first();
    VLCommitChangesetDiffViewController& diff = changesetDiffViewController();
    // Covers a diff controller that has not been given its repository by updateViewComponents.
    if (!diff.repository())
        diff.setRepository(repository());
    // Revision, parent and compared paths are all set before the update at the end, so that it
    // works with values of one file.
    diff.setFileRevision(
        VLGitFileRevision::fileRevisionWithRevision(listedCommitHash(), entry.filePath, entry.fileStatus));
    diff.setParentRevision(parentRevisionOfListedCommit());
    diff.setComparedFilePaths(entry.comparedFilePaths());
    // The diff's view joins the stack once, at the first file shown; later selections only bring
    // it to the front.
    if (m_detailView->indexOf(diff.view()) < 0)
        m_detailView->addWidget(diff.view());
    m_detailView->setCurrentWidget(diff.view());
    diff.update();
}
