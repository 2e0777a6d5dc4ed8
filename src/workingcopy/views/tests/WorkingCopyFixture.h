#pragma once

#include "MainQueue.h"
#include "MainQueuePump.h"
#include "ModalDialogFailure.h"
#include "ModelFixture.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemotesManagers.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeManager.h"
#include "VLGitWorkingTreeWatcher.h"
#include "VLUndoController.h"
#include "VLWorkingCopyRepositoryCommands.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeViewSettings.h"
#include "VLWorkingTreeViewSettingsToGitStatusOptionsTransformer.h"

#include <QFileInfo>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>
#include <functional>
#include <optional>

// One repository made by git, its record and repository controller, with the status loaded the
// way the application loads it after each command, and a window for sheets and alerts.
class WorkingCopyFixture : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Reloads bring the refs, as the application's refs area has them do.
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        VLGitWorkingTreeWatcher::installWorkingTreeStatusReloader([] {
            return VLWorkingTreeViewSettingsToGitStatusOptionsTransformer::transformedValue(
                VLWorkingTreeViewSettings::currentViewSettings());
        });
        window.resize(900, 600);
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return &window; }));
    }

    void TearDown() override
    {
        workingCopy.reset();
        VLGitActionController::setPresenter(nullptr);
        VLGitReloadRepositoryAction::setPartReloader(VLGitReloadRepositoryOption::WorkingTreeStatus, nullptr);
        ModelFixture::TearDown();
    }

    void makeRepository(bool withCommit = true)
    {
        folders.makeRepository(QStringLiteral("repo"), withCommit);
        record = makeRecord(QStringLiteral("repo"));
    }

    std::shared_ptr<VLGitRepositoryController> controller() const
    {
        return VLGitRepositoryController::sharedControllerForRepository(record);
    }
    VLWorkingCopyRepositoryCommands& commands() const
    {
        return VLWorkingCopyRepositoryCommands::forController(*controller());
    }
    VLUndoController& undoController() const { return *controller()->undoController(); }

    void reload(VLGitStatusOptions options = 0)
    {
        std::optional<ErrorPtr> result;
        VLGitWorkingTreeManager::managerWithRepository(record)->reloadStatusWithOptions(
            options,
            [&result](const ErrorPtr& error) { MainQueue::async([&result, error] { result = error; }); });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
        drainMainQueue();
        ASSERT_FALSE(*result);
    }

    VLGitWorkingTreeEntry entry(const QByteArray& path) const
    {
        const auto found = record->workingTree().workingTreeEntryForPath(path);
        EXPECT_TRUE(found) << path.constData();
        return found.value_or(VLGitWorkingTreeEntry());
    }

    QByteArray git(const QStringList& arguments) const
    {
        return folders.git(arguments, QStringLiteral("repo"));
    }
    QByteArray index() const
    {
        return git({QStringLiteral("ls-files"), QStringLiteral("-s"), QStringLiteral("-z")});
    }
    QByteArray stagedNames() const
    {
        return git({QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only"),
                    QStringLiteral("-z")});
    }
    void write(const QString& relative, const QByteArray& contents) const
    {
        folders.writeFile(QStringLiteral("repo/") + relative, contents);
    }
    // A new repository whose committed folder ui/ (a.c, b.c) `git mv` has staged as widgets/.
    void makeRepositoryWithAMovedFolder()
    {
        makeRepository();
        write(QStringLiteral("ui/a.c"), "a\n");
        write(QStringLiteral("ui/b.c"), "b\n");
        git({QStringLiteral("add"), QStringLiteral(".")});
        git({QStringLiteral("commit"), QStringLiteral("-q"), QStringLiteral("-m"), QStringLiteral("ui")});
        git({QStringLiteral("mv"), QStringLiteral("ui"), QStringLiteral("widgets")});
    }
    // A plain file where the object folder of the blob of `path` belongs: git cannot write that
    // blob, as a full or read-only disk would refuse it. Every object goes into a pack first, so
    // that no object the repository needs is put out of the way (HEAD's commit, whose name changes
    // each second, falls into that folder once in 256).
    void blockObjectFolderOf(const QString& path) const
    {
        const QByteArray folder = git({QStringLiteral("hash-object"), path}).left(2);
        git({QStringLiteral("repack"), QStringLiteral("-a"), QStringLiteral("-d"), QStringLiteral("-q")});
        ASSERT_FALSE(QFileInfo::exists(folders.path(QStringLiteral("repo/.git/objects/") + QString::fromLatin1(folder))));
        write(QStringLiteral(".git/objects/") + QString::fromLatin1(folder), "in the way\n");
    }
    // Until the condition holds and the command that brought it about has released the undo lock:
    // a command (an undo's restore too) holds it past its write, and Undo and Redo asked for
    // meanwhile are not offered.
    bool settlesWith(const std::function<bool()>& condition)
    {
        const bool settled = pumpMainQueueUntil([&] { return condition() && !undoController().isLocked(); });
        drainMainQueue();
        return settled;
    }
    bool indexBecomes(const QByteArray& expected)
    {
        const bool became = settlesWith([&] { return index() == expected; });
        EXPECT_EQ(index(), expected);
        return became;
    }

    // The record's working-copy view, alone in the window.
    void showWorkingCopyInWindow()
    {
        workingCopy = std::make_unique<VLWorkingCopyViewController>();
        workingCopy->setRepository(record);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(workingCopy->view());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        drainMainQueue();
    }

    QWidget window;
    std::shared_ptr<VLGitRepository> record;
    std::unique_ptr<VLWorkingCopyViewController> workingCopy;
    ModalDialogFailure modalDialogFailure;
};
