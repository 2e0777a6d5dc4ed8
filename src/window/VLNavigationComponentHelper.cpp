/*
 * Builds the two descriptions of a place in the main window: the URL that leads to it and the path
 * of entries shown for it. URLs are made by the shared view reference manager from a route
 * identifier and arguments, with the repository's UUID added for routes inside a repository. Paths
 * start at the Repositories entry, go through the parent repositories to the repository itself,
 * and end with the entries of the view. Their linked entries carry URLs from the first group of
 * methods, so a changed route also changes where paths lead. Nothing is stored here: each call
 * works from its arguments.
 */
#include "VLNavigationComponentHelper.h"

#include "Assert.h"
#include "VLGitBranch.h"
#include "VLGitHelpers.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRepository.h"
#include "VLGitTag.h"
#include "VLGitViewHelpers.h"
#include "VLViewReferenceManager.h"

#include <QCoreApplication>

namespace {

using Type = VLNavigationPathComponentType;

// Looks texts up under the helper's class name, so translations have to be filed under that
// context.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLNavigationComponentHelper", text);
}

// When the manager yields no URL for the identifier and arguments, callers get an empty QUrl
// rather than a failure, and pass it on as it is.
QUrl routeURL(const char* identifier, const VLViewReferenceArguments& arguments = {})
{
    return VLViewReferenceManager::sharedManager()
        .viewReferenceURLForIdentifier(QString::fromLatin1(identifier), arguments)
        .value_or(QUrl());
}

// The arguments are taken by value, so the repository's UUID is added to a copy of the caller's.
QUrl repositoryRouteURL(const char* identifier, const VLGitRepository& repository,
                        VLViewReferenceArguments arguments = {})
{
    arguments.insert(QStringLiteral("repositoryIdentifier"), repository.uuid());
    return routeURL(identifier, arguments);
}

// Shared by the views of a file or folder at a revision, which differ only in their route.
QUrl fileRouteURL(const char* identifier, const VLGitRepository& repository, const QString& revision,
                  const QString& filePath)
{
    return repositoryRouteURL(
        identifier, repository,
        {{QStringLiteral("revision"), revision}, {QStringLiteral("filePath"), filePath}});
}

// Every character but letters and digits is escaped, so the name stays one URL component.
QString encodedNavigationArgument(const QString& argument)
{
    // Percent encoding leaves - . _ ~ alone unless told otherwise, so they are named here:
    // "feature/x-1" becomes "feature%2Fx%2D1". A percent sign is escaped too, which lets
    // decodedNavigationArgument restore the exact name. The result is plain ASCII, so Latin-1
    // loses nothing.
    return QString::fromLatin1(argument.toUtf8().toPercentEncoding(QByteArray(), QByteArray("-._~")));
}

VLNavigationPathComponent repositoriesComponent()
{
    return VLNavigationPathComponent(Type::Repositories, tr("Repositories"),
                                     VLNavigationComponentHelper::bookmarksViewNavigationURL());
}

// Gives the part common to all paths inside a repository and then the tail. Entries for a file
// path are not part of the tail: callers append them to the result, so they come last.
VLNavigationPath repositoryPath(const VLGitRepository& repository,
                                std::initializer_list<VLNavigationPathComponent> tail)
{
    VLNavigationPath path{repositoriesComponent()};
    path << VLNavigationComponentHelper::makeNavigationPathComponentsForRepository(repository);
    for (const VLNavigationPathComponent& component : tail)
        path << component;
    return path;
}

VLNavigationPathComponent revisionComponent(const VLGitRepository& repository, const QString& revision)
{
    // The working tree's file is in no commit: its entry leads back to the working copy.
    if (revision == VLGitHelpers::workingTreeRevision())
        return VLNavigationPathComponent(
            Type::Revision, tr("Working Copy"),
            VLNavigationComponentHelper::workingCopyViewNavigationURLForRepository(repository));
    // Only the title is shortened; the URL keeps the revision as it was given.
    return VLNavigationPathComponent(
        Type::Revision, VLGitViewHelpers::shortCommitHashFromCommitHash(revision),
        VLNavigationComponentHelper::commitViewNavigationURLForRepository(repository, revision));
}

} // namespace

