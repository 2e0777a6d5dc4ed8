/*
 * Keeps the sidebar's selection, the detail view beside it and the work done for a repository in
 * step. A show method or a sidebar callback sets the selection type, the sub view and its
 * arguments, then calls update(). From there updateViewState records the values and
 * updateViewComponents acts on those that changed. Which view to show is derived from the
 * selection type and the sub view by contentViewType, not stored separately. Detail views are made
 * on demand and kept by type until the repository changes, while statistics and background work
 * follow the view's appearing and disappearing.
 */
#include "VLRepositoryViewController.h"

#include "Assert.h"
#include "KDSheet.h"
#include "MainQueue.h"
#include "UserDefaults.h"
#include "VLActionSenderValidator.h"
#include "VLContentViewControllerFactory.h"
#include "VLFocusAdditions.h"
#include "VLGitHelpers.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitRepositoryObserver.h"
#include "VLGitRepositoryStatsController.h"
#include "VLLog.h"
#include "VLNavigableViewController.h"
#include "VLRepositoryActionSenderValidators.h"
#include "VLRepositoryBackgroundWork.h"
#include "VLRepositoryTouchBarController.h"
#include "VLRepositoryUIController.h"
#include "VLWindowObserver.h"

#include <QApplication>
#include <QPointer>
#include <QSplitter>
#include <QVBoxLayout>
#include <utility>

namespace {

using ContentType = VLRepositoryContentViewType;
using SelectionType = VLRepositorySidebarSelectionType;
using SubContentType = VLRepositorySubContentViewType;

// Keys under which updateViewState records values in the view state. A new argument for a detail
// view needs a key written there and a place in the list behind argumentsChanged, or views that
// already exist keep the old value.
const char SelectionTypeKey[] = "sidebarSelectionType";
const char ContentViewTypeKey[] = "contentViewType";
const char SubContentViewTypeKey[] = "subContentViewType";
const char FileHistoryFileRevisionKey[] = "fileHistoryFileRevision";
const char BlobFileRevisionKey[] = "blobFileRevision";
const char CommitRevisionKey[] = "commitRevision";
const char SelectedRefsKey[] = "sidebarSelectedRefs";
const char SelectedSubmoduleKey[] = "sidebarSelectedSubmodule";
const char SelectedRemoteKey[] = "sidebarSelectedRemote";
// Key of the saved splitter position in the user defaults. It is one constant for the class, so
// repository views share a single position.
const char SplitViewAutosaveName[] = "VLRepositoryViewController";

// History and RefHistory have the same identifier, so the factory is asked for the same kind of
// view. The cache is keyed by type, however, so they remain two instances with their own
// arguments.
QString navigationIdentifierForType(ContentType type)
{
    switch (type) {
    case ContentType::WorkingCopy:
        return QStringLiteral("mainView.Repository.WorkingCopy");
    case ContentType::History:
    case ContentType::RefHistory:
        return QStringLiteral("mainView.Repository.History");
    case ContentType::Stashes:
        return QStringLiteral("mainView.Repository.Stashes");
    case ContentType::Reflog:
        return QStringLiteral("mainView.Repository.Reflog");
    case ContentType::PullRequests:
        return QStringLiteral("mainView.Repository.PullRequests");
    case ContentType::RepositorySettings:
        return QStringLiteral("mainView.Repository.Settings");
    case ContentType::RemoteSettings:
        return QStringLiteral("mainView.Repository.RemoteSettings");
    case ContentType::SubmoduleSettings:
        return QStringLiteral("mainView.Repository.SubmoduleSettings");
    case ContentType::FileHistory:
        return QStringLiteral("mainView.Repository.FileHistory");
    case ContentType::Blob:
        return QStringLiteral("mainView.Repository.Blame");
    case ContentType::Tree:
        return QStringLiteral("mainView.Repository.Tree");
    case ContentType::Commit:
        return QStringLiteral("mainView.Repository.Commit");
    // Listed in place of a default label, so that the compiler can warn when a new type is missing
    // from the switch.
    case ContentType::None:
        break;
    }
    return {};
}

// Joins both parts into one value, such as "1a2b:src/main.c", so a change of either shows up as a
// change of one key. Without a revision the value is null, whatever the path.
QVariant fileRevisionValue(const QString& revision, const QString& filePath)
{
    return revision.isEmpty() ? QVariant() : QVariant(revision + QLatin1Char(':') + filePath);
}

} // namespace

