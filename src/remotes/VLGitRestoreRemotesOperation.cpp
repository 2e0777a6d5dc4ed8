#include "VLGitRestoreRemotesOperation.h"

#include "Error.h"
#include "VLGitConfigKeys.h"
#include "VLGitRefSpec.h"
#include "VLGitRemoteURLCredentials.h"
#include "ZODivConfig.h"
#include "ZODivConfigWriter.h"
#include "ZODivError.h"
#include "ZODivRefCommands.h"
#include "ZODivRefSpec.h"
#include "ZODivRemoteCommands.h"

VLGitRestoreRemotesOperation::VLGitRestoreRemotesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QList<VLGitRemoteInfo> remoteInfos)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Restore Remotes"),
                                .type = VLGitRepositoryOperationType::Remotes,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)}})
    , m_remoteInfos(std::move(remoteInfos))
{
}

bool VLGitRestoreRemotesOperation::restoreRemote(const VLGitRemoteInfo& snapshot, ErrorPtr* error) const
{
    // The snapshot keeps the URLs as the store does; the configuration gets back their passwords.
    VLGitRemoteInfo info = snapshot;
    const VLGitRemoteURLCredentials& credentials = VLGitRemoteURLCredentials::sharedCredentials();
    info.url = credentials.configuredURLForKeptURL(repositoryID(), snapshot.url);
    info.pushURL = credentials.configuredURLForKeptURL(repositoryID(), snapshot.pushURL);
    const ZODivConfigWriter writer(gitRepository());
    const VLGitRemoteSCMType scmType = info.isSVNRemote ? VLGitRemoteSCMType::SVN : VLGitRemoteSCMType::Git;
    const auto key = [&](const QString& name) {
        return VLGitConfigKeys::makeRemoteConfigKeyPathWithKey(name, info.name, scmType);
    };
    const auto setList = [&](const QString& keyPath, const QStringList& values) {
        if (values.isEmpty())
            return true;
        if (!writer.removeValuesForKey(keyPath, error))
            return false;
        for (const QString& value : values)
            if (!writer.addValueForKey(value, keyPath, error))
                return false;
        return true;
    };
    if (info.isSVNRemote) {
        // git-svn reads its remote from its section; `git remote add` would make a Git remote.
        if (!ZODivRemoteCommands::isValidRemoteName(info.name) ||
            !ZODivRemoteCommands::isAcceptableRemoteURL(info.url)) {
            ::setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain),
                                          int(ZODivErrorCode::InvalidArgument),
                                          {{QString::fromLatin1(ZODivRemoteNameErrorKey), info.name}}));
            return false;
        }
        if (!writer.setValueForKey(info.url, key(QStringLiteral("url")), error) ||
            !setList(VLGitConfigKeys::makeRefSpecConfigKeyPathWithRemoteName(info.name,
                                                                             VLGitRefSpecType::SVNFetch),
                     info.svnTrunkRefSpecs) ||
            !setList(VLGitConfigKeys::makeRefSpecConfigKeyPathWithRemoteName(info.name,
                                                                             VLGitRefSpecType::SVNBranches),
                     info.svnBranchRefSpecs) ||
            !setList(
                VLGitConfigKeys::makeRefSpecConfigKeyPathWithRemoteName(info.name, VLGitRefSpecType::SVNTags),
                info.svnTagRefSpecs))
            return false;
    } else {
        if (!ZODivRemoteCommands::createRemote(gitRepository(), info.name, info.url, error) ||
            !setList(
                VLGitConfigKeys::makeRefSpecConfigKeyPathWithRemoteName(info.name, VLGitRefSpecType::Fetch),
                info.fetchRefSpecs) ||
            !setList(
                VLGitConfigKeys::makeRefSpecConfigKeyPathWithRemoteName(info.name, VLGitRefSpecType::Push),
                info.pushRefSpecs))
            return false;
        if (!info.pushURL.isEmpty() &&
            !writer.setValueForKey(info.pushURL, key(QStringLiteral("pushurl")), error))
            return false;
    }
    // A flag that was off is git's default: writing "false" would add keys the remote never had.
    const auto setFlag = [&](bool isOn, const QString& name) {
        return !isOn || writer.setValueForKey(QStringLiteral("true"), key(name), error);
    };
    return setFlag(info.skipsFetchAll, QStringLiteral("skipFetchAll")) &&
           setFlag(info.skipsDefaultUpdate, QStringLiteral("skipDefaultUpdate")) &&
           restoreConfigurationSection(info, error) && restoreTrackingBranches(info, error);
}

