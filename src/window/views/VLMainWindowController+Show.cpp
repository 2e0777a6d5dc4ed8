/*
 * Turns requests to show something into calls on the main content view controller, which owns the
 * actual pages. Requests come in two ways: directly through the show methods, or as a view
 * reference URL, which is also how the navigation controller's back and forward steps arrive
 * through openNavigationURL. The URL path resolves the reference, checks that it is meant for this
 * kind of window, picks a show method by the reference's identifier and hands it the named
 * arguments. Title and toolbar are not touched here; they follow when the content controller
 * reports a change to its delegate.
 */
#include "VLMainWindowController.h"

#include "Assert.h"
#include "KDCoreDataStore.h"
#include "VLErrorController.h"
#include "VLGitRepository.h"
#include "VLMainContentViewController.h"
#include "VLNavigationComponentHelper.h"
#include "VLOpenFileController.h"
#include "VLRepositoryViewController.h"
#include "VLViewReferenceManager.h"

namespace {

using Arguments = VLViewReferenceArguments;

// Looks the repository up in the default store's main context, for the commands that need the
// repository object itself rather than a page showing it. Callers must handle a null result.
std::shared_ptr<VLGitRepository> repositoryWithUUID(const QString& repositoryUUID)
{
    const auto store = KDCoreDataStoreManager::sharedManager().defaultStore();
    const auto context =
        store ? store->managedObjectContext(QString::fromLatin1(KDCoreDataStoreContextMainContextName))
              : nullptr;
    // A missing store leaves the context null as well, so this one test covers no store, no
    // context and an empty UUID before the context is dereferenced below.
    if (!context || repositoryUUID.isEmpty())
        return nullptr;
    return VLGitRepository::fetchRepositoryWithUUID(repositoryUUID, *context, nullptr);
}

} // namespace

// Takes a repository already in hand, so no UUID lookup happens here. The new title, toolbar state
// and Touch Bar strip come from update(), which the content controller triggers through
// contentViewControllerDidChangeContent.
void VLMainWindowController::showRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    m_mainContentViewController->showRepository(repository);
}

void VLMainWindowController::showRepositoryWithUUID(const QString& repositoryUUID)
{
    // An empty UUID is a caller's mistake here. The URL dispatch below keeps to this by returning
    // on an empty UUID before it reaches any repository command.
    VL_PARAMETER_ASSERT(!repositoryUUID.isEmpty(), "repositoryUUID");
    m_mainContentViewController->showRepositoryWithUUID(repositoryUUID);
}

// This and the similar methods below pass two things to the content controller: which repository
// is wanted, and a callback that picks the page once given that repository's view. The callback
// must use only the view it receives, not one looked up beforehand.
void VLMainWindowController::showWorkingCopyForRepositoryWithUUID(const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(repositoryUUID,
                                                          [](auto& view) { view.showWorkingCopy(); });
}

void VLMainWindowController::showHistoryForRepositoryWithUUID(const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(repositoryUUID,
                                                          [](auto& view) { view.showHistory(); });
}

void VLMainWindowController::showStashesForRepositoryWithUUID(const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(repositoryUUID,
                                                          [](auto& view) { view.showStashes(); });
}

void VLMainWindowController::showReflogForRepositoryWithUUID(const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(repositoryUUID,
                                                          [](auto& view) { view.showReflog(); });
}

void VLMainWindowController::showPullRequestsForRepositoryWithUUID(const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(repositoryUUID,
                                                          [](auto& view) { view.showPullRequests(); });
}

void VLMainWindowController::showRepositorySettingsForRepositoryWithUUID(const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(repositoryUUID,
                                                          [](auto& view) { view.showRepositorySettings(); });
}

// Leaves the window's content as it is: only the repository's folder is handed on. A UUID with no
// repository behind it does nothing, without a message.
void VLMainWindowController::openInFinderForRepositoryWithUUID(const QString& repositoryUUID)
{
    if (const auto repository = repositoryWithUUID(repositoryUUID))
        VLOpenFileController::sharedController().openFilesInFinder({repository->fileURL()});
}

void VLMainWindowController::openInTerminalForRepositoryWithUUID(const QString& repositoryUUID)
{
    const auto repository = repositoryWithUUID(repositoryUUID);
    // An unknown repository ends quietly here; only a failure to open the terminal is reported to
    // the user.
    if (!repository)
        return;
    // A non-null error means failure, and it is presented on this controller's own window. Success
    // yields null and shows nothing.
    if (const ErrorPtr error =
            VLOpenFileController::sharedController().openFileInTerminal(repository->fileURL()))
        VLErrorController::sharedController().presentError(error, window());
}