// The sidebar controller exists from construction on, before any view is loaded, which is why the
// other methods use it without a null check. Its delegate is not set until a repository arrives in
// updateViewComponents.
VLRepositoryViewController::VLRepositoryViewController(QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_sidebarViewController(VLAbstractRepositorySidebarViewController::makeSidebarViewController())
    , m_sidebarSelectionType(SelectionType::None)
{
    registerCommands();
}

namespace {

// One factory for all controllers, empty until setBackgroundWorkFactory is called.
VLRepositoryViewController::BackgroundWorkFactory& backgroundWorkFactory()
{
    static VLRepositoryViewController::BackgroundWorkFactory factory;
    return factory;
}

} // namespace

// Takes effect the next time a controller gets another repository, since updateBackgroundWork asks
// the factory only then. Work that already exists is left as it is.
void VLRepositoryViewController::setBackgroundWorkFactory(BackgroundWorkFactory factory)
{
    backgroundWorkFactory() = std::move(factory);
}

// Both workers are stopped explicitly instead of relying on their destruction, which a shared
// owner elsewhere could delay. Clearing the delegate keeps the sidebar from calling back into an
// object that is being destroyed.
VLRepositoryViewController::~VLRepositoryViewController()
{
    if (m_repositoryStatsController)
        m_repositoryStatsController->stopUpdating();
    if (m_backgroundWork)
        m_backgroundWork->stopBackgroundWork();
    m_sidebarViewController->setDelegate(nullptr);
}

VLRepositoryContentViewType VLRepositoryViewController::contentViewType() const
{
    switch (m_sidebarSelectionType) {
    case SelectionType::WorkingCopy:
        return ContentType::WorkingCopy;
    case SelectionType::History:
        // The sub view counts only while the History row is selected. History with Blame gives
        // Blob, but a local branch gives RefHistory even if m_subContentViewType still says Blame.
        switch (m_subContentViewType) {
        case SubContentType::Blame:
        // A blame and a raw file share one view. argumentsForType tells them apart through
        // showsBlame.
        case SubContentType::RawFile:
            return ContentType::Blob;
        case SubContentType::Tree:
            return ContentType::Tree;
        case SubContentType::Commit:
            return ContentType::Commit;
        case SubContentType::FileHistory:
            return ContentType::FileHistory;
        case SubContentType::None:
            break;
        }
        return ContentType::History;
    case SelectionType::Stashes:
        return ContentType::Stashes;
    case SelectionType::Reflog:
        return ContentType::Reflog;
    case SelectionType::PullRequests:
        return ContentType::PullRequests;
    case SelectionType::RepositorySettings:
        return ContentType::RepositorySettings;
    // One view serves all four selections. What differs is the list of refs it gets from
    // argumentsForType.
    case SelectionType::LocalBranch:
    case SelectionType::Tag:
    case SelectionType::RemoteBranch:
    case SelectionType::SeveralRefs:
        return ContentType::RefHistory;
    case SelectionType::Remote:
        return ContentType::RemoteSettings;
    case SelectionType::Submodule:
        return ContentType::SubmoduleSettings;
    // These selections have no view of their own, so the detail side stays empty.
    case SelectionType::Unknown:
    case SelectionType::None:
    case SelectionType::RefsFolder:
    case SelectionType::SeveralItems:
        break;
    }
    return ContentType::None;
}

// The view on screen, which can lag behind contentViewType() until updateDetailView has run. Null
// while nothing is shown.
VLNavigableViewController* VLRepositoryViewController::detailViewController() const
{
    return m_shownDetailViewController;
}

QWidget* VLRepositoryViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitView = new QSplitter(Qt::Horizontal, view);
    m_splitView->setObjectName(QStringLiteral("repositorySplitView"));
    // Dragging the handle can't hide the sidebar altogether; its minimum width of 180 is the
    // limit.
    m_splitView->setChildrenCollapsible(false);
    // The sidebar goes in first and takes index 0. updateDetailView relies on this when it sets
    // the stretch factor of the detail view at index 1.
    m_splitView->addWidget(m_sidebarViewController->view());
    m_sidebarViewController->view()->setMinimumWidth(180);
    // The detail gives way before the sidebar when the window is resized.
    m_splitView->setStretchFactor(0, 0);
    layout->addWidget(m_splitView);
    connect(m_splitView, &QSplitter::splitterMoved, this, [this] {
        userDefaults().setValue(QString::fromLatin1(SplitViewAutosaveName), m_splitView->saveState());
    });
    return view;
}

