/*
 * Declares stateless builders for the two things that identify a view: its URL and its path. A
 * repository goes in, with a revision, file path, ref list or name where the view needs one, and a
 * value comes out. URL and path come from separate calls, so both need the same arguments to
 * describe the same view. VLNavigationController compares the URL that a view reports with the
 * previous one, and an unequal URL counts as a new page, so the same page has to yield an equal
 * URL each time.
 */
#pragma once

#include "VLNavigationPathComponent.h"

#include <QList>
#include <QUrl>
#include <memory>

// References and shared_ptr are the sole uses of these types below, so incomplete types are
// enough. A source file that calls into a repository or ref has to include its header itself.
class VLGitRef;
class VLGitRepository;

using VLNavigationPath = QList<VLNavigationPathComponent>;

// The navigation URL and path of every kind of view. A URL is empty when its route is unknown.
// Remote and submodule names are percent-encoded whole into one URL component and decoded once by
// decodedNavigationArgument. Main thread.
class VLNavigationComponentHelper {
public:
    // An empty result is a valid answer here, not an error: VLNavigationController leaves a page
    // with an empty URL out of its back and forward list and goes by its path alone.
    static QUrl bookmarksViewNavigationURL();
    static QUrl servicesViewNavigationURL();
    // An account's pages, by the account's uuid (the services lie above the window). Their path is
    // the services view's.
    static QUrl serviceRepositoriesViewNavigationURLForServiceAccount(const QString& accountUUID);
    static QUrl servicePublicKeysViewNavigationURLForServiceAccount(const QString& accountUUID);
    static QUrl serviceAccountInfoViewNavigationURLForServiceAccount(const QString& accountUUID);
    static QUrl repositoryViewNavigationURLForRepository(const VLGitRepository& repository);
    static QUrl workingCopyViewNavigationURLForRepository(const VLGitRepository& repository);
    // With refs left out the list is empty. The path builder for the history view has the same
    // default, so a caller that passes refs to one should pass them to the other.
    static QUrl historyViewNavigationURLForRepository(const VLGitRepository& repository,
                                                      const QList<std::shared_ptr<VLGitRef>>& refs = {});
    static QUrl refLogViewNavigationURLForRepository(const VLGitRepository& repository);
    static QUrl pullRequestsViewNavigationURLForRepository(const VLGitRepository& repository);
    static QUrl stashesViewNavigationURLForRepository(const VLGitRepository& repository);
    static QUrl repositorySettingsViewNavigationURLForRepository(const VLGitRepository& repository);
    // Revision comes before file path here and in the blob, blame and tree builders. Both are
    // plain QStrings, so swapped arguments compile without a warning.
    static QUrl fileHistoryViewNavigationURLForRepository(const VLGitRepository& repository,
                                                          const QString& revision, const QString& filePath);
    static QUrl commitViewNavigationURLForRepository(const VLGitRepository& repository,
                                                     const QString& revision);
    static QUrl blobViewNavigationURLForRepository(const VLGitRepository& repository, const QString& revision,
                                                   const QString& filePath);
    // The blame of the file at a commit: what Back and Forward bring back to a blame.
    static QUrl blameViewNavigationURLForRepository(const VLGitRepository& repository, const QString& revision,
                                                    const QString& filePath);
    static QUrl treeViewNavigationURLForRepository(const VLGitRepository& repository, const QString& revision,
                                                   const QString& filePath);
    // Takes the plain name, not an encoded one. A name such as "team/origin" has to travel as
    // "team%2Forigin", or its slash would split it into two URL components.
    static QUrl remoteSettingsViewNavigationURLForRepository(const VLGitRepository& repository,
                                                             const QString& remoteName);
    // Decoding must happen exactly once. A name that itself reads "a%2Fb" is encoded as "a%252Fb";
    // one decoding gives the name back, while a second would turn it into "a/b".
    static QUrl submoduleSettingsViewNavigationURLForRepository(const VLGitRepository& repository,
                                                                const QString& submoduleName);
    // The inverse of the encoding of remote and submodule names.
    static QString decodedNavigationArgument(const QString& argument);

    // The order and number of components matter to whoever receives a path: VLNavigationController
    // compares two paths position by position through hashStringValue, and paths of different
    // length count as changed at once.
    static VLNavigationPath bookmarksViewNavigationPathComponents();
    static VLNavigationPath servicesViewNavigationPathComponents();
    static VLNavigationPath
    repositoryViewNavigationPathComponentsForRepository(const VLGitRepository& repository);
    static VLNavigationPath
    workingCopyViewNavigationPathComponentsForRepository(const VLGitRepository& repository);
    static VLNavigationPath
    historyViewNavigationPathComponentsForRepository(const VLGitRepository& repository,
                                                     const QList<std::shared_ptr<VLGitRef>>& refs = {});
    static VLNavigationPath
    refLogViewNavigationPathComponentsForRepository(const VLGitRepository& repository);
    // Named without the "View" that its neighbours carry, so a search for
    // "ViewNavigationPathComponents" passes over it.
    static VLNavigationPath
    pullRequestsNavigationPathComponentsForRepository(const VLGitRepository& repository);
    static VLNavigationPath
    stashesViewNavigationPathComponentsForRepository(const VLGitRepository& repository);
    static VLNavigationPath
    repositorySettingsViewNavigationPathComponentsForRepository(const VLGitRepository& repository);
    static VLNavigationPath
    fileHistoryViewNavigationPathComponentsForRepository(const VLGitRepository& repository,
                                                         const QString& revision, const QString& filePath);
    static VLNavigationPath commitViewNavigationPathComponentsForRepository(const VLGitRepository& repository,
                                                                            const QString& revision);
    static VLNavigationPath blobViewNavigationPathComponentsForRepository(const VLGitRepository& repository,
                                                                          const QString& revision,
                                                                          const QString& filePath);
    static VLNavigationPath treeViewNavigationPathComponentsForRepository(const VLGitRepository& repository,
                                                                          const QString& revision,
                                                                          const QString& filePath);
    static VLNavigationPath
    remoteSettingsViewNavigationPathComponentsForRepository(const VLGitRepository& repository,
                                                            const QString& remoteName);
    static VLNavigationPath
    submoduleSettingsViewNavigationPathComponentsForRepository(const VLGitRepository& repository,
                                                               const QString& submoduleName);

    // The outermost parent down to the repository itself.
    static VLNavigationPath makeNavigationPathComponentsForRepository(const VLGitRepository& repository);
    // Yields the single component of this repository, where the function above yields a whole list
    // that starts at the outermost parent.
    static VLNavigationPathComponent
    makeRepositoryNavigationPathComponentWithRepository(const VLGitRepository& repository);
    // The text of a path does not tell whether its last part is a file or a folder, so the caller
    // has to say so through isDirectory.
    static VLNavigationPath
    makeFilePathNavigationPathComponentsForRepository(const VLGitRepository& repository,
                                                      const QString& revision, const QString& filePath,
                                                      bool isDirectory);
};
