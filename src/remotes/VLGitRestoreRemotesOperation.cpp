#include "VLGitRestoreRemotesOperation.h"

#include "Error.h"
#include "VLGitConfigKeys.h"
#include "VLGitRefSpec.h"
#include "VLGitRemoteURLCredentials.h"
#include "ZODivConfigWriter.h"
#include "ZODivError.h"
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
    return writer.setValueForKey(info.skipsFetchAll ? QStringLiteral("true") : QStringLiteral("false"),
                                 key(QStringLiteral("skipFetchAll")), error) &&
           writer.setValueForKey(info.skipsDefaultUpdate ? QStringLiteral("true") : QStringLiteral("false"),
                                 key(QStringLiteral("skipDefaultUpdate")), error);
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