bool VLGitRestoreRemotesOperation::restoreConfigurationSection(const VLGitRemoteInfo& info, ErrorPtr* error) const
{
    // The record keeps only some of the section's keys; what git had is written back over them, so
    // that keys such as tagopt, prune or a second push URL come back too, in their order.
    const QString section = (info.isSVNRemote ? QStringLiteral("svn-remote.") : QStringLiteral("remote.")) + info.name;
    QList<std::pair<QString, QString>> entries;
    QList<std::pair<QString, QString>> pushRemotes;
    for (const auto& entry : info.configurationEntries)
        (entry.first.left(entry.first.lastIndexOf(u'.')) == section ? entries : pushRemotes).append(entry);
    const ZODivConfigWriter writer(gitRepository());
    if (!entries.isEmpty() && !writer.replaceSectionsWithEntries({section}, entries, error))
        return false;
    if (pushRemotes.isEmpty())
        return true;
    // The push default and the branches' push remotes: a key set again since, or of a branch gone
    // since, keeps what it has now.
    const ZODivConfig config = ZODivConfig::configWithRepository(gitRepository());
    const QMap<QString, QString> branches =
        ZODivRefCommands::objectHashesOfRefs(gitRepository(), QStringLiteral("refs/heads/"), nullptr)
            .value_or(QMap<QString, QString>());
    for (const auto& [key, value] : pushRemotes) {
        const bool isOfBranch = key.startsWith(QLatin1String("branch."));
        const QString branchName = key.mid(7, key.lastIndexOf(u'.') - 7);
        if (config.valueForKey(key, nullptr) ||
            (isOfBranch && !branches.contains(QStringLiteral("refs/heads/") + branchName)))
            continue;
        if (!writer.setValueForKey(value, key, error))
            return false;
    }
    return true;
}

bool VLGitRestoreRemotesOperation::restoreTrackingBranches(const VLGitRemoteInfo& info, ErrorPtr* error) const
{
    // The remote-tracking refs come back only with the fetch, so the upstream is written as git
    // keeps it: the remote and the branch on it that the fetch refspecs map to the tracking ref.
    if (info.trackingBranches.isEmpty())
        return true;
    const ZODivConfig config = ZODivConfig::configWithRepository(gitRepository());
    const ZODivConfigWriter writer(gitRepository());
    const QMap<QString, QString> branches =
        ZODivRefCommands::objectHashesOfRefs(gitRepository(), QStringLiteral("refs/heads/"), nullptr)
            .value_or(QMap<QString, QString>());
    for (const auto& [branchName, trackedRefName] : info.trackingBranches) {
        const QString section = QStringLiteral("branch.%1.").arg(branchName);
        // A branch gone since, or given another upstream meanwhile, keeps what it has now.
        if (config.valueForKey(section + QStringLiteral("remote"), nullptr) ||
            !branches.contains(QStringLiteral("refs/heads/") + branchName))
            continue;
        std::optional<QString> mergeRefName;
        for (const QString& string : info.fetchRefSpecs) {
            const std::optional<ZODivRefSpec> spec = ZODivRefSpec::refSpecFromString(string);
            if (!spec || spec->remoteRefName().isEmpty())
                continue;
            const std::optional<ZODivRefSpec> reversed =
                ZODivRefSpec::refSpecFromString(spec->remoteRefName() + u':' + spec->localRefName());
            if (reversed && (mergeRefName = reversed->destinationForSourceRefName(trackedRefName)))
                break;
        }
        if (mergeRefName && (!writer.setValueForKey(info.name, section + QStringLiteral("remote"), error) ||
                             !writer.setValueForKey(*mergeRefName, section + QStringLiteral("merge"), error)))
            return false;
    }
    return true;
}

void VLGitRestoreRemotesOperation::execute()
{
    ErrorPtr firstError;
    for (const VLGitRemoteInfo& info : m_remoteInfos) {
        ErrorPtr error;
        if (!restoreRemote(info, &error) && !firstError)
            firstError = error;
    }
    if (firstError)
        finishWithError(firstError);
}