QUrl VLNavigationComponentHelper::bookmarksViewNavigationURL()
{
    return routeURL("mainView.Bookmarks");
}

QUrl VLNavigationComponentHelper::servicesViewNavigationURL()
{
    return routeURL("mainView.Services");
}

// The account routes take the account's UUID alone and no repository, so they go straight to
// routeURL.
QUrl VLNavigationComponentHelper::serviceRepositoriesViewNavigationURLForServiceAccount(
    const QString& accountUUID)
{
    return routeURL("mainView.Services.Account.Repositories", {{QStringLiteral("account"), accountUUID}});
}

QUrl VLNavigationComponentHelper::servicePublicKeysViewNavigationURLForServiceAccount(
    const QString& accountUUID)
{
    return routeURL("mainView.Services.Account.PublicKeys", {{QStringLiteral("account"), accountUUID}});
}

QUrl VLNavigationComponentHelper::serviceAccountInfoViewNavigationURLForServiceAccount(
    const QString& accountUUID)
{
    return routeURL("mainView.Services.Account.Info", {{QStringLiteral("account"), accountUUID}});
}

QUrl VLNavigationComponentHelper::repositoryViewNavigationURLForRepository(const VLGitRepository& repository)
{
    return repositoryRouteURL("mainView.Repository", repository);
}

// Repository entries in paths and the "Working Copy" revision entry link here as well, not only
// the working copy view.
QUrl VLNavigationComponentHelper::workingCopyViewNavigationURLForRepository(const VLGitRepository& repository)
{
    return repositoryRouteURL("mainView.Repository.WorkingCopy", repository);
}

// One ref gets a route for its kind. No ref, several refs or a single null one give the plain
// history route, without naming any ref.
QUrl VLNavigationComponentHelper::historyViewNavigationURLForRepository(
    const VLGitRepository& repository, const QList<std::shared_ptr<VLGitRef>>& refs)
{
    // The size is tested first, so first() is never called on an empty list.
    if (refs.size() != 1 || !refs.first())
        return repositoryRouteURL("mainView.Repository.History", repository);
    const VLGitRef& ref = *refs.first();
    // The first cast that succeeds decides, so the order matters for a class that derives from
    // another one in the chain. A ref of some other kind opens the plain history route but still
    // carries its refName argument.
    const char* identifier = dynamic_cast<const VLGitBranch*>(&ref) ? "mainView.Repository.Branch"
                             : dynamic_cast<const VLGitTag*>(&ref)  ? "mainView.Repository.Tag"
                             : dynamic_cast<const VLGitRemoteBranch*>(&ref)
                                 ? "mainView.Repository.RemoteBranch"
                                 : "mainView.Repository.History";
    // The argument named refName holds the ref's revision(), whereas the path's label for the same
    // view shows refName().
    return repositoryRouteURL(identifier, repository, {{QStringLiteral("refName"), ref.revision()}});
}

QUrl VLNavigationComponentHelper::refLogViewNavigationURLForRepository(const VLGitRepository& repository)
{
    return repositoryRouteURL("mainView.Repository.Reflog", repository);
}

QUrl VLNavigationComponentHelper::pullRequestsViewNavigationURLForRepository(
    const VLGitRepository& repository)
{
    return repositoryRouteURL("mainView.Repository.PullRequests", repository);
}

QUrl VLNavigationComponentHelper::stashesViewNavigationURLForRepository(const VLGitRepository& repository)
{
    return repositoryRouteURL("mainView.Repository.Stashes", repository);
}

QUrl VLNavigationComponentHelper::repositorySettingsViewNavigationURLForRepository(
    const VLGitRepository& repository)
{
    return repositoryRouteURL("mainView.Repository.Settings", repository);
}

QUrl VLNavigationComponentHelper::fileHistoryViewNavigationURLForRepository(const VLGitRepository& repository,
                                                                            const QString& revision,
                                                                            const QString& filePath)
{
    return fileRouteURL("mainView.Repository.FileHistory", repository, revision, filePath);
}

