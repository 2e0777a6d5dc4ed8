#include "VLGitUpdateRemotesToServiceRepositoriesAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLGitRemote.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLServiceAccount.h"
#include "VLServiceHostURLMatcher.h"
#include "VLServiceRemoteURLReader.h"
#include "VLServiceRepository.h"
#include "VLServiceRepositoryFetchInfoFactory.h"
#include "VLServiceRepositoryManager.h"

#include <QElapsedTimer>

VLGitUpdateRemotesToServiceRepositoriesAction::VLGitUpdateRemotesToServiceRepositoriesAction(
    const std::shared_ptr<VLGitRepository>& repository)
    : VLGitAction(repository)
    , m_serviceRepositoryManager(std::make_unique<VLServiceRepositoryManager>())
{
}

VLGitUpdateRemotesToServiceRepositoriesAction::~VLGitUpdateRemotesToServiceRepositoriesAction() = default;

QList<VLServiceRepositoryFetchInfo>
VLGitUpdateRemotesToServiceRepositoriesAction::makeFetchInfosForRepository()
{
    QList<VLServiceRepositoryFetchInfo> infos;
    const auto matcher = VLServiceHostURLMatcher::mainContextMatcher();
    for (const auto& remote : repository()->allRemotes()) {
        const auto linked = remote->serviceRepository();
        if (linked && VLServiceRemoteURLReader::serviceRepositoryMatchesRemoteURL(*linked, remote->url()))
            continue;
        if (auto info = VLServiceRepositoryFetchInfoFactory::fetchInfoForRemote(*remote, *matcher))
            infos.append(std::move(*info));
        else
            appendToDetailedLog(
                QStringLiteral("Could not create fetch info for remote '%1'").arg(remote->name()));
    }
    return infos;
}

void VLGitUpdateRemotesToServiceRepositoriesAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    const auto self =
        std::static_pointer_cast<VLGitUpdateRemotesToServiceRepositoriesAction>(shared_from_this());
    const std::weak_ptr<VLGitUpdateRemotesToServiceRepositoriesAction> weakSelf = self;
    for (const VLServiceRepositoryFetchInfo& info : makeFetchInfosForRepository()) {
        appendToDetailedLog(QStringLiteral("Fetching service account"));
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            ManagedObjectContext::mainContext()->existingObjectWithID(info.serviceAccountID, nullptr));
        if (!account) {
            appendToDetailedLog(QStringLiteral("Service account not found"));
            continue;
        }
        appendToDetailedLog(
            QStringLiteral("Fetching repository\nUsername: %1\nRepository: %2\nRemote URL: %3")
                .arg(info.repositoryUsername, info.repositoryName, info.remoteURL.toString()));
        ++m_runningFetches;
        auto timer = std::make_shared<QElapsedTimer>();
        timer->start();
        m_serviceRepositoryManager->fetchRepositoryWithServiceAccount(
            *account, info,
            [weakSelf, remoteID = info.remoteID, name = info.repositoryName,
             timer](const ObjectID& repositoryID, const ErrorPtr& error) {
                MainQueue::async([weakSelf, remoteID, name, repositoryID, error, elapsed = timer->elapsed()] {
                    if (const auto action = weakSelf.lock()) {
                        action->appendToDetailedLog(QStringLiteral("Time elapsed: %1").arg(elapsed / 1000.0));
                        action->actionDidFinishFetchingServiceRepositoryWithRemoteID(remoteID, name,
                                                                                     repositoryID, error);
                    }
                });
            });
    }
    if (m_runningFetches == 0)
        actionDidFinish();
}

void VLGitUpdateRemotesToServiceRepositoriesAction::actionDidFinishFetchingServiceRepositoryWithRemoteID(
    const ObjectID& remoteID, const QString& repositoryName, const ObjectID& serviceRepositoryID,
    const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    if (error) {
        appendToDetailedLog(QStringLiteral("Fetching service repository '%1' failed\n").arg(repositoryName) +
                            error->localizedDescription());
        if (!m_fetchError)
            m_fetchError = error;
    } else if (!remoteID.isNull() && !serviceRepositoryID.isNull()) {
        m_links.append({remoteID, serviceRepositoryID});
    }
    if (--m_runningFetches > 0)
        return;
    if (m_links.isEmpty()) {
        if (m_fetchError)
            actionDidFailWithError(m_fetchError);
        else
            actionDidFinish();
        return;
    }
    updateRemotes();
}

void VLGitUpdateRemotesToServiceRepositoriesAction::updateRemotes()
{
    appendToDetailedLog(QStringLiteral("Updating remote with fetched repository"));
    const auto manager = VLGitRemoteManager::managerWithRepository(repository());
    const auto operation = std::make_shared<VLGitUpdateRemoteServiceRepositoryOperation>(
        manager->backgroundContext(), repository(), m_links);
    const std::weak_ptr<VLGitUpdateRemotesToServiceRepositoriesAction> weakSelf =
        std::static_pointer_cast<VLGitUpdateRemotesToServiceRepositoriesAction>(shared_from_this());
    manager->enqueueOperation(operation, [weakSelf, manager, operation](const ErrorPtr& error) {
        const auto changeset = operation->changeset();
        if (!error && changeset && changeset->hasUpdates())
            manager->postRepositoryDidUpdateRemotesServiceRepositoryNotificationWithChangeset(changeset);
        MainQueue::async([weakSelf, error] {
            const auto action = weakSelf.lock();
            if (!action)
                return;
            const ErrorPtr outcome = error ? error : action->m_fetchError;
            action->appendToDetailedLog(outcome ? QStringLiteral("Updating remote failed")
                                                : QStringLiteral("Updating remote finished"));
            if (outcome)
                action->actionDidFailWithError(outcome);
            else
                action->actionDidFinish();
        });
    });
}
