/*
 * Joins a file's commit list, the detail of the selected commit and the window's search field into
 * one split view. The arguments' revision and path go down to the two child controllers in
 * updateViewComponents, and a selection in the list comes back through a handler that fills the
 * detail and picks the page on the right. Search text arrives as tokens from the window's search
 * controller, held only between appearing and disappearing, and is passed to the list as a filter
 * and a text. The child controllers are made on first use, so code that must not create one tests
 * the member pointer instead of calling the accessor.
 */
#include "VLFileHistoryViewController.h"

#include "VLContentViewControllerFactory.h"
#include "VLEmptyViewController.h"
#include "VLFileHistoryDetailViewController.h"
#include "VLFileHistorySearchScopeConfiguration.h"
#include "VLFileHistoryTimelineViewController.h"
#include "VLGitCommit.h"
#include "VLRepositoryFileHistoryTouchBarController.h"
#include "VLRepositoryUIController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLSearchManager.h"

#include <QAction>
#include <QFileInfo>
#include <QSplitter>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// View state key for a two-item list, the revision first and the file path second.
const char ArgumentsKey[] = "arguments";
} // namespace

// The actions read the selected commit and the repository when they are triggered, not when they
// are registered, and do nothing if either is absent.
VLFileHistoryViewController::VLFileHistoryViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLFileHistoryNavigationIdentifier), parent)
{
    registerAction(QStringLiteral("showCommitForRevision:"), [this](QObject*) {
        if (const std::optional<VLGitCommit> commit = timelineViewController().selectedCommit();
            commit && repository())
            VLRepositoryUIController::sharedControllerForRepository(repository())
                ->showCommitForRevision(commit->commitHash());
    });
    // Blame is asked for at the file revision, not at the commit's own hash: for a commit that
    // deleted the file this is its first parent, where the file still has lines to blame.
    registerAction(QStringLiteral("showBlameForRevision:"), [this](QObject*) {
        if (const std::optional<VLGitCommit> commit = timelineViewController().selectedCommit();
            commit && repository())
            VLRepositoryUIController::sharedControllerForRepository(repository())
                ->showBlameForFilePath(arguments().filePath,
                                       timelineViewController().fileRevisionOfSelectedCommit());
    });
    registerAction(QStringLiteral("showFileSelector:"),
                   [this](QObject*) { timelineViewController().showFileSelector(); });
}

VLFileHistoryViewController::~VLFileHistoryViewController()
{
    // The search controller outlives the view when the window shows another repository.
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
}

void VLFileHistoryViewController::registerContentViewControllerFactory()
{
    // The factory function builds a new controller on each call, so no two views made by it share
    // a selection or a search.
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLFileHistoryNavigationIdentifier),
        [] { return std::make_unique<VLFileHistoryViewController>(); });
}

// The selection handler is attached as soon as the list is made, before any caller can load it, so
// no change of selection is missed. It captures this, which is sound because this object owns the
// list.
VLFileHistoryTimelineViewController& VLFileHistoryViewController::timelineViewController()
{
    if (!m_timelineViewController) {
        m_timelineViewController = std::make_unique<VLFileHistoryTimelineViewController>();
        m_timelineViewController->setSelectionHandler([this] { timelineSelectionDidChange(); });
    }
    return *m_timelineViewController;
}

VLFileHistoryDetailViewController& VLFileHistoryViewController::detailViewController()
{
    if (!m_detailViewController)
        m_detailViewController = std::make_unique<VLFileHistoryDetailViewController>();
    return *m_detailViewController;
}

VLEmptyViewController& VLFileHistoryViewController::emptyViewController()
{
    if (!m_emptyViewController)
        m_emptyViewController = std::make_unique<VLEmptyViewController>();
    return *m_emptyViewController;
}

VLRepositoryFileHistoryTouchBarController& VLFileHistoryViewController::touchBarController()
{
    if (!m_touchBarController)
        m_touchBarController = std::make_unique<VLRepositoryFileHistoryTouchBarController>();
    return *m_touchBarController;
}

VLTouchBarController* VLFileHistoryViewController::contentTouchBarController()
{
    return &touchBarController();
}