void VLRepositoryViewController::viewWillAppear()
{
    VLAbstractRepositoryViewController::viewWillAppear();
    const QByteArray state = userDefaults().value(QString::fromLatin1(SplitViewAutosaveName)).toByteArray();
    // Until the handle has been moved once there is no saved state, and the sizes 220 and 700
    // apply. QSplitter spreads any difference from the real width over the widgets, so they act as
    // proportions rather than exact widths.
    if (!state.isEmpty())
        m_splitView->restoreState(state);
    else
        m_splitView->setSizes({220, 700});
}

void VLRepositoryViewController::viewDidAppear()
{
    VLAbstractRepositoryViewController::viewDidAppear();
    // Paired with stopObserving in viewWillDisappear, so window notifications are followed only
    // while the view is on screen.
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    update();
    // A window shown without becoming active (restored at launch behind another, or with no window
    // manager to activate it) still loads; its first activation then needs no second load.
    m_reloadsOnActivation = false;
    reloadUnasked();
}

void VLRepositoryViewController::viewWillDisappear()
{
    VLAbstractRepositoryViewController::viewWillDisappear();
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    update();
}

// Both disappearing steps call update(), so whichever one changes the appeared flag,
// updateViewComponents sees it and stops the statistics and the background work.
void VLRepositoryViewController::viewDidDisappear()
{
    VLAbstractRepositoryViewController::viewDidDisappear();
    update();
}

// Only records values and acts on none of them. updateViewComponents later asks the state manager
// which keys changed.
void VLRepositoryViewController::updateViewState()
{
    VLAbstractRepositoryViewController::updateViewState();
    VLStateManager& state = viewState();
    state.setInteger(QString::fromLatin1(SelectionTypeKey), qint64(m_sidebarSelectionType));
    // Recorded besides the selection type because the two change independently. Going from a local
    // branch to a tag changes the selection but not the view, which then just gets new arguments.
    state.setInteger(QString::fromLatin1(ContentViewTypeKey), qint64(contentViewType()));
    state.setInteger(QString::fromLatin1(SubContentViewTypeKey), qint64(m_subContentViewType));
    state.setObject(QString::fromLatin1(FileHistoryFileRevisionKey),
                    fileRevisionValue(m_fileHistoryRevision, m_fileHistoryFilePath));
    // Blame, raw file and tree share this pair. The sub view type recorded above reveals a switch
    // between them at the same file and revision.
    state.setObject(QString::fromLatin1(BlobFileRevisionKey),
                    fileRevisionValue(m_blobRevision, m_blobFilePath));
    state.setObject(QString::fromLatin1(CommitRevisionKey),
                    m_commitRevision.isEmpty() ? QVariant() : QVariant(m_commitRevision));
    // Refs are recorded by full name, so new objects for the same names after a reload are not
    // taken for a new selection. Full names also keep a branch and a tag both called v1 apart.
    QStringList selectedRefNames;
    for (const std::shared_ptr<VLGitRef>& ref :
         m_sidebarViewController->selectedRefs().value_or(QList<std::shared_ptr<VLGitRef>>()))
        selectedRefNames.append(ref->fullRefName());
    state.setObject(QString::fromLatin1(SelectedRefsKey), selectedRefNames);
    state.setObject(QString::fromLatin1(SelectedSubmoduleKey),
                    m_sidebarViewController->selectedSubmoduleName().value_or(QString()));
    state.setObject(QString::fromLatin1(SelectedRemoteKey),
                    m_sidebarViewController->selectedRemoteName().value_or(QString()));
}

