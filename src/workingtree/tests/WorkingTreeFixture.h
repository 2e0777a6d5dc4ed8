/*
 * Gives the working-tree tests a repository on disk, the record and manager for it, and blocking
 * forms of the asynchronous commands. A test calls makeRepository first, changes files through
 * write and git, reloads, and then reads entries from the model. The record and the manager are
 * null until makeRepository has run.
 */
#pragma once

#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"

#include <QThread>
#include <optional>

// The model fixture with one repository record, its manager, and the working-tree notifications.
class WorkingTreeFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        notifications.record(VLGitRepositoryDidUpdateWorkingTreeNotification);
        notifications.record(VLGitRepositoryDidChangeWorkingTreeNotification);
    }

    void makeRepository(RepositoryState state = RepositoryState::NoCommits, bool withCommit = true)
    {
        // The default arguments build the folder "repo" and a record for it; another state, or
        // NoCommits without a commit, goes through makeRepositoryRecord. The record must exist
        // before the manager is made from it.
        if (state == RepositoryState::NoCommits && withCommit) {
            folders.makeRepository(QStringLiteral("repo"));
            record = makeRecord(QStringLiteral("repo"));
        } else {
            record = makeRepositoryRecord(state);
        }
        manager = VLGitWorkingTreeManager::managerWithRepository(record);
    }

    VLGitWorkingTree& workingTree() const { return record->workingTree(); }

    // Runs an asynchronous command and waits for its handler and the main-queue work it queued.
    ErrorPtr waitFor(const std::function<void(VLGitWorkingTreeManager::CompletionHandler)>& command)
    {
        std::optional<ErrorPtr> result;
        // The handler may run on a worker thread, so it passes the error through the main queue.
        // The result is then written by the thread that polls it.
        command([&result](const ErrorPtr& error) { MainQueue::async([&result, error] { result = error; }); });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
        drainMainQueue();
        return result.value_or(nullptr);
    }

    // Null means success, which is why tests write ASSERT_FALSE(reload()).
    ErrorPtr reload(VLGitStatusOptions options = 0)
    {
        return waitFor([&](auto handler) { manager->reloadStatusWithOptions(options, std::move(handler)); });
    }

    // Returns a copy, or nothing when the model has no entry for the path. The copy does not
    // follow later reloads.
    std::optional<VLGitWorkingTreeEntry> entry(const QByteArray& path) const
    {
        return workingTree().workingTreeEntryForPath(path);
    }

    QByteArray git(const QStringList& arguments) const
    {
        return folders.git(arguments, QStringLiteral("repo"));
    }
    void write(const QString& relative, const QByteArray& contents) const
    {
        folders.writeFile(QStringLiteral("repo/") + relative, contents);
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitWorkingTreeManager> manager;
};