QUrl VLNavigationComponentHelper::commitViewNavigationURLForRepository(const VLGitRepository& repository,
                                                                       const QString& revision)
{
    return repositoryRouteURL("mainView.Repository.Commit", repository,
                              {{QStringLiteral("revision"), revision}});
}

QUrl VLNavigationComponentHelper::blobViewNavigationURLForRepository(const VLGitRepository& repository,
                                                                     const QString& revision,
                                                                     const QString& filePath)
{
    return fileRouteURL("mainView.Repository.Blob", repository, revision, filePath);
}

QUrl VLNavigationComponentHelper::blameViewNavigationURLForRepository(const VLGitRepository& repository,
                                                                      const QString& revision,
                                                                      const QString& filePath)
{
    return fileRouteURL("mainView.Repository.Blame", repository, revision, filePath);
}

// An empty filePath stands for the root folder: the "/" entry of a path is linked that way.
QUrl VLNavigationComponentHelper::treeViewNavigationURLForRepository(const VLGitRepository& repository,
                                                                     const QString& revision,
                                                                     const QString& filePath)
{
    return fileRouteURL("mainView.Repository.Tree", repository, revision, filePath);
}

QUrl VLNavigationComponentHelper::remoteSettingsViewNavigationURLForRepository(
    const VLGitRepository& repository, const QString& remoteName)
{
    // Without a name the route could not say which remote is meant, so an empty one is refused
    // before a URL is built. Submodules are treated alike.
    VL_PARAMETER_ASSERT(!remoteName.isEmpty(), "remoteName");
    // The name may contain slashes or other characters with a meaning in a URL, so it is escaped
    // before it becomes an argument.
    return repositoryRouteURL("mainView.Repository.RemoteSettings", repository,
                              {{QStringLiteral("remote"), encodedNavigationArgument(remoteName)}});
}

QUrl VLNavigationComponentHelper::submoduleSettingsViewNavigationURLForRepository(
    const VLGitRepository& repository, const QString& submoduleName)
{
    VL_PARAMETER_ASSERT(!submoduleName.isEmpty(), "submoduleName");
    return repositoryRouteURL("mainView.Repository.SubmoduleSettings", repository,
                              {{QStringLiteral("submodule"), encodedNavigationArgument(submoduleName)}});
}

// The reverse of encodedNavigationArgument: "feature%2Fx%2D1" gives back "feature/x-1". It expects
// the escaped form, which is ASCII; a raw character outside Latin-1 would be lost in the
// conversion.
QString VLNavigationComponentHelper::decodedNavigationArgument(const QString& argument)
{
    return QUrl::fromPercentEncoding(argument.toLatin1());
}

VLNavigationPath VLNavigationComponentHelper::bookmarksViewNavigationPathComponents()
{
    return {repositoriesComponent()};
}

// The services view has no entry of its own and shows the same single entry as the bookmarks.
VLNavigationPath VLNavigationComponentHelper::servicesViewNavigationPathComponents()
{
    return {repositoriesComponent()};
}

// With an empty tail the path ends at the repository's own entry.
VLNavigationPath VLNavigationComponentHelper::repositoryViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository)
{
    return repositoryPath(repository, {});
}

// The view's own entry is given no URL, while the entries leading to it are linked.
VLNavigationPath VLNavigationComponentHelper::workingCopyViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository)
{
    return repositoryPath(repository, {VLNavigationPathComponent(Type::WorkingCopy, tr("Working Copy"))});
}

// The label lists the refs shown, each by name or, where it has none, by its short commit hash.
// Null refs are skipped, so a list of nothing but null reads like an empty one.
VLNavigationPath VLNavigationComponentHelper::historyViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository, const QList<std::shared_ptr<VLGitRef>>& refs)
{
    QStringList revisions;
    for (const auto& ref : refs) {
        if (ref)
            revisions << (ref->refName().isEmpty()
                              ? VLGitViewHelpers::shortCommitHashFromCommitHash(ref->commitHash())
                              : ref->refName());
    }
    // With "main" and "v1" the label is "main, v1"; with no usable ref the history covers
    // everything and the label says so.
    const QString label =
        revisions.isEmpty() ? tr("All Branches, Remotes, Tags") : revisions.join(QStringLiteral(", "));
    return repositoryPath(repository, {VLNavigationPathComponent(Type::History, tr("History")),
                                       VLNavigationPathComponent(Type::Label, label)});
}