void VLRepositoryViewController::updateViewComponents()
{
    VLAbstractRepositoryViewController::updateViewComponents();
    VLStateManager& state = viewState();
    const bool repositoryChanged = state.hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey));
    if (repositoryChanged) {
        m_actionValidators = VLRepositoryActionSenderValidators::validatorsForRepository(repository());
        // The delegate is set before the repository, so a callback made while the sidebar loads is
        // not lost. Without a repository it is cleared, and no selection is reported.
        m_sidebarViewController->setDelegate(repository() ? this : nullptr);
        m_sidebarViewController->setRepository(repository());
        m_sidebarViewController->update();
        // A repository opens on its default view until the user picks another.
        if (repository() && m_sidebarViewController->selectionType() == SelectionType::None) {
            // The flag makes the selection callback return at once. Otherwise it would call
            // update() from inside this update, so the new selection type is read back by hand
            // below.
            m_showingSubContentView = true;
            m_sidebarViewController->selectDefaultItem();
            m_showingSubContentView = false;
            m_sidebarSelectionType = m_sidebarViewController->selectionType();
        }
        // Detail views belong to one repository: a new one gets new views.
        if (m_shownDetailViewController) {
            // Must come before the cache is cleared. m_shownDetailViewController is a plain
            // pointer to a controller owned by the cache and would dangle afterwards.
            m_shownDetailViewController->view()->setParent(nullptr);
            m_shownDetailViewController = nullptr;
        }
        m_detailViewControllers.clear();
        m_repositoryUIController =
            repository() ? std::make_shared<VLRepositoryUIController>(repository()) : nullptr;
    }
    // A change of repository counts as a change of everything: the cached views are gone, and the
    // default selection made above came after updateViewState recorded its values.
    const bool argumentsChanged =
        repositoryChanged ||
        state.hasChangedValuesForKeys(
            {QString::fromLatin1(FileHistoryFileRevisionKey), QString::fromLatin1(BlobFileRevisionKey),
             QString::fromLatin1(CommitRevisionKey), QString::fromLatin1(SubContentViewTypeKey),
             QString::fromLatin1(SelectedRefsKey), QString::fromLatin1(SelectedSubmoduleKey),
             QString::fromLatin1(SelectedRemoteKey)});
    const bool contentChanged = repositoryChanged || state.hasChangedValueForKey(QString::fromLatin1(ContentViewTypeKey));
    // The view being left takes its new arguments only once hidden: shown, it would enter them in
    // Back and Forward as a place the user never saw.
    VLNavigableViewController* leaving = contentChanged ? m_shownDetailViewController : nullptr;
    // The flag picks one of two groups: the view being left, or all others. Going from Blob to
    // Tree, the first pass updates everything but Blob, updateDetailView hides Blob, and the
    // second pass updates it. If no view is being left, leaving is null and the first pass covers
    // all.
    const auto updateArguments = [&](bool leavingOnly) {
        for (const auto& [type, controller] : m_detailViewControllers)
            if ((controller.get() == leaving) == leavingOnly)
                controller->setArguments(argumentsForType(type));
    };
    if (argumentsChanged)
        updateArguments(false);
    if (contentChanged)
        updateDetailView();
    if (argumentsChanged && leaving)
        updateArguments(true);
    if (repositoryChanged || state.hasChangedValueForKey(QString::fromLatin1(VLViewStateViewAppearedKey))) {
        updateStatsController();
        updateBackgroundWork();
        // Runs when the view appears or gets a new repository while on screen, not when it
        // disappears. Commands missing from the table are skipped by performRepositoryCommand.
        if (const auto controller = isViewAppeared() ? repositoryController() : nullptr) {
            controller->presentAbandonedAutoStashes();
            // What a rewrite or an undo an ended Velto left goes back before the user works on, what
            // it discarded goes where the user finds it, and a git ended unfinished is named; a merge
            // ended before its commit goes back in progress, after that name, which it tells better.
            performRepositoryCommand(QStringLiteral("putBackInterruptedRewrite:"), repository(), nullptr);
            performRepositoryCommand(QStringLiteral("putBackInterruptedReturn:"), repository(), nullptr);
            performRepositoryCommand(QStringLiteral("storeInterruptedDiscards:"), repository(), nullptr);
            performRepositoryCommand(QStringLiteral("presentRunsEndedUnfinished:"), repository(), nullptr);
            performRepositoryCommand(QStringLiteral("putBackInterruptedMerge:"), repository(), nullptr);
        }
    }
}