// The name comes first and the repository UUID last. The tag and remote branch methods share this
// exact signature, which lets one table of member pointers serve all three.
void VLMainWindowController::showBranchForRefName(const QString& refName, const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(
        repositoryUUID, [&](auto& view) { view.showBranchWithRefName(refName); });
}

void VLMainWindowController::showTagForRefName(const QString& refName, const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(
        repositoryUUID, [&](auto& view) { view.showTagWithRefName(refName); });
}

void VLMainWindowController::showRemoteBranchForRefName(const QString& refName, const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(
        repositoryUUID, [&](auto& view) { view.showRemoteBranchWithRefName(refName); });
}

void VLMainWindowController::showRemoteSettingsForRemoteWithName(const QString& remoteName,
                                                                 const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(
        repositoryUUID, [&](auto& view) { view.showRemoteSettingsForRemoteWithName(remoteName); });
}

void VLMainWindowController::showSubmoduleSettingsForSubmoduleWithName(const QString& submoduleName,
                                                                       const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(
        repositoryUUID, [&](auto& view) { view.showSubmoduleSettingsForSubmoduleWithName(submoduleName); });
}

void VLMainWindowController::showCommitForRevision(const QString& revision, const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(
        repositoryUUID, [&](auto& view) { view.showCommitForRevision(revision); });
}

// Path, revision, then UUID: the order that the blame, raw file and tree methods also follow. All
// three are strings, so the compiler would not notice two of them swapped.
void VLMainWindowController::showFileHistoryForFilePath(const QString& filePath, const QString& revision,
                                                        const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(
        repositoryUUID, [&](auto& view) { view.showFileHistoryForFilePath(filePath, revision); });
}

void VLMainWindowController::showBlameForFilePath(const QString& filePath, const QString& revision,
                                                  const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(
        repositoryUUID, [&](auto& view) { view.showBlameForFilePath(filePath, revision); });
}

void VLMainWindowController::showRawFileForFilePath(const QString& filePath, const QString& revision,
                                                    const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(
        repositoryUUID, [&](auto& view) { view.showRawFileForFilePath(filePath, revision); });
}

void VLMainWindowController::showTreeForFilePath(const QString& filePath, const QString& revision,
                                                 const QString& repositoryUUID)
{
    m_mainContentViewController->showInRepositoryWithUUID(
        repositoryUUID, [&](auto& view) { view.showTreeForFilePath(filePath, revision); });
}

void VLMainWindowController::showServices()
{
    m_mainContentViewController->showServices();
}

void VLMainWindowController::showBookmarks()
{
    m_mainContentViewController->showBookmarks();
}

void VLMainWindowController::showBookmarkWithID(const QString& bookmarkIdentifier)
{
    m_mainContentViewController->showBookmarkWithID(bookmarkIdentifier);
}