VLNavigationPath VLNavigationComponentHelper::refLogViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository)
{
    return repositoryPath(repository, {VLNavigationPathComponent(Type::Reflog, tr("Reflog"))});
}

VLNavigationPath VLNavigationComponentHelper::pullRequestsNavigationPathComponentsForRepository(
    const VLGitRepository& repository)
{
    return repositoryPath(repository, {VLNavigationPathComponent(Type::PullRequests, tr("Pull Requests"))});
}

VLNavigationPath VLNavigationComponentHelper::stashesViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository)
{
    return repositoryPath(repository, {VLNavigationPathComponent(Type::Stashes, tr("Stashes"))});
}

VLNavigationPath VLNavigationComponentHelper::repositorySettingsViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository)
{
    return repositoryPath(repository,
                          {VLNavigationPathComponent(Type::RepositorySettings, tr("Repository Settings"))});
}

// For "src/a.cpp" the entries after the repository are File History, the revision, "/", "src" and
// "a.cpp". The false at the end marks the last piece as a file.
VLNavigationPath VLNavigationComponentHelper::fileHistoryViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository, const QString& revision, const QString& filePath)
{
    return repositoryPath(repository, {VLNavigationPathComponent(Type::FileHistory, tr("File History")),
                                       revisionComponent(repository, revision)})
           << makeFilePathNavigationPathComponentsForRepository(repository, revision, filePath, false);
}

VLNavigationPath VLNavigationComponentHelper::commitViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository, const QString& revision)
{
    // The entry is built from the revision, both its title and its link, so an empty one would
    // lead to no commit.
    VL_PARAMETER_ASSERT(!revision.isEmpty(), "revision");
    return repositoryPath(repository, {VLNavigationPathComponent(Type::CommitView, tr("Commit")),
                                       revisionComponent(repository, revision)});
}

VLNavigationPath VLNavigationComponentHelper::blobViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository, const QString& revision, const QString& filePath)
{
    return repositoryPath(repository, {VLNavigationPathComponent(Type::BlobView, tr("Blob")),
                                       revisionComponent(repository, revision)})
           << makeFilePathNavigationPathComponentsForRepository(repository, revision, filePath, false);
}

// Unlike the blob path, the last piece is a folder here, so it links to a tree and not to a blob.
VLNavigationPath VLNavigationComponentHelper::treeViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository, const QString& revision, const QString& filePath)
{
    return repositoryPath(repository, {VLNavigationPathComponent(Type::TreeView, tr("Tree")),
                                       revisionComponent(repository, revision)})
           << makeFilePathNavigationPathComponentsForRepository(repository, revision, filePath, true);
}

VLNavigationPath VLNavigationComponentHelper::remoteSettingsViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository, const QString& remoteName)
{
    VL_PARAMETER_ASSERT(!remoteName.isEmpty(), "remoteName");
    // The label shows the name as it is; only the URL needs the escaped form.
    return repositoryPath(repository, {VLNavigationPathComponent(Type::RemoteSettings, tr("Remote Settings")),
                                       VLNavigationPathComponent(Type::Label, remoteName)});
}

VLNavigationPath VLNavigationComponentHelper::submoduleSettingsViewNavigationPathComponentsForRepository(
    const VLGitRepository& repository, const QString& submoduleName)
{
    VL_PARAMETER_ASSERT(!submoduleName.isEmpty(), "submoduleName");
    return repositoryPath(repository,
                          {VLNavigationPathComponent(Type::SubmoduleSettings, tr("Submodule Settings")),
                           VLNavigationPathComponent(Type::Label, submoduleName)});
}