// Builds the arguments from the current fields and the sidebar's selection, so a view made late
// gets the same values as one updated in place.
VLContentViewArguments VLRepositoryViewController::argumentsForType(VLRepositoryContentViewType type) const
{
    VLContentViewArguments arguments;
    switch (type) {
    case ContentType::FileHistory:
        arguments.revision = m_fileHistoryRevision;
        arguments.filePath = m_fileHistoryFilePath;
        break;
    case ContentType::Blob:
    case ContentType::Tree:
        arguments.revision = m_blobRevision;
        arguments.filePath = m_blobFilePath;
        // Only RawFile turns the blame off, so a Tree gets true here as well.
        arguments.showsBlame = m_subContentViewType != SubContentType::RawFile;
        break;
    case ContentType::Commit:
        arguments.revision = m_commitRevision;
        break;
    case ContentType::RefHistory:
        arguments.refs = m_sidebarViewController->selectedRefs().value_or(QList<std::shared_ptr<VLGitRef>>());
        break;
    case ContentType::SubmoduleSettings:
        arguments.submoduleName = m_sidebarViewController->selectedSubmoduleName().value_or(QString());
        break;
    case ContentType::RemoteSettings:
        arguments.remoteName = m_sidebarViewController->selectedRemoteName().value_or(QString());
        break;
    // The remaining views show the repository as a whole and get empty arguments.
    default:
        break;
    }
    return arguments;
}

// Returns the cached view controller for a type and makes it on first use. The cache owns it, so
// the pointer is valid until the repository changes. Asking for a view does not show it, which
// lets callers such as showWorkingCopyWithCommitMessage hand it something directly.
VLNavigableViewController*
VLRepositoryViewController::detailViewControllerForType(VLRepositoryContentViewType type)
{
    if (type == ContentType::None || !repository())
        return nullptr;
    auto& controller = m_detailViewControllers[type];
    if (!controller) {
        controller = VLContentViewControllerFactory::sharedFactory().makeViewController(
            navigationIdentifierForType(type));
        // A new controller is fully set up before it is returned, because a caller may use it
        // before it has been shown or updated.
        controller->setNavigationControllerIdentifier(navigationControllerIdentifier());
        controller->setRepository(repository());
        controller->setArguments(argumentsForType(type));
    }
    return controller.get();
}

void VLRepositoryViewController::updateDetailView()
{
    VLNavigableViewController* detail = detailViewControllerForType(contentViewType());
    // The same type gives the same cached controller, so a change of arguments alone leaves the
    // widget and the keyboard focus in place.
    if (detail == m_shownDetailViewController)
        return;
    // Hidden with the keyboard, the view being left would hand it on to the toolbar's search field,
    // where the next keys go unseen (a rewrite chosen in History that stops shows the working copy):
    // the view shown takes it, on its list, since its container takes no keys (Back, Forward or
    // Quick Actions left the arrows and Space doing nothing).
    const QWidget* focused = view()->window()->focusWidget();
    // Has to be determined before the old view is hidden, since hiding it moves the focus
    // elsewhere.
    const bool leavingHasKeyboard =
        m_shownDetailViewController && focused && m_shownDetailViewController->view()->isAncestorOf(focused);
    // Removing the parent takes the widget out of the splitter without deleting it.
    if (m_shownDetailViewController) {
        m_shownDetailViewController->view()->hide();
        m_shownDetailViewController->view()->setParent(nullptr);
    }
    // Assigned before the early return, so that a selection without a view leaves null here
    // instead of a pointer to the hidden view.
    m_shownDetailViewController = detail;
    if (!detail)
        return;
    m_splitView->addWidget(detail->view());
    // Stretch factor 1 against the sidebar's 0 gives the detail view the extra width. It is set
    // for each view shown, because the widget at index 1 is a different one each time.
    m_splitView->setStretchFactor(1, 1);
    detail->view()->show();
    // Focus moves only if the old view had it, so a change of view does not take the keyboard from
    // the sidebar. The view itself is the fallback if it contains no widget that takes keys.
    if (leavingHasKeyboard) {
        QWidget* keyView = VLFirstKeyViewInView(detail->view());
        (keyView ? keyView : detail->view())->setFocus(Qt::OtherFocusReason);
    }
    detail->update();
    detail->registerWithNavigationController();
}

