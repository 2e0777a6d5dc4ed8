/*
 * Turns a view's navigation identifier, repository and arguments into what the window shows about
 * it: URL, path components, title and subtitle. Each of these is a chain of comparisons with the
 * identifier, tried from top to bottom, with the views that need no repository first. The view
 * registers with its navigation controller on appearing; new arguments, while it is shown, and
 * changes of branches or working tree then make that controller reload it. A kind of view added
 * here needs a branch in each chain it should answer.
 */
#include "VLNavigableViewController.h"

#include "VLGitFileRevision.h"
#include "VLGitRef.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLNavigationComponentHelper.h"
#include "VLNavigationController.h"
#include "VLNavigationControllerManager.h"
#include "VLWindowTitleManager.h"

using Helper = VLNavigationComponentHelper;

VLNavigableViewController::VLNavigableViewController(const QString& navigationIdentifier, QObject* parent)
    : VLAbstractRepositoryViewController(parent)
    , m_navigationIdentifier(navigationIdentifier)
{
}

// The result is an empty URL when the identifier is unknown, when a repository view has no
// repository, or when an argument the view depends on is missing. The conditions match those of
// navigationPathComponents(), so a change to one chain belongs in the other too.
QUrl VLNavigableViewController::navigationURL() const
{
    const QString& id = m_navigationIdentifier;
    if (id == QLatin1String("mainView.Bookmarks"))
        return Helper::bookmarksViewNavigationURL();
    if (id == QLatin1String("mainView.Services"))
        return Helper::servicesViewNavigationURL();
    // Bookmarks and Services have returned by now; everything below dereferences the repository.
    const VLGitRepository* repository = this->repository().get();
    if (!repository)
        return {};
    const VLContentViewArguments& a = m_arguments;
    // The path is tested with isNull() and not isEmpty(): a path set to "" counts as given, while
    // a default-constructed QString does not. The revision must hold text.
    const bool hasFile = !a.revision.isEmpty() && !a.filePath.isNull();
    if (id == QLatin1String("mainView.Repository.WorkingCopy"))
        return Helper::workingCopyViewNavigationURLForRepository(*repository);
    // The refs are passed on even when the list is empty, so History has a URL without any ref
    // chosen.
    if (id == QLatin1String("mainView.Repository.History"))
        return Helper::historyViewNavigationURLForRepository(*repository, a.refs);
    if (id == QLatin1String("mainView.Repository.Stashes"))
        return Helper::stashesViewNavigationURLForRepository(*repository);
    if (id == QLatin1String("mainView.Repository.Reflog"))
        return Helper::refLogViewNavigationURLForRepository(*repository);
    if (id == QLatin1String("mainView.Repository.PullRequests"))
        return Helper::pullRequestsViewNavigationURLForRepository(*repository);
    if (id == QLatin1String("mainView.Repository.Settings"))
        return Helper::repositorySettingsViewNavigationURLForRepository(*repository);
    // With an empty remote name this condition fails, no later one matches the identifier, and the
    // function ends with the empty URL.
    if (id == QLatin1String("mainView.Repository.RemoteSettings") && !a.remoteName.isEmpty())
        return Helper::remoteSettingsViewNavigationURLForRepository(*repository, a.remoteName);
    if (id == QLatin1String("mainView.Repository.SubmoduleSettings") && !a.submoduleName.isEmpty())
        return Helper::submoduleSettingsViewNavigationURLForRepository(*repository, a.submoduleName);
    if (id == QLatin1String("mainView.Repository.FileHistory") && hasFile)
        return Helper::fileHistoryViewNavigationURLForRepository(*repository, a.revision, a.filePath);
    if (id == QLatin1String("mainView.Repository.Blame") && hasFile)
        return Helper::blobViewNavigationURLForRepository(*repository, a.revision, a.filePath);
    // A tree without a path is the tree's root.
    if (id == QLatin1String("mainView.Repository.Tree") && !a.revision.isEmpty())
        return Helper::treeViewNavigationURLForRepository(*repository, a.revision, a.filePath);
    if (id == QLatin1String("mainView.Repository.Commit") && !a.revision.isEmpty())
        return Helper::commitViewNavigationURLForRepository(*repository, a.revision);
    return {};
}

