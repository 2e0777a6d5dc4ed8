/*
 * Builds a repository on disk, makes a record for it and loads its remotes, branches and tags, so
 * that a sidebar test starts with filled managers. makeSidebarRepository comes first, as the
 * reloads need the record it sets. A commit changes only the folder; the test calls reloadRecords
 * before it looks for the result.
 */
#pragma once

#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "SidebarRepository.h"
#include "VLGitBranchManager.h"
#include "VLGitRemoteManager.h"
#include "VLGitRepository.h"
#include "VLGitTagManager.h"

#include <atomic>

// The sidebar's test repository, its records read by the refs' and remotes' managers.
class SidebarRepositoryFixture : public ModelFixture {
protected:
    void makeSidebarRepository()
    {
        ::makeSidebarRepository(folders);
        record = makeRecord("repo");
        reloadRecords();
    }

    void commit(const QString& message)
    {
        // The message is also the file name: "one" writes repo/one.txt, so a new message gives the
        // commit a new file.
        folders.writeFile("repo/" + message + ".txt", message.toUtf8());
        folders.commitAll("repo", message);
    }

    // Reads remotes, branches and tags again, as a repository reload does.
    void reloadRecords()
    {
        waitFor([&](auto done) {
            VLGitRemoteManager::managerWithRepository(record)->reloadWithCompletionHandler(done);
        });
        waitFor([&](auto done) {
            VLGitBranchManager::managerWithRepository(record)->reloadWithCompletionHandler(done);
        });
        waitFor([&](auto done) {
            VLGitTagManager::managerWithRepository(record)->reloadWithCompletionHandler(done);
        });
    }

    std::shared_ptr<VLGitRepository> record;

private:
    template <typename Start> void waitFor(Start start)
    {
        std::atomic<bool> finished = false;
        // An error fails the test but still sets the flag, so the wait ends at once.
        start([&](const ErrorPtr& error) {
            EXPECT_FALSE(error) << (error ? error->debugDescription().toStdString() : std::string());
            finished = true;
        });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return finished.load(); }));
        drainMainQueue();
    }
};