// Handles two changes: another repository replaces the statistics controller, and appearing or
// disappearing starts or stops the current one. The old controller is stopped first, since letting
// go of a shared pointer need not destroy it.
void VLRepositoryViewController::updateStatsController()
{
    if (viewState().hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey))) {
        if (m_repositoryStatsController)
            m_repositoryStatsController->stopUpdating();
        m_repositoryStatsController =
            repository() ? std::make_shared<VLGitRepositoryStatsController>(repository()) : nullptr;
    }
    if (!m_repositoryStatsController)
        return;
    if (isViewAppeared())
        m_repositoryStatsController->startUpdating();
    else
        m_repositoryStatsController->stopUpdating();
}

void VLRepositoryViewController::updateBackgroundWork()
{
    if (viewState().hasChangedValueForKey(QString::fromLatin1(VLViewStateRepositoryKey))) {
        if (m_backgroundWork)
            m_backgroundWork->stopBackgroundWork();
        // Stays null without a repository or when no factory was set. The other places that start
        // or stop this work therefore test the pointer first.
        m_backgroundWork =
            repository() && backgroundWorkFactory() ? backgroundWorkFactory()(repository()) : nullptr;
    }
    if (!m_backgroundWork)
        return;
    if (isViewAppeared())
        m_backgroundWork->startBackgroundWork();
    else
        m_backgroundWork->stopBackgroundWork();
}

// Shared by the views that need nothing but a sidebar row, passed as the sidebar method that
// selects it. The flag holds back the selection callback, so that all fields are set before one
// update() at the end.
void VLRepositoryViewController::showPlainView(void (VLAbstractRepositorySidebarViewController::*select)())
{
    m_showingSubContentView = true;
    (m_sidebarViewController.get()->*select)();
    m_showingSubContentView = false;
    // Read back rather than assumed, because the sidebar may not have been able to select the row
    // yet.
    m_sidebarSelectionType = m_sidebarViewController->selectionType();
    m_subContentViewType = SubContentType::None;
    m_subContentViewAwaitsSidebar = false;
    update();
}

// Opens a view that lives inside History. Its arguments are stored first, then the History row is
// selected, since contentViewType takes account of the sub view only under that row.
void VLRepositoryViewController::showSubContentView(VLRepositorySubContentViewType type,
                                                    const QString& revision, const QString& filePath)
{
    // Without this flag the callback for the History row would reset the sub view to None, and
    // plain History would appear instead.
    m_showingSubContentView = true;
    switch (type) {
    case SubContentType::FileHistory:
        m_fileHistoryRevision = revision;
        m_fileHistoryFilePath = filePath;
        break;
    case SubContentType::Commit:
        m_commitRevision = revision;
        break;
    // Blame, RawFile and Tree share these two fields, so opening a tree also changes what the Blob
    // view gets as arguments.
    default:
        m_blobRevision = revision;
        m_blobFilePath = filePath;
        break;
    }
    m_subContentViewType = type;
    m_sidebarViewController->selectHistory();
    m_showingSubContentView = false;
    m_sidebarSelectionType = m_sidebarViewController->selectionType();
    // True if the sidebar could not select History yet, for example because its rows are not
    // loaded. A blame requested then stays unseen under the old selection type; once the sidebar
    // reports History, the callback keeps Blame and the view appears.
    m_subContentViewAwaitsSidebar = m_sidebarSelectionType != VLRepositorySidebarSelectionType::History;
    update();
}

void VLRepositoryViewController::showDefaultView()
{
    showPlainView(&VLAbstractRepositorySidebarViewController::selectDefaultItem);
}

void VLRepositoryViewController::showWorkingCopy()
{
    showPlainView(&VLAbstractRepositorySidebarViewController::selectWorkingCopy);
}

void VLRepositoryViewController::showHistory()
{
    showPlainView(&VLAbstractRepositorySidebarViewController::selectHistory);
}

void VLRepositoryViewController::showHeadBranch()
{
    showPlainView(&VLAbstractRepositorySidebarViewController::selectHeadBranch);
}

void VLRepositoryViewController::showStashes()
{
    showPlainView(&VLAbstractRepositorySidebarViewController::selectStashes);
}

void VLRepositoryViewController::showReflog()
{
    showPlainView(&VLAbstractRepositorySidebarViewController::selectReflog);
}

