#include "VLServiceRepositoryFetchInfoFactory.h"

#include "VLGitRemote.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRepository.h"
#include "VLLog.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRemoteAccounts.h"
#include "VLServiceRemoteURLReader.h"

std::optional<VLServiceRepositoryFetchInfo>
VLServiceRepositoryFetchInfoFactory::fetchInfoForRemote(const VLGitRemote& remote,
                                                        const VLServiceHostURLMatcher& matcher)
{
    const auto repository = remote.repository();
    const QString repositoryName = repository ? repository->name() : QString();
    const auto account = VLServiceRemoteAccounts::defaultServiceAPIAccountForRemote(remote, matcher);
    const auto service = account ? account->service() : nullptr;
    if (!service) {
        VLLog::write(
            VLLog::Category::Default,
            QStringLiteral(
                "Cannot create fetch info: no service account found for remote '%1' in repository '%2'.")
                .arg(remote.name(), repositoryName));
        return std::nullopt;
    }
    const auto options = remote.downstreamRemoteConnectionOptions();
    const QString remoteURL = options ? options->remoteURL() : remote.url();
    VLServiceRepositoryFetchInfo info;
    info.repositoryUsername = VLServiceRemoteURLReader::repositoryOwnerName(*service, remoteURL);
    info.repositoryName = VLServiceRemoteURLReader::repositoryName(*service, remoteURL);
    const QString redacted = VLServiceRemoteURLReader::normalizedRemoteURL(remoteURL).toString();
    if (info.repositoryUsername.isEmpty() && service->type() != VLServiceType::Beanstalk &&
        service->type() != VLServiceType::Custom) {
        VLLog::write(
            VLLog::Category::Default,
            QStringLiteral("Cannot create fetch info: could not extract account name from remote URL '%1'.")
                .arg(redacted));
        return std::nullopt;
    }
    if (info.repositoryName.isEmpty()) {
        VLLog::write(VLLog::Category::Default,
                     QStringLiteral(
                         "Cannot create fetch info: could not extract repository name from remote URL '%1'.")
                         .arg(redacted));
        return std::nullopt;
    }
    info.serviceAccountID = account->objectID();
    info.remoteID = remote.objectID();
    info.organizationRepository = VLServiceRemoteURLReader::isOrganizationRepository(*service, remoteURL);
    info.remoteURL = VLServiceRemoteURLReader::normalizedRemoteURL(remoteURL);
    return info;
}
