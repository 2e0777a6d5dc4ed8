/*
 * Removes fork refs that no open pull request needs any longer, in asynchronous steps that each
 * come back to the main queue. The loaded ref names are compared with the head branches gathered
 * through the remotes, and what matches none is deleted together with the hash it was read with. A
 * failed deletion reads the refs again and may try once more. The callbacks hold a shared pointer
 * to the action, which keeps it alive until it finishes or fails.
 */
#include "VLGitCleanUpPullRequestForkRefsAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitRefManager.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServiceRepository.h"

void VLGitCleanUpPullRequestForkRefsAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    loadPullRequestForkRefNames();
}

void VLGitCleanUpPullRequestForkRefsAction::loadPullRequestForkRefNames()
{
    const auto self = std::static_pointer_cast<VLGitCleanUpPullRequestForkRefsAction>(shared_from_this());
    manager<VLGitRefManager>().loadAllPullRequestForkRefNames(
        [self](const QMap<QString, QString>& objectHashesByRefName, const ErrorPtr& error) {
            MainQueue::async([self, objectHashesByRefName, error] {
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidLoadRefNames(objectHashesByRefName);
            });
        });
}

std::optional<QMap<QString, QSet<QString>>>
VLGitCleanUpPullRequestForkRefsAction::keptHeadBranchNamesByUserName() const
{
    QMap<QString, QSet<QString>> kept;
    QSet<ObjectID> seen;
    for (const auto& remote : repository()->allRemotes()) {
        // Remotes without a service repository add nothing, and two remotes linked to the same one
        // cause a single read.
        const auto serviceRepository = remote->serviceRepository();
        if (!serviceRepository || seen.contains(serviceRepository->objectID()))
            continue;
        seen.insert(serviceRepository->objectID());
        const auto context = serviceRepository->managedObjectContext();
        // A service repository without a context counts as a failed read, just like a fetch that
        // returns nothing.
        const auto pullRequests =
            context ? VLServicePullRequest::fetchAllServicePullRequestsWithState(
                          VLServicePullRequestState::Open, serviceRepository, *context, nullptr)
                    : std::nullopt;
        // No value means "unknown" and must stay distinct from an empty map, which means that no
        // open pull request was found and lets every fork ref be deleted.
        if (!pullRequests)
            return std::nullopt;
        for (const auto& pullRequest : *pullRequests) {
            const auto author = pullRequest->user();
            const auto head = pullRequest->branch();
            // An entry needs both the user and the branch, as the two together make up the ref
            // name it protects.
            if (author && !author->username().isEmpty() && head && !head->refName().isEmpty())
                kept[author->username()].insert(head->refName());
        }
    }
    return kept;
}

QStringList VLGitCleanUpPullRequestForkRefsAction::refNamesToDelete(const QStringList& refNames,
                                                                    const QMap<QString, QSet<QString>>& kept)
{
    QStringList doomed;
    for (const QString& name : refNames) {
        // "refs", "pullrequests", the user, then the head branch, which may hold slashes itself.
        const QStringList components = name.split(QLatin1Char('/'));
        // A name such as "refs/pullrequests/ann" has three components and no branch, so it can
        // match no pull request and goes.
        if (components.size() < 4) {
            doomed.append(name);
            continue;
        }
        // "refs/pullrequests/ann/fix/login" splits into five components; those from index 3 on are
        // joined again to "fix/login" and looked up under "ann".
        const QString branch = components.mid(3).join(QLatin1Char('/'));
        // A user without an entry yields an empty set, so all of that user's refs are deleted.
        if (!kept.value(components[2]).contains(branch))
            doomed.append(name);
    }
    return doomed;
}

void VLGitCleanUpPullRequestForkRefsAction::actionDidLoadRefNames(
    const QMap<QString, QString>& objectHashesByRefName)
{
    VL_ASSERT_MAIN_THREAD();
    const auto kept = keptHeadBranchNamesByUserName();
    QMap<QString, QString> doomed;
    // When the pull requests could not be read the list is empty, and deleteRefs then finishes the
    // action without an error.
    for (const QString& name : kept ? refNamesToDelete(objectHashesByRefName.keys(), *kept) : QStringList())
        doomed.insert(name, objectHashesByRefName.value(name));
    deleteRefs(doomed);
}

void VLGitCleanUpPullRequestForkRefsAction::deleteRefs(const QMap<QString, QString>& oldObjectHashesByRefName)
{
    // Also reached on the retry, when every ref of the first attempt has moved or gone: nothing is
    // left to do and the action succeeds.
    if (oldObjectHashesByRefName.isEmpty()) {
        actionDidFinish();
        return;
    }
    const auto self = std::static_pointer_cast<VLGitCleanUpPullRequestForkRefsAction>(shared_from_this());
    manager<VLGitRefManager>().deleteRefsWithFullNames(
        oldObjectHashesByRefName, [self, oldObjectHashesByRefName](const ErrorPtr& error) {
            MainQueue::async([self, oldObjectHashesByRefName, error] {
                if (error)
                    self->actionDidFailToDeleteRefs(oldObjectHashesByRefName, error);
                else
                    self->actionDidFinish();
            });
        });
}

void VLGitCleanUpPullRequestForkRefsAction::actionDidFailToDeleteRefs(const QMap<QString, QString>& attempted,
                                                                      const ErrorPtr& error)
{
    if (m_retried) {
        actionDidFailWithError(error);
        return;
    }
    // Set before the refs are read again, so that a second failed deletion ends the action instead
    // of starting another round.
    m_retried = true;
    // The deletion is one transaction: a ref that moved since it was read stops all of them.
    const auto self = std::static_pointer_cast<VLGitCleanUpPullRequestForkRefsAction>(shared_from_this());
    manager<VLGitRefManager>().loadAllPullRequestForkRefNames(
        [self, attempted, error](const QMap<QString, QString>& current, const ErrorPtr& loadError) {
            MainQueue::async([self, attempted, error, current, loadError] {
                // Keeps the refs whose hash is still the one first read. With a at 1 and b at 2
                // attempted, and b now at 3, only a is tried again.
                QMap<QString, QString> unchanged;
                for (auto it = attempted.cbegin(); it != attempted.cend(); ++it)
                    if (current.value(it.key()) == it.value())
                        unchanged.insert(it.key(), it.value());
                // If no ref moved, the deletion failed for another reason and would fail again.
                // The deletion's error is reported here, even when it was the second read that
                // failed.
                if (loadError || unchanged == attempted)
                    self->actionDidFailWithError(error);
                else
                    self->deleteRefs(unchanged);
            });
        });
}