void VLRepositoryViewController::showPullRequests()
{
    showPlainView(&VLAbstractRepositorySidebarViewController::selectPullRequests);
}

void VLRepositoryViewController::showRepositorySettings()
{
    showPlainView(&VLAbstractRepositorySidebarViewController::selectRepositorySettings);
}

// The callback is not held back here as it is in showPlainView. Setting the fields again does no
// harm and covers the case where the row was already selected and the sidebar reports no change.
void VLRepositoryViewController::showBranchWithRefName(const QString& refName)
{
    m_sidebarViewController->selectBranchWithRefName(refName);
    m_sidebarSelectionType = m_sidebarViewController->selectionType();
    m_subContentViewType = SubContentType::None;
    m_subContentViewAwaitsSidebar = false;
    update();
}

void VLRepositoryViewController::showTagWithRefName(const QString& refName)
{
    m_sidebarViewController->selectTagWithRefName(refName);
    m_sidebarSelectionType = m_sidebarViewController->selectionType();
    m_subContentViewType = SubContentType::None;
    m_subContentViewAwaitsSidebar = false;
    update();
}

// The name is not stored here. argumentsForType asks the sidebar for the selected remote, so the
// settings view follows the row that was really selected.
void VLRepositoryViewController::showRemoteSettingsForRemoteWithName(const QString& remoteName)
{
    m_sidebarViewController->selectRemoteSettingsForRemoteWithName(remoteName);
    m_sidebarSelectionType = m_sidebarViewController->selectionType();
    m_subContentViewType = SubContentType::None;
    m_subContentViewAwaitsSidebar = false;
    update();
}

// Remote branches use the same RefHistory view as local branches and tags, so moving between them
// exchanges the refs but not the view.
void VLRepositoryViewController::showRemoteBranchWithRefName(const QString& refName)
{
    m_sidebarViewController->selectRemoteBranchWithRefName(refName);
    m_sidebarSelectionType = m_sidebarViewController->selectionType();
    m_subContentViewType = SubContentType::None;
    m_subContentViewAwaitsSidebar = false;
    update();
}

// As with remotes, the submodule's name reaches the settings view through the sidebar's selection.
void VLRepositoryViewController::showSubmoduleSettingsForSubmoduleWithName(const QString& submoduleName)
{
    m_sidebarViewController->selectSubmoduleSettingsForSubmoduleWithName(submoduleName);
    m_sidebarSelectionType = m_sidebarViewController->selectionType();
    m_subContentViewType = SubContentType::None;
    m_subContentViewAwaitsSidebar = false;
    update();
}

// Callers pass the path first, while showSubContentView expects the revision first. The swap in
// the call below is intended.
void VLRepositoryViewController::showFileHistoryForFilePath(const QString& filePath, const QString& revision)
{
    showSubContentView(SubContentType::FileHistory, revision, filePath);
}

void VLRepositoryViewController::showBlameForFilePath(const QString& filePath, const QString& revision)
{
    // Restored and opened URLs are outside input: a blame needs a full commit hash.
    if (!VLGitHelpers::isValidCommitHash(revision)) {
        VLLog::write(VLLog::Category::Default,
                     QStringLiteral("Not showing a blame at the revision “%1”.").arg(revision));
        // Returns before any field is touched, so the current view and its arguments stay as they
        // are.
        return;
    }
    showSubContentView(SubContentType::Blame, revision, filePath);
}

// Stores the same fields as a blame. The RawFile type is what makes argumentsForType turn
// showsBlame off.
void VLRepositoryViewController::showRawFileForFilePath(const QString& filePath, const QString& revision)
{
    showSubContentView(SubContentType::RawFile, revision, filePath);
}

void VLRepositoryViewController::showTreeForFilePath(const QString& filePath, const QString& revision)
{
    showSubContentView(SubContentType::Tree, revision, filePath);
}

// A commit has no path, and showSubContentView ignores that argument for this type.
void VLRepositoryViewController::showCommitForRevision(const QString& revision)
{
    showSubContentView(SubContentType::Commit, revision, QString());
}