// Differs from navigationURL() in its fallback: nullopt comes only from a missing repository,
// while a repository view that no condition accepts gets the repository's own path.
std::optional<QList<VLNavigationPathComponent>> VLNavigableViewController::navigationPathComponents() const
{
    const QString& id = m_navigationIdentifier;
    if (id == QLatin1String("mainView.Bookmarks"))
        return Helper::bookmarksViewNavigationPathComponents();
    if (id == QLatin1String("mainView.Services"))
        return Helper::servicesViewNavigationPathComponents();
    const VLGitRepository* repository = this->repository().get();
    if (!repository)
        return std::nullopt;
    const VLContentViewArguments& a = m_arguments;
    // Same test as in navigationURL(). A FileHistory view with a revision but a null path fails it
    // and ends at the repository's path below, although its URL is empty.
    const bool hasFile = !a.revision.isEmpty() && !a.filePath.isNull();
    if (id == QLatin1String("mainView.Repository.WorkingCopy"))
        return Helper::workingCopyViewNavigationPathComponentsForRepository(*repository);
    if (id == QLatin1String("mainView.Repository.History"))
        return Helper::historyViewNavigationPathComponentsForRepository(*repository, a.refs);
    if (id == QLatin1String("mainView.Repository.Stashes"))
        return Helper::stashesViewNavigationPathComponentsForRepository(*repository);
    if (id == QLatin1String("mainView.Repository.Reflog"))
        return Helper::refLogViewNavigationPathComponentsForRepository(*repository);
    if (id == QLatin1String("mainView.Repository.PullRequests"))
        return Helper::pullRequestsNavigationPathComponentsForRepository(*repository);
    if (id == QLatin1String("mainView.Repository.Settings"))
        return Helper::repositorySettingsViewNavigationPathComponentsForRepository(*repository);
    if (id == QLatin1String("mainView.Repository.RemoteSettings") && !a.remoteName.isEmpty())
        return Helper::remoteSettingsViewNavigationPathComponentsForRepository(*repository, a.remoteName);
    if (id == QLatin1String("mainView.Repository.SubmoduleSettings") && !a.submoduleName.isEmpty())
        return Helper::submoduleSettingsViewNavigationPathComponentsForRepository(*repository,
                                                                                  a.submoduleName);
    if (id == QLatin1String("mainView.Repository.FileHistory") && hasFile)
        return Helper::fileHistoryViewNavigationPathComponentsForRepository(*repository, a.revision,
                                                                            a.filePath);
    if (id == QLatin1String("mainView.Repository.Blame") && hasFile)
        return Helper::blobViewNavigationPathComponentsForRepository(*repository, a.revision, a.filePath);
    if (id == QLatin1String("mainView.Repository.Tree") && !a.revision.isEmpty())
        return Helper::treeViewNavigationPathComponentsForRepository(*repository, a.revision, a.filePath);
    if (id == QLatin1String("mainView.Repository.Commit") && !a.revision.isEmpty())
        return Helper::commitViewNavigationPathComponentsForRepository(*repository, a.revision);
    // A view that cannot be opened by URL still shows where it is.
    return Helper::repositoryViewNavigationPathComponentsForRepository(*repository);
}

// Depends on the identifier and the repository alone, so new arguments leave it unchanged; they
// show in windowSubtitle().
QString VLNavigableViewController::windowTitle() const
{
    const QString& id = m_navigationIdentifier;
    if (id == QLatin1String("mainView.Bookmarks"))
        return VLWindowTitleManager::bookmarksWindowTitle();
    // A prefix match, so identifiers that continue after "mainView.Services" get the services
    // title as well, whereas the URL and path chains accept the exact identifier only.
    if (id.startsWith(QLatin1String("mainView.Services")))
        return VLWindowTitleManager::defaultServicesWindowTitle();
    const auto repository = this->repository();
    return repository ? VLWindowTitleManager::displayTitleForRepository(*repository) : QString();
}