// Entry point for references given as URLs, including those replayed by back and forward. A URL
// that is empty, unresolved, meant for another window, unknown or short of a required argument
// changes nothing and reports nothing.
void VLMainWindowController::showViewForViewReferenceURL(const QUrl& URL)
{
    VL_ASSERT_MAIN_THREAD();
    if (URL.isEmpty())
        return;
    const auto reference = VLViewReferenceManager::sharedManager().viewReferenceForURL(URL);
    // The identifier compared is the same one configureWindow gives the window as its object name,
    // so references to other kinds of windows are left alone.
    if (!reference || reference->windowIdentifier() != QLatin1String(VLMainWindowIdentifier))
        return;
    // Refers into the reference rather than copying, as do both lambdas below, so `reference` has
    // to stay alive until the dispatch is over.
    const Arguments& arguments = reference->arguments();
    // A missing key yields an empty string, indistinguishable from an empty value; branches that
    // need the difference ask `has` first.
    const auto argument = [&arguments](const char* name) {
        return arguments.value(QString::fromLatin1(name));
    };
    // True only if every listed key is present. It tests presence, not content: a key with an
    // empty value passes.
    const auto has = [&arguments](std::initializer_list<const char*> names) {
        for (const char* name : names) {
            if (!arguments.contains(QString::fromLatin1(name)))
                return false;
        }
        return true;
    };
    const QString& identifier = reference->identifier();
    const QString uuid = argument("repositoryIdentifier");
    using UUIDCommand = void (VLMainWindowController::*)(const QString&);
    // Built once, on the first call, and shared by all windows; the entries are member pointers,
    // so they are applied to `this` at the call. Lookup is by the whole identifier, so
    // "mainView.Repository" does not catch "mainView.Repository.Commit". An absent key gives a
    // null pointer, which counts as false and lets the chain go on.
    static const QHash<QString, UUIDCommand> repositoryCommands{
        {QStringLiteral("mainView.Repository"), &VLMainWindowController::showRepositoryWithUUID},
        {QStringLiteral("mainView.Repository.WorkingCopy"),
         &VLMainWindowController::showWorkingCopyForRepositoryWithUUID},
        {QStringLiteral("mainView.Repository.History"),
         &VLMainWindowController::showHistoryForRepositoryWithUUID},
        {QStringLiteral("mainView.Repository.Stashes"),
         &VLMainWindowController::showStashesForRepositoryWithUUID},
        {QStringLiteral("mainView.Repository.Reflog"),
         &VLMainWindowController::showReflogForRepositoryWithUUID},
        {QStringLiteral("mainView.Repository.PullRequests"),
         &VLMainWindowController::showPullRequestsForRepositoryWithUUID},
        {QStringLiteral("mainView.Repository.Settings"),
         &VLMainWindowController::showRepositorySettingsForRepositoryWithUUID},
    };
    using RefCommand = void (VLMainWindowController::*)(const QString&, const QString&);
    // Commands called with (refName, UUID). A new entry must take its arguments in that order.
    static const QHash<QString, RefCommand> refCommands{
        {QStringLiteral("mainView.Repository.Branch"), &VLMainWindowController::showBranchForRefName},
        {QStringLiteral("mainView.Repository.Tag"), &VLMainWindowController::showTagForRefName},
        {QStringLiteral("mainView.Repository.RemoteBranch"),
         &VLMainWindowController::showRemoteBranchForRefName},
    };
    using FileCommand = void (VLMainWindowController::*)(const QString&, const QString&, const QString&);
    // Commands called with (filePath, revision, UUID). For example, "mainView.Repository.Blame"
    // with filePath "src/a.c" and revision "HEAD" ends in showBlameForFilePath("src/a.c", "HEAD",
    // uuid).
    static const QHash<QString, FileCommand> fileCommands{
        {QStringLiteral("mainView.Repository.FileHistory"),
         &VLMainWindowController::showFileHistoryForFilePath},
        {QStringLiteral("mainView.Repository.Blame"), &VLMainWindowController::showBlameForFilePath},
        {QStringLiteral("mainView.Repository.Blob"), &VLMainWindowController::showRawFileForFilePath},
        {QStringLiteral("mainView.Repository.Tree"), &VLMainWindowController::showTreeForFilePath},
    };

    // The pages that belong to no repository come first, since the empty UUID check further down
    // would otherwise stop them.
    if (identifier == QLatin1String("mainView.Services")) {
        showServices();
    } else if (identifier == QLatin1String("mainView.Bookmarks")) {
        showBookmarks();
    } else if (identifier == QLatin1String("mainView.Bookmark")) {
        if (has({"bookmarkIdentifier"}))
            showBookmarkWithID(argument("bookmarkIdentifier"));
    } else if (identifier.startsWith(QLatin1String("mainView.Services.Account."))) {
        // Matched by prefix because the identifier continues after the last dot. The whole
        // identifier is passed on, so the content controller can tell the account's pages apart.
        if (has({"account"}))
            m_mainContentViewController->showServicesPageForAccount(identifier, argument("account"));
    } else if (uuid.isEmpty()) {
        // Everything below needs a repository, so the branches after this one can rely on a
        // non-empty UUID.
        return;
    } else if (const auto command = repositoryCommands.value(identifier)) {
        (this->*command)(uuid);
    } else if (const auto command = refCommands.value(identifier)) {
        if (has({"refName"}))
            (this->*command)(argument("refName"), uuid);
    } else if (const auto command = fileCommands.value(identifier)) {
        // Both keys are required, even for a caller that has no particular revision in mind;
        // without the revision key the request is dropped.
        if (has({"filePath", "revision"}))
            (this->*command)(argument("filePath"), argument("revision"), uuid);
    } else if (identifier == QLatin1String("mainView.Repository.Commit")) {
        if (has({"revision"}))
            showCommitForRevision(argument("revision"), uuid);
    } else if (identifier == QLatin1String("mainView.Repository.RemoteSettings")) {
        // One encoding when built, one decoding here, so a name holding "%41" stays itself.
        if (has({"remote"}))
            showRemoteSettingsForRemoteWithName(
                VLNavigationComponentHelper::decodedNavigationArgument(argument("remote")), uuid);
    } else if (identifier == QLatin1String("mainView.Repository.SubmoduleSettings")) {
        // Decoded here and not in the show method, which therefore takes the plain name from every
        // caller.
        if (has({"submodule"}))
            showSubmoduleSettingsForSubmoduleWithName(
                VLNavigationComponentHelper::decodedNavigationArgument(argument("submodule")), uuid);
    }
}
