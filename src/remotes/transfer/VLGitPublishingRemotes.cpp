/*
 * Carries out the steps of publishing that touch remotes by handing each to a manager, whose
 * answer reaches the caller's handler on the main queue. The steps keep no state between them and
 * do not start one another, so the caller sets their order. That order matters to push, which
 * looks its remote up by name in the repository.
 */
#include "VLGitPublishingRemotes.h"

#include "MainQueue.h"
#include "VLGitRemote.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRemoteManager.h"
#include "VLGitRemoteTransferManager.h"
#include "VLGitRepository.h"

namespace {

// The managers answer on the worker that ended their operation; publishing's next step runs on
// the main queue.
VLServicesPublishingRemotes::CompletionHandler
onMainQueue(VLServicesPublishingRemotes::CompletionHandler handler)
{
    // Handler and error are copied into the queued block, since this callback may be gone by the
    // time the block runs.
    return [handler = std::move(handler)](const ErrorPtr& error) {
        MainQueue::async([handler, error] { handler(error); });
    };
}

} // namespace

void VLGitPublishingRemotes::addRemote(const std::shared_ptr<VLGitRepository>& repository,
                                       const QString& name, const QString& url,
                                       CompletionHandler completionHandler)
{
    // The manager lives until it answered.
    const auto manager = std::make_shared<VLGitRemoteManager>(repository);
    manager->addRemoteWithName(
        name, url,
        [manager, done = onMainQueue(std::move(completionHandler))](const ErrorPtr& error) { done(error); });
}

void VLGitPublishingRemotes::reloadRemotes(const std::shared_ptr<VLGitRepository>& repository,
                                           CompletionHandler completionHandler)
{
    const auto manager = std::make_shared<VLGitRemoteManager>(repository);
    // The callback's copy of the manager keeps it alive once the local pointer goes out of scope
    // on return.
    manager->reloadWithCompletionHandler(
        [manager, done = onMainQueue(std::move(completionHandler))](const ErrorPtr& error) { done(error); });
}

void VLGitPublishingRemotes::push(const std::shared_ptr<VLGitRepository>& repository,
                                  const QString& remoteName, const QString& refSpec,
                                  CompletionHandler completionHandler)
{
    // Gives null when the repository has no remote of that name at this moment.
    const auto remote = repository->remoteForName(remoteName);
    const auto manager = VLGitRemoteTransferManager::managerWithRepository(repository);
    // An unknown remote does not stop the push here: it goes on with nullopt in place of the
    // remote's info.
    manager->pushRemote(
        remote ? std::optional(VLGitRemoteInfo::remoteInfoWithRemote(*remote)) : std::nullopt, refSpec,
        QString(), 0,
        [manager, done = onMainQueue(std::move(completionHandler))](const ErrorPtr& error) { done(error); });
}