// Arguments are handed over here without the emptiness tests of navigationURL(), so a view that
// has no URL for want of a remote or submodule name still asks for its subtitle.
QString VLNavigableViewController::windowSubtitle() const
{
    using Titles = VLWindowTitleManager;
    const QString& id = m_navigationIdentifier;
    // Held as a local so that the repository stays alive while the title functions use the
    // reference or pointer to it.
    const auto repository = this->repository();
    if (!repository)
        return id.startsWith(QLatin1String("mainView.Services")) ? Titles::defaultServicesWindowSubtitle()
                                                                 : QString();
    const VLContentViewArguments& a = m_arguments;
    if (id == QLatin1String("mainView.Repository.WorkingCopy"))
        return Titles::workingCopyWindowSubtitleWithRepository(*repository);
    if (id == QLatin1String("mainView.Repository.History")) {
        // The status gets one revision per ref, in the order of the arguments; two refs on the
        // same commit add it twice. Without refs the list stays empty, and a missing result
        // becomes an empty subtitle.
        Titles::HistoryStatus status;
        for (const auto& ref : a.refs)
            status.revisions << ref->revision();
        return Titles::historyWindowSubtitle(repository.get(), status).value_or(QString());
    }
    if (id == QLatin1String("mainView.Repository.Stashes"))
        return QStringLiteral("Stashes");
    // first() must not be called on an empty list, hence the test; null stands for no particular
    // ref.
    if (id == QLatin1String("mainView.Repository.Reflog"))
        return Titles::reflogWindowSubtitleWithRef(a.refs.isEmpty() ? nullptr : a.refs.first().get());
    if (id == QLatin1String("mainView.Repository.PullRequests"))
        return Titles::pullRequestsWindowSubtitle();
    if (id == QLatin1String("mainView.Repository.Settings"))
        return Titles::repositorySettingsWindowSubtitle();
    if (id == QLatin1String("mainView.Repository.RemoteSettings"))
        return Titles::remoteSettingsWindowSubtitleWithRemoteName(a.remoteName);
    if (id == QLatin1String("mainView.Repository.SubmoduleSettings"))
        return Titles::submoduleSettingsWindowSubtitleWithSubmoduleName(a.submoduleName);
    if (id == QLatin1String("mainView.Repository.FileHistory"))
        return Titles::fileHistoryWindowSubtitleWithFilePath(a.filePath);
    if (id == QLatin1String("mainView.Repository.Blame")) {
        // Built as a local before the call because a pointer to it is passed; it lives until the
        // function returns. An empty revision passes null instead, even if a file path is set.
        const VLGitFileRevision fileRevision(a.revision, a.filePath);
        return Titles::blobWindowSubtitleWithFileRevision(a.revision.isEmpty() ? nullptr : &fileRevision);
    }
    if (id == QLatin1String("mainView.Repository.Tree"))
        return Titles::treeWindowSubtitleWithRevision(a.revision);
    if (id == QLatin1String("mainView.Repository.Commit"))
        return Titles::commitWindowSubtitleWithRevision(a.revision);
    return QString();
}

void VLNavigableViewController::invalidateWindowTitle()
{
    // isViewLoaded() comes first so that view() is asked only once there is one.
    if (!isViewLoaded() || !view()->window())
        return;
    // Qt's window() returns the widget itself when it has no parent, so being non-null does not
    // prove that a main window shows the view. The manager's lookup decides that, and without a
    // controller nothing happens.
    if (const auto controller =
            VLMainWindowControllerManager::sharedManager().windowControllerForWindow(view()->window()))
        controller->updateWindowTitle();
}

bool VLNavigableViewController::showServicesPage(const QString&, const QString&)
{
    // False tells the caller that no page was shown; a view with accounts overrides this and
    // answers for itself.
    return false;
}

bool VLNavigableViewController::showBookmarkWithID(const QString&)
{
    return false;
}

void VLNavigableViewController::updateComposeCommitMessage(const QString&) {}

void VLNavigableViewController::showRevision(const QString&) {}

// The order matters: the new arguments are stored before argumentsDidChange(), so an override
// reads them through arguments(), and the reload comes last, after the subclass has followed.
void VLNavigableViewController::setArguments(const VLContentViewArguments& arguments)
{
    // Setting equal arguments again does nothing at all: no hook, no update, no reload.
    if (m_arguments == arguments)
        return;
    m_arguments = arguments;
    argumentsDidChange();
    setNeedsUpdate(true);
    // A view not on screen skips the reload; viewDidAppear() registers it later, with the
    // arguments it has by then.
    if (isViewAppeared()) {
        if (const auto controller = navigationController())
            controller->reload(*this);
    }
}

// Looked up afresh on each call and never kept in a member, so a changed identifier takes effect
// at once. Callers must test for null, which an empty identifier gives.
std::shared_ptr<VLNavigationController> VLNavigableViewController::navigationController()
{
    const QString identifier = navigationControllerIdentifier();
    return identifier.isEmpty()
               ? nullptr
               : VLNavigationControllerManager::sharedManager().navigationControllerForIdentifier(identifier);
}

void VLNavigableViewController::registerWithNavigationController()
{
    // Qt's isVisible() is false while an ancestor is hidden, so a call made too early is dropped,
    // not queued. The call from viewDidAppear() makes up for it.
    if (!isViewLoaded() || !view()->isVisible())
        return;
    if (const auto controller = navigationController())
        controller->registerNavigationComponent(*this);
}

void VLNavigableViewController::viewDidAppear()
{
    // The base class finishes its own appearing first, then the view is announced to the
    // controller.
    VLAbstractRepositoryViewController::viewDidAppear();
    registerWithNavigationController();
}

void VLNavigableViewController::repositoryDidUpdateBranches(const Notification&)
{
    // Unlike setArguments(), this does not ask whether the view has appeared; the controller is
    // told in either case.
    if (const auto controller = navigationController())
        controller->reload(*this);
}

void VLNavigableViewController::repositoryDidUpdateWorkingTree(const Notification&)
{
    if (const auto controller = navigationController())
        controller->reload(*this);
}
