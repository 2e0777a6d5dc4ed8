#pragma once

#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleManager.h"

#include <QUrl>
#include <atomic>

// A superproject record over a repository made by git, and a bare "library.git" of two commits to
// add as a submodule over file://, which git allows here only because the test's own global
// configuration says so.
class SubmodulesFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        folders.git({"config", "--global", "protocol.file.allow", "always"});
        notifications.record(VLGitRepositoryDidUpdateSubmodulesNotification);
        folders.makeRepository("library");
        folders.writeFile("library/second.txt", "2\n");
        folders.commitAll("library", "Second");
        folders.git({"clone", "-q", "--bare", folders.path("library"), folders.path("library.git")});
        libraryURL = QUrl::fromLocalFile(folders.path("library.git")).toString();
        folders.makeRepository("repo");
        record = makeRecord("repo");
        manager = VLGitSubmoduleManager::managerWithRepository(record);
    }

    template <class Start> void wait(Start start)
    {
        std::atomic<bool> done = false;
        start([&] { done = true; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        drainMainQueue();
    }

    // The changeset the reload posted; none when it posted nothing.
    std::optional<VLUpdateChangeset> reload(ErrorPtr* error = nullptr)
    {
        notifications.clear();
        wait([&](auto finished) {
            manager->reloadWithCompletionHandler(
                [&, finished](const std::optional<VLUpdateChangeset>&, const ErrorPtr& reloadError) {
                    if (error)
                        *error = reloadError;
                    else
                        EXPECT_FALSE(reloadError) << reloadError->debugDescription().toStdString();
                    finished();
                });
        });
        const auto posted = notifications.named(VLGitRepositoryDidUpdateSubmodulesNotification);
        return posted.isEmpty() ? std::nullopt : posted.last().changeset;
    }

    ErrorPtr add(const QString& path, qint64 options = 0)
    {
        ErrorPtr error;
        wait([&](auto finished) {
            manager->addSubmoduleWithGitRemoteConnection(
                VLGitRemoteConnection::remoteConnectionWithRemoteURL(libraryURL), path, options, nullptr,
                [&, finished](const ErrorPtr& e) {
                    error = e;
                    finished();
                });
        });
        return error;
    }

    // The main context's record of the submodule, after the reload's merge.
    std::shared_ptr<VLGitSubmodule> submodule(const QString& name)
    {
        drainMainQueue();
        const auto main = mainRecord(record->objectID());
        return main ? main->submoduleForName(name) : nullptr;
    }

    QString libraryURL;
    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitSubmoduleManager> manager;
};
