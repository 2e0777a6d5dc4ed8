/*
 * Builds a git repository with its record in the store and lets a test commit in it through the
 * controllers, as the application does. SetUp() installs a status reloader and an error recorder
 * that are static, and TearDown() takes both out again. Work ends asynchronously: the helpers
 * start it, pump the main queue until a callback or a recorded notification arrives, then reload
 * so that the record agrees with git. The finish notifications are counted before a commit starts,
 * and waitForCommit() waits for one more.
 */
#pragma once

#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitNotificationManager.h"
#include "VLGitRefsManagers.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "VLWorkingCopyRepositoryCommands.h"

#include <QFile>
#include <QWidget>
#include <optional>

// A repository with one commit, its record loaded, a window for the controller's sheets, and
// the errors the controller presents.
class CommitFixture : public ModelFixture {
protected:
    // Keeps the errors in place of showing them, so no sheet waits for an answer and a test can
    // check that nothing was presented.
    class RecordingPresenter : public VLGitActionErrorPresenter {
    public:
        using VLGitActionErrorPresenter::VLGitActionErrorPresenter;
        void presentGitError(const std::shared_ptr<VLGitRepository>&, const ErrorPtr& error) override
        {
            errors.append(error);
        }
        void presentError(const std::shared_ptr<VLGitRepository>&, const ErrorPtr& error) override { errors.append(error); }
        QList<ErrorPtr> errors;
    };

    void SetUp() override
    {
        ModelFixture::SetUp();
        // Reloads bring the refs, as the application's refs area has them do.
        VLGitRefsManagers::install();
        // Reloads read the working tree's status, as the application has them do.
        VLGitReloadRepositoryAction::setPartReloader(
            VLGitReloadRepositoryOption::WorkingTreeStatus,
            [](const std::shared_ptr<VLGitRepository>& repository,
               std::function<void(const ErrorPtr&)> completion) {
                const auto manager = VLGitWorkingTreeManager::managerWithRepository(repository);
                manager->reloadStatusWithOptions(repository->workingTree().options(),
                                                 [manager, completion = std::move(completion)](
                                                     const ErrorPtr& error) { completion(error); });
            });
        // Comes after the reloaders because makeRepository() ends in a full reload, which needs
        // them. The call is virtual and made after construction, so a derived fixture's
        // initialState() is the one used.
        makeRepository(initialState());
        window.resize(600, 400);
        window.show();
        presenter = std::make_shared<RecordingPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return &window; });
        VLGitActionController::setPresenter(presenter);
        notifications.record(VLGitRepositoryDidFinishCommitNotification);
    }
    void TearDown() override
    {
        // These two are static, not the fixture's own, and would outlast it; the presenter's
        // function also refers to this fixture's window.
        VLGitActionController::setPresenter(nullptr);
        VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::WorkingTreeStatus, nullptr);
        ModelFixture::TearDown();
    }
    // None: one commit on "main".
    virtual std::optional<RepositoryState> initialState() const { return std::nullopt; }
    // One commit on "main", or the state.
    void makeRepository(std::optional<RepositoryState> state = std::nullopt)
    {
        if (state) {
            repository = makeRepositoryRecord(*state);
        } else {
            folders.makeRepository();
            repository = makeRecord(QStringLiteral("repo"));
        }
        // Set after the default repository has its first commit, whose author therefore stays
        // another than the identity new commits get.
        git({QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("Velto Tester")});
        git({QStringLiteral("config"), QStringLiteral("user.email"), QStringLiteral("tester@example.com")});
        reloadAndWait();
    }
    std::shared_ptr<VLGitRepositoryController> controller() const
    {
        return VLGitRepositoryController::sharedControllerForRepository(repository);
    }
    VLWorkingCopyRepositoryCommands& commands() const
    {
        return VLWorkingCopyRepositoryCommands::forController(*controller());
    }
    QByteArray git(const QStringList& arguments) const
    {
        return folders.git(arguments, QStringLiteral("repo"));
    }
    QString gitText(const QStringList& arguments) const
    {
        return QString::fromUtf8(git(arguments)).trimmed();
    }
    QString head() const { return gitText({QStringLiteral("rev-parse"), QStringLiteral("HEAD")}); }
    QString headMessage() const
    {
        return gitText({QStringLiteral("log"), QStringLiteral("-1"), QStringLiteral("--encoding=UTF-8"),
                        QStringLiteral("--format=%B")});
    }
    void stageFile(const QString& name, const QByteArray& contents)
    {
        folders.writeFile(QStringLiteral("repo/") + name, contents);
        git({QStringLiteral("add"), QStringLiteral("--"), name});
    }
    void writeHook(const QString& name, const QByteArray& script) const
    {
        const QString path = folders.path(QStringLiteral("repo/.git/hooks/") + name);
        folders.writeFile(QStringLiteral("repo/.git/hooks/") + name, script);
        // Git passes over a hook that is not executable, so the owner's execute bit is added to
        // the permissions the file already has.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner);
    }
    // The reload's own error is ignored: the wait is only for its answer. A wait that runs out
    // fails the test but returns from this method alone, since ASSERT leaves only the function it
    // stands in.
    void reloadAndWait(qint64 options = VLGitReloadRepositoryOptionsAll)
    {
        bool reloaded = false;
        VLGitRepositoryController::sharedControllerForRepository(repository)
            ->reloadWithOptions(options, [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
        drainMainQueue();
    }
    // Commits through the controller and waits for the end and the reload after it; answers the
    // error the commit ended with.
    ErrorPtr commit(const QString& message, quint64 options = 0)
    {
        const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
        commands().commitWithMessage(message, options);
        return waitForCommit(before);
    }
    ErrorPtr waitForCommit(qsizetype before)
    {
        // EXPECT, as ASSERT cannot stand in a function that returns a value. With before at 2, the
        // third notification ends the wait.
        EXPECT_TRUE(pumpMainQueueUntil(
            [&] { return notifications.named(VLGitRepositoryDidFinishCommitNotification).size() > before; }));
        // The action controller's reload follows the commit.
        reloadAndWait();
        // Without an error under the key the value is a null ErrorPtr, so a null answer means the
        // commit was made.
        return notifications.named(VLGitRepositoryDidFinishCommitNotification)
            .last()
            .userInfo.value(QString::fromLatin1(VLGitNotificationErrorKey))
            .value<ErrorPtr>();
    }

    QWidget window;
    std::shared_ptr<RecordingPresenter> presenter;
    std::shared_ptr<VLGitRepository> repository;
};