void VLRepositoryViewController::showWorkingCopyWithCommitMessage(const QString& message)
{
    showWorkingCopy();
    // On the next turn, once the working copy is shown and has loaded its composer.
    MainQueue::async([self = QPointer<VLRepositoryViewController>(this), message] {
        // The window may have closed in the meantime. The message is captured by copy, since the
        // caller's string may be gone by then too.
        if (!self)
            return;
        if (VLNavigableViewController* workingCopy =
                self->detailViewControllerForType(ContentType::WorkingCopy))
            workingCopy->updateComposeCommitMessage(message);
    });
}

void VLRepositoryViewController::repositorySidebarViewControllerDidChangeSelection(
    VLAbstractRepositorySidebarViewController& sidebar)
{
    // The selection was made by this controller, and the method that made it sets the fields and
    // calls update() itself.
    if (m_showingSubContentView)
        return;
    m_sidebarSelectionType = sidebar.selectionType();
    // The History row a view inside History asked for before the sidebar had its rows: the view stays.
    if (std::exchange(m_subContentViewAwaitsSidebar, false) &&
        m_sidebarSelectionType == VLRepositorySidebarSelectionType::History) {
        // Returns early so that the line resetting the sub view is not reached.
        update();
        return;
    }
    // Any other selection closes the sub view, including a click on History when nothing was
    // waiting. The exchange above has also ended the wait: if the first row reported is Stashes, a
    // later click on History shows plain History.
    m_subContentViewType = SubContentType::None;
    update();
}

void VLRepositoryViewController::repositorySidebarViewControllerDidClickSelectedItem(
    VLAbstractRepositorySidebarViewController&)
{
    // The highlighted row names what the view shows, also after the view went on to other refs.
    if (m_shownDetailViewController)
        m_shownDetailViewController->returnToArguments();
}

// The refs behind the selected rows may have changed. updateViewState reads them again, and if
// their names are the same, this does not cause new arguments to be set.
void VLRepositoryViewController::repositoryDidUpdateBranches(const Notification&)
{
    update();
}

void VLRepositoryViewController::windowDidBecomeMain(const Notification&)
{
    // The reload is skipped while a sheet is attached to the window. The flag is cleared in either
    // case, so one absence leads to at most one reload.
    if (m_reloadsOnActivation && window() && !KDAttachedSheet(window()))
        reloadUnasked();
    m_reloadsOnActivation = false;
}

void VLRepositoryViewController::windowDidResignMain(const Notification&)
{
    // What changed while the user was elsewhere shows when they come back. The window's own sheets
    // and alerts are not elsewhere: a reload failing behind its alert failed again as the alert
    // closed, and alerted again, without end.
    const QWidget* active = QApplication::activeWindow();
    // Climbs from the active window through its parents. For an alert on a sheet of this window,
    // the sheet is its own window and doesn't match, but the sheet's parent does, so no reload is
    // noted. If another application is active there is no active window, the loop is skipped and
    // the flag is set.
    for (const QWidget* owner = active ? active->parentWidget() : nullptr; owner;
         owner = owner->parentWidget())
        if (owner->window() == window())
            return;
    m_reloadsOnActivation = true;
}

void VLRepositoryViewController::windowWillBeginSheet(const Notification&)
{
    // Stopped whether or not the view has appeared. windowDidEndSheet starts the work again only
    // if the view is on screen then; otherwise updateBackgroundWork does so at the next
    // appearance.
    if (m_backgroundWork)
        m_backgroundWork->stopBackgroundWork();
    // What changes under the sheet shows once it ends.
    if (repositoryObserver() && isViewAppeared())
        repositoryObserver()->holdNotifications();
}

void VLRepositoryViewController::windowDidEndSheet(const Notification&)
{
    // Held notifications are delivered before the background work resumes. The holding test is
    // needed because a sheet that began before the view appeared put nothing on hold.
    if (repositoryObserver() && isViewAppeared() && repositoryObserver()->isHoldingNotifications())
        deliverHeldRepositoryNotifications();
    if (m_backgroundWork && isViewAppeared())
        m_backgroundWork->startBackgroundWork();
}

// Stops the work as soon as the window closes, without waiting for the destructor. The destructor
// stops both again, so stopping twice has to be harmless.
void VLRepositoryViewController::windowWillClose(const Notification&)
{
    if (m_backgroundWork)
        m_backgroundWork->stopBackgroundWork();
    if (m_repositoryStatsController)
        m_repositoryStatsController->stopUpdating();
}
