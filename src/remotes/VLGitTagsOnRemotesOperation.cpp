#include "VLGitTagsOnRemotesOperation.h"

#include "GitRunner.h"
#include "ManagedObjectContext.h"
#include "VLGitErrors.h"
#include "VLGitRemote.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRepository.h"
#include "ZODivRemoteCommands.h"

#include <QMap>

VLGitTagsOnRemotesOperation::VLGitTagsOnRemotesOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QStringList tagNames)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Find Tags on Remotes"),
                                .type = VLGitRepositoryOperationType::Tags,
                                // Only asks: the deletion it is for does not wait for a slow server.
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRemotes)}})
    , m_tagNames(std::move(tagNames))
{
}

void VLGitTagsOnRemotesOperation::cancel()
{
    VLGitRepositoryOperation::cancel();
    m_cancellationToken->cancel();
}

void VLGitTagsOnRemotesOperation::execute()
{
    QList<std::pair<QString, QMap<QString, QString>>> remotes;
    ErrorPtr error;
    bool foundRepository = false;
    managedObjectContext()->performAndWait([&] {
        const auto repository =
            VLGitRepository::repositoryWithID(repositoryID(), *managedObjectContext(), &error);
        foundRepository = bool(repository);
        if (!repository)
            return;
        for (const auto& remote : repository->allRemotesSortedByRelevance()) {
            if (remote->isSVNRemote())
                continue;
            const auto connection =
                VLGitRemoteInfo::remoteConnectionOfRemote(*remote, VLGitRemoteConnectionType::Downstream);
            remotes.append(
                {remote->name(),
                 connection
                     ? VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(
                           *connection, VLGitRemoteConnectionEnvironmentGenerator::Interaction::Unattended)
                     : QMap<QString, QString>()});
        }
    });
    if (!foundRepository) {
        finishWithError(error);
        return;
    }
    for (const auto& [name, environment] : remotes) {
        if (isCancelled())
            return;
        RemoteAnswer answer{.remoteName = name};
        ErrorPtr runError;
        std::optional<GitRunRequest> request =
            ZODivRemoteCommands::lsRemoteTagsRequest(gitRepository(), name, m_tagNames, &runError);
        std::optional<QByteArray> output;
        if (request) {
            for (auto it = environment.cbegin(); it != environment.cend(); ++it)
                request->environment.insert(it.key(), it.value());
            request->cancellationToken = m_cancellationToken;
            output = GitRunner::outputOfRun(*request, &runError);
        }
        if (output) {
            const QStringList refNames = ZODivRemoteCommands::refNamesOfListing(*output);
            for (const QString& tag : m_tagNames)
                if (refNames.contains(QStringLiteral("refs/tags/") + tag))
                    answer.tagNames.append(tag);
        } else {
            answer.error = VLGitErrors::appGitErrorWithZODivError(runError);
        }
        m_answers.append(answer);
    }
}