// Tests the member rather than calling timelineViewController(), so validating a menu or bar item
// doesn't create the list. With no list yet, the two commit actions are disabled.
bool VLFileHistoryViewController::validateUserInterfaceItem(QAction* item)
{
    const QString action = item->objectName();
    if (action == QLatin1String("showCommitForRevision:") || action == QLatin1String("showBlameForRevision:"))
        return m_timelineViewController && m_timelineViewController->selectedCommit().has_value();
    if (action == QLatin1String("showFileSelector:"))
        return repository() != nullptr;
    return VLNavigableViewController::validateUserInterfaceItem(item);
}

QString VLFileHistoryViewController::windowSubtitle() const
{
    // Only the last path component is shown: "src/views/a.cpp" gives "History of a.cpp", and an
    // empty path gives no subtitle.
    return arguments().filePath.isEmpty()
               ? QString()
               : tr("History of %1").arg(QFileInfo(arguments().filePath).fileName());
}

QWidget* VLFileHistoryViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitView = new QSplitter(Qt::Horizontal, view);
    m_splitView->setObjectName(QStringLiteral("VLFileHistoryViewController"));
    m_splitView->setChildrenCollapsible(false);
    m_splitView->addWidget(timelineViewController().view());
    m_detailView = new QStackedWidget(m_splitView);
    // The empty page goes in first because a QStackedWidget shows its first widget until told
    // otherwise, so nothing is shown as selected before the list reports a commit.
    m_detailView->addWidget(emptyViewController().view());
    m_detailView->addWidget(detailViewController().view());
    m_splitView->addWidget(m_detailView);
    // The indexes follow the order of addWidget: 0 is the list, 1 the detail. With factors 0 and 1
    // a window made 200 pixels wider leaves the list at about 420 and takes the detail from 640 to
    // about 840.
    m_splitView->setStretchFactor(0, 0);
    m_splitView->setStretchFactor(1, 1);
    m_splitView->setSizes({420, 640});
    layout->addWidget(m_splitView);
    return view;
}

void VLFileHistoryViewController::viewDidLoad()
{
    VLNavigableViewController::viewDidLoad();
    update();
}

// The search controller belongs to a window, so it is looked up at each appearance instead of
// being kept from the last one.
void VLFileHistoryViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    m_searchController =
        view()->window()
            ? VLSearchControllerManager::sharedManager().searchControllerForWindow(view()->window())
            : nullptr;
    if (m_searchController) {
        // The scope configuration is made once and used again at later appearances; only its
        // repository is refreshed, before it is registered.
        if (!m_searchScopeConfiguration)
            m_searchScopeConfiguration = std::make_shared<VLFileHistorySearchScopeConfiguration>(
                static_cast<VLSearchControllerDelegate*>(this));
        m_searchScopeConfiguration->setRepository(repository());
        m_searchController->registerSearchScopeConfiguration(m_searchScopeConfiguration);
        m_searchController->activateSearchScopeConfiguration(m_searchScopeConfiguration);
        // Takes over a search that is already active, which would otherwise reach the list only at
        // the next change of the field.
        searchControllerDidUpdate();
    }
    update();
}

void VLFileHistoryViewController::viewWillDisappear()
{
    if (m_searchController && m_searchScopeConfiguration)
        m_searchController->unregisterSearchScopeConfiguration(m_searchScopeConfiguration);
    // Once cleared, the destructor doesn't unregister a second time, and a late
    // searchControllerDidUpdate finds no tokens and lists everything.
    m_searchController = nullptr;
    VLNavigableViewController::viewWillDisappear();
}

void VLFileHistoryViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    viewState().setObject(QString::fromLatin1(ArgumentsKey),
                          QStringList{arguments().revision, arguments().filePath});
}

void VLFileHistoryViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    // An empty m_searchedFilePath means no file was shown yet, so the first file keeps a search
    // already typed: from "" to "a.txt" the text stays, from "a.txt" to "b.txt" it is removed.
    if (m_searchedFilePath != arguments().filePath) {
        // Another file's history starts unfiltered: a text typed for one file would hide the
        // commits of the next without the user having asked.
        if (!m_searchedFilePath.isEmpty() && m_searchScopeConfiguration) {
            VLSearchManager& manager = VLSearchManager::sharedManager();
            const VLSearchScope& scope = m_searchScopeConfiguration->searchScope();
            const QList<VLSearchToken> tokens = manager.searchTokensForSearchScope(scope);
            if (!tokens.isEmpty())
                manager.performTransaction({.remove = tokens}, scope);
            // Resets the list's filter directly, so the update below already runs unfiltered
            // whether or not there were tokens to remove.
            searchControllerDidEndSearching();
        }
        m_searchedFilePath = arguments().filePath;
    }
    VLFileHistoryTimelineViewController& timeline = timelineViewController();
    timeline.setRepository(repository());
    // These setters only store their values; update() comes after them so that it never sees the
    // new revision with the old path.
    timeline.setRevision(arguments().revision);
    timeline.setFilePath(arguments().filePath);
    timeline.update();
    VLFileHistoryDetailViewController& detail = detailViewController();
    detail.setRepository(repository());
    detail.setFilePath(arguments().filePath);
    detail.update();
    showDetailOfSelection();
}

// The list is of the file's commits on every ref: one moved in a terminal or by a fetch changes it.
void VLFileHistoryViewController::repositoryDidUpdateBranches(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateBranches(notification);
    // Without this check the accessor would create a list just to reload it, for a view that was
    // never loaded.
    if (isViewLoaded())
        timelineViewController().reloadCommits();
}

void VLFileHistoryViewController::repositoryDidUpdateTags(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateTags(notification);
    if (isViewLoaded())
        timelineViewController().reloadCommits();
}

void VLFileHistoryViewController::repositoryDidUpdateRemotes(const Notification& notification)
{
    VLNavigableViewController::repositoryDidUpdateRemotes(notification);
    if (isViewLoaded())
        timelineViewController().reloadCommits();
}

void VLFileHistoryViewController::showDetailOfSelection()
{
    // The stack doesn't exist until loadView has made it, and the selection handler may run
    // earlier.
    if (!m_detailView)
        return;
    const bool hasSelection = m_timelineViewController && m_timelineViewController->selectedCommit();
    m_detailView->setCurrentWidget(hasSelection ? detailViewController().view() : emptyViewController().view());
}

// Tab in the search field goes to the list it searches, not to the first control over it.
QWidget* VLFileHistoryViewController::searchControllerKeyView()
{
    return m_timelineViewController ? m_timelineViewController->timelineView() : nullptr;
}

// Only the first token counts. One whose filter name is none of the three compared here searches
// commit messages.
void VLFileHistoryViewController::searchControllerDidUpdate()
{
    using Filter = VLFileHistoryTimelineViewController::SearchFilter;
    const QList<VLSearchToken> search =
        m_searchController ? m_searchController->activeSearch() : QList<VLSearchToken>();
    if (search.isEmpty())
        return searchControllerDidEndSearching();
    const VLSearchToken& token = search.first();
    Filter filter = Filter::Message;
    if (token.filterName == QLatin1String(VLFileHistorySearchFilterRevision))
        filter = Filter::CommitHash;
    else if (token.filterName == QLatin1String(VLFileHistorySearchFilterAuthor))
        filter = Filter::Author;
    else if (token.filterName == QLatin1String(VLFileHistorySearchFilterCommitter))
        filter = Filter::Committer;
    timelineViewController().setSearch(filter, token.searchText);
}

void VLFileHistoryViewController::searchControllerDidEndSearching()
{
    timelineViewController().setSearch(VLFileHistoryTimelineViewController::SearchFilter::Message, QString());
}

// Without a selected commit all three values become empty, so the detail keeps nothing of the
// previous one.
void VLFileHistoryViewController::timelineSelectionDidChange()
{
    const std::optional<VLGitCommit> commit = timelineViewController().selectedCommit();
    VLFileHistoryDetailViewController& detail = detailViewController();
    detail.setCommitHash(commit ? commit->commitHash() : QString());
    // value(0) gives the first parent, also for a merge, and an empty string for a root commit,
    // where indexing the empty list would be invalid.
    detail.setParentRevision(commit ? commit->parentCommitHashes().value(0) : QString());
    detail.setFileRevision(commit ? timelineViewController().fileRevisionOfSelectedCommit() : QString());
    detail.update();
    showDetailOfSelection();
    // Revalidates the bar's items since they depend on the selection, but only if a bar was
    // already made.
    if (m_touchBarController && m_touchBarController->hasTouchBar())
        m_touchBarController->validateTouchBarItems();
}