// Gives one entry per repository, from the far end of the parent list down to the given
// repository, which always comes last. A repository without parents gives a single entry.
VLNavigationPath
VLNavigationComponentHelper::makeNavigationPathComponentsForRepository(const VLGitRepository& repository)
{
    VLNavigationPath path;
    const auto parents = repository.allParentRepositories();
    // Walked backwards, so the parent listed last comes first in the path. The entries are
    // dereferenced unchecked and must not be null.
    for (auto parent = parents.crbegin(); parent != parents.crend(); ++parent)
        path << makeRepositoryNavigationPathComponentWithRepository(**parent);
    path << makeRepositoryNavigationPathComponentWithRepository(repository);
    return path;
}

// The title is the repository's name followed by its state in parentheses, such as "project
// (main)". The state is the rebase under way, else the short commit hash of a detached HEAD, else
// the branch name. Without a head branch the name stands alone.
VLNavigationPathComponent VLNavigationComponentHelper::makeRepositoryNavigationPathComponentWithRepository(
    const VLGitRepository& repository)
{
    QString title = VLGitViewHelpers::displayTitleForRepository(repository);
    if (const auto head = repository.headBranch()) {
        // A rebase detaches HEAD until it ends: the branch it rewrites says where the user is, as
        // git's own "(no branch, rebasing …)" does, where the commit of the step did not.
        QString headText = VLGitViewHelpers::rebasingTitleForRepository(repository);
        // An empty text means that no rebase title was given, and only then does HEAD itself
        // decide.
        if (headText.isEmpty())
            headText = head->isDetached()
                           ? VLGitViewHelpers::shortCommitHashFromCommitHash(head->commitHash())
                           : head->refName();
        // Skipped when there is nothing to show, which avoids empty parentheses. Passing both
        // texts to one arg() call fills them in a single pass, so a "%2" within the repository's
        // title is not taken for a placeholder.
        if (!headText.isEmpty())
            title = QStringLiteral("%1 (%2)").arg(title, headText);
    }
    // Having a parent is what makes a repository a submodule here. Parents in the path are linked
    // to their working copies in the same way.
    return VLNavigationPathComponent(repository.parentRepository() ? Type::Submodule : Type::Repository,
                                     title, workingCopyViewNavigationURLForRepository(repository));
}

// Splits a path into linked entries, starting with "/" for the root. For "src/ui/a.cpp" they are
// "/", "src", "ui" and "a.cpp"; each title is one piece, while its URL holds the path from the
// root up to there, such as "src/ui" for "ui".
VLNavigationPath VLNavigationComponentHelper::makeFilePathNavigationPathComponentsForRepository(
    const VLGitRepository& repository, const QString& revision, const QString& filePath, bool isDirectory)
{
    // No commit's tree holds the working tree's folders: they are shown, not opened.
    const bool inWorkingTree = revision == VLGitHelpers::workingTreeRevision();
    // Gives an empty URL for folders of the working tree, and otherwise the tree view at the same
    // revision as the file.
    const auto treeURL = [&](const QString& folder) {
        return inWorkingTree ? QUrl() : treeViewNavigationURLForRepository(repository, revision, folder);
    };
    VLNavigationPath path{VLNavigationPathComponent(Type::Folder, QStringLiteral("/"), treeURL(QString()))};
    // Empty pieces are dropped, so leading, doubled or trailing slashes add no entries: "src//ui/"
    // gives "src" and "ui". An empty path leaves just the root entry.
    const QStringList pieces = filePath.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString pathSoFar;
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        // The slash is put in only between pieces, so the path handed to the URLs stays relative,
        // without a slash in front.
        pathSoFar = pathSoFar.isEmpty() ? pieces.at(i) : pathSoFar + QLatin1Char('/') + pieces.at(i);
        // Only the last piece can be a file, and only when the caller does not say that the path
        // is a directory.
        const bool isFile = i == pieces.size() - 1 && !isDirectory;
        // A file keeps its blob link even at the working tree's revision, where the folders above
        // it have none.
        path << (isFile ? VLNavigationPathComponent(
                              Type::File, pieces.at(i),
                              blobViewNavigationURLForRepository(repository, revision, pathSoFar))
                        : VLNavigationPathComponent(Type::Folder, pieces.at(i), treeURL(pathSoFar)));
    }
    return path;
}
