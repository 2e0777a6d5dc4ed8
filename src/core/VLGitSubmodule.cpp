/*
 * Answers questions about a submodule from stored values: where its folder lies, whether its state
 * is usable and whether its URLs agree. The URL checks draw on three sources: the .gitmodules URL
 * in defaultConfig, the local one in customConfig, and remoteUrl. Each is first brought to a
 * comparable form, the shared one resolved against the superproject's remote, the other two made
 * absolute when relative. isSynchronizable gates both checks, so they report false until the
 * status and the submodule's own repository are set.
 */
#include "VLGitSubmodule.h"

#include "KDURLAdditions.h"
#include "ManagedObjectContext.h"
#include "VLGitBranch.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"
#include "ZODivSubmoduleHelper.h"

#include <QDir>

std::shared_ptr<VLGitSubmodule> VLGitSubmodule::submoduleWithObjectID(const ObjectID& objectID,
                                                                      ManagedObjectContext& context)
{
    // An object of another class becomes null through the cast, and no error is passed back to the
    // caller.
    return std::dynamic_pointer_cast<VLGitSubmodule>(context.existingObjectWithID(objectID, nullptr));
}

void VLGitSubmodule::awakeFromInsert()
{
    const auto context = managedObjectContext();
    setToOne(QStringLiteral("defaultConfig"), context->insert<VLGitSubmoduleDefaultOptions>());
    setToOne(QStringLiteral("customConfig"), context->insert<VLGitSubmoduleCustomOptions>());
}

std::shared_ptr<VLGitRepository> VLGitSubmodule::repository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("repository"));
}

std::shared_ptr<VLGitRepository> VLGitSubmodule::submoduleRepository() const
{
    return toOneAs<VLGitRepository>(QStringLiteral("submoduleRepository"));
}

void VLGitSubmodule::setSubmoduleRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    setToOne(QStringLiteral("submoduleRepository"), repository);
}

std::shared_ptr<VLGitSubmoduleDefaultOptions> VLGitSubmodule::defaultConfig() const
{
    return toOneAs<VLGitSubmoduleDefaultOptions>(QStringLiteral("defaultConfig"));
}

std::shared_ptr<VLGitSubmoduleCustomOptions> VLGitSubmodule::customConfig() const
{
    return toOneAs<VLGitSubmoduleCustomOptions>(QStringLiteral("customConfig"));
}

bool VLGitSubmodule::isValid() const
{
    // A status not listed here, including one added to the enumeration later, counts as invalid.
    switch (status()) {
    case VLGitSubmoduleStatus::Uninitialized:
    case VLGitSubmoduleStatus::Clean:
    case VLGitSubmoduleStatus::Updated:
    case VLGitSubmoduleStatus::Unmerged:
        return true;
    default:
        return false;
    }
}

bool VLGitSubmodule::isRegistered() const
{
    const auto custom = customConfig();
    // Any status but Uninitialized counts as registered, even an invalid one. Only an
    // uninitialised submodule needs the local URL, which `git submodule init` writes.
    return !isStatusUninitialized() || (custom && !custom->url().isEmpty());
}

QUrl VLGitSubmodule::absoluteFileURL() const
{
    const auto superproject = repository();
    if (!superproject || superproject->fileURL().isEmpty())
        return {};
    // The path is taken relative to the superproject: folder "/w/app" and path "libs/x" give
    // "/w/app/libs/x".
    return normalizedRepositoryURL(
        QUrl::fromLocalFile(QDir(superproject->fileURL().toLocalFile()).filePath(path())));
}

bool VLGitSubmodule::isSynchronizable() const
{
    const auto own = submoduleRepository();
    // isValid also accepts Uninitialized and Unmerged, so both are excluded here, which leaves
    // Clean and Updated.
    return isValid() && own && own->isValid() && !isStatusUninitialized() && !isStatusUnmerged();
}

QString VLGitSubmodule::resolvedURLForSuperproject(const VLGitRepository& superproject, const QString& url)
{
    if (!ZODivSubmoduleHelper::isRelativeURL(url))
        return url;
    // A detached head, or a branch that tracks no remote, falls back to origin, as git does.
    const auto head = superproject.headBranch();
    const QString remoteName = head && !head->isDetached() && !head->trackedRemoteName().isEmpty()
                                   ? head->trackedRemoteName()
                                   : QStringLiteral("origin");
    const auto remote = superproject.remoteForName(remoteName);
    const QString workingTree = superproject.fileURL().toLocalFile();
    // Without a remote URL the working tree serves as the base, since git then treats the
    // superproject as its own upstream.
    const QString resolved = ZODivSubmoduleHelper::resolvedRelativeURL(
        url, remote && !remote->url().isEmpty() ? remote->url() : workingTree, workingTree);
    // A URL that resolves to nothing comes back as written, so the result is empty only when the
    // input was.
    return resolved.isEmpty() ? url : resolved;
}

QString VLGitSubmodule::resolvedSharedURL() const
{
    const auto shared = defaultConfig();
    const auto superproject = repository();
    // With no superproject there is no base to resolve against, so the shared URL is returned
    // unresolved.
    if (!shared || shared->url().isEmpty() || !superproject)
        return shared ? shared->url() : QString();
    return resolvedURLForSuperproject(*superproject, shared->url());
}

bool VLGitSubmodule::canSynchronize() const
{
    const QString shared = resolvedSharedURL();
    if (!isSynchronizable() || shared.isEmpty())
        return false;
    const auto custom = customConfig();
    if (shared != comparableLocalURL(custom ? custom->url() : QString()))
        return true;
    // An empty origin URL is left out of the comparison rather than counted as a difference.
    return !remoteUrl().isEmpty() && shared != comparableRemoteURL();
}

bool VLGitSubmodule::needsSynchronizing() const
{
    if (!isSynchronizable())
        return false;
    const QString local = comparableLocalURL(customConfig() ? customConfig()->url() : QString());
    const QString shared = resolvedSharedURL();
    // The origin should match the local URL, or the shared one while local is empty. An empty
    // local URL is thus no reason in itself to report a difference here.
    if (!remoteUrl().isEmpty() && (local.isEmpty() ? shared : local) != comparableRemoteURL())
        return true;
    // .gitmodules names another repository than the one registered here, as after pulling a
    // colleague's change of it.
    return !shared.isEmpty() && !local.isEmpty() && shared != local;
}

// git keeps a relative URL it resolved against a relative remote as it is: the configuration's
// relative to the superproject's folder, the origin's to the submodule's.
QString VLGitSubmodule::comparableLocalURL(const QString& url) const
{
    const auto superproject = repository();
    // With the superproject in "/w/app", "../lib" becomes "/w/lib"; cleanPath removes the "..",
    // without which equal locations would compare as different.
    return superproject && ZODivSubmoduleHelper::isRelativeURL(url)
               ? QDir::cleanPath(QDir(superproject->fileURL().toLocalFile()).absoluteFilePath(url))
               : url;
}

QString VLGitSubmodule::comparableRemoteURL() const
{
    // The base is the submodule's folder, so the same target needs more steps up: from
    // "/w/app/libs/x", "../../../lib" also becomes "/w/lib".
    return ZODivSubmoduleHelper::isRelativeURL(remoteUrl())
               ? QDir::cleanPath(QDir(absoluteFilePath()).absoluteFilePath(remoteUrl()))
               : remoteUrl();
}

QVariantMap VLGitSubmodule::dictionaryRepresentation() const
{
    // The URL is the submodule record's own value, not that of either option record.
    return {
        {QStringLiteral("path"), path()}, {QStringLiteral("name"), name()}, {QStringLiteral("url"), url()}};
}
