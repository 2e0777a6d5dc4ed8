/*
 * Tests the base that an area's commands are built on: which object a controller hands out, what
 * becomes of the undo step and the continuation when an action succeeds or fails, and what a late
 * handler finds. NameCommands wraps a real Git action whose outcome arrives on the main queue, so
 * the tests pump that queue until a flag or a recorded error shows up. The fixture makes one
 * repository with its record and installs a RecordingPresenter, so errors end up in a list instead
 * of a dialogue.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "RecordingPresenter.h"
#include "VLDialogueViewController.h"
#include "VLGitActionPresenting.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "VLGitSetRepositoryUserAction.h"
#include "VLRepositoryCommands.h"
#include "VLUndoController.h"

#include <QFile>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

// An area's commands as the areas write them: an undoable command over a real action.
class NameCommands : public VLRepositoryCommands<NameCommands> {
public:
    using VLRepositoryCommands::lockCommands;
    using VLRepositoryCommands::VLRepositoryCommands;

    // The undo step is registered before the action is performed, so a failing action has to take
    // it out again. Handing the step to the action is what makes that possible.
    void setUserName(const QString& name, std::function<void()> onSucceeded)
    {
        auto action = std::make_shared<VLGitSetRepositoryUserAction>(repository());
        action->setUserName(name);
        // The block gets the commands as an argument rather than capturing this, and notes their
        // address so that a test can compare it.
        action->setUndoAction(registerUndo([](NameCommands& commands) { commands.undoneOn = &commands; }));
        // The menu title is built from this name: "Set Name" shows as "Undo Set Name".
        setUndoActionName(QStringLiteral("Set Name"));
        performUndoableAction(action, std::move(onSucceeded));
    }
    // The flag is set inside the factory, so it tells whether showSheet went as far as building
    // the view controller.
    void showNameSheet(bool* made)
    {
        showSheet(
            [made] {
                *made = true;
                return std::make_unique<VLDialogueViewController>();
            },
            [](NameCommands&, VLDialogueViewController&) {});
    }
    std::weak_ptr<VLGitRepositoryController> weakly() const { return weakController(); }

    // Stays null until the undo block has run.
    NameCommands* undoneOn = nullptr;
};

// A second area without commands, there to show that two areas on one controller get separate
// objects.
class OtherCommands : public VLRepositoryCommands<OtherCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;
};

class RepositoryCommandsTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        path = folders.makeRepository();
        repository = makeRecord(QStringLiteral("repo"));
        VLGitActionController::setPresenter(presenter);
    }
    void TearDown() override
    {
        // The presenter is set on the class, not on one controller, so it would otherwise stay in
        // place for the tests that follow.
        VLGitActionController::setPresenter(nullptr);
        ModelFixture::TearDown();
    }
    std::shared_ptr<VLGitRepositoryController> controller() const
    {
        return VLGitRepositoryController::sharedControllerForRepository(repository);
    }
    // The reference outlives the temporary shared pointer, so it is valid only while something
    // else keeps the shared controller alive.
    NameCommands& commands() const { return NameCommands::forController(*controller()); }

    QString path;
    std::shared_ptr<VLGitRepository> repository;
    const std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
};

} // namespace

TEST_F(RepositoryCommandsTest, eachControllerMakesOneObjectOfEachAreasCommands)
{
    EXPECT_EQ(&commands(), &NameCommands::forRepository(repository));
    EXPECT_EQ(&commands().controller(), controller().get());
    // The two classes are unrelated types, so their addresses are compared as void pointers.
    EXPECT_NE(static_cast<void*>(&commands()),
              static_cast<void*>(&OtherCommands::forController(*controller())));
    // This makes a new controller at each call, which must therefore get commands of its own.
    const auto another = VLGitRepositoryController::actionControllerWithRepository(repository);
    EXPECT_NE(&NameCommands::forController(*another), &commands());
    EXPECT_EQ(&NameCommands::forController(*another).controller(), another.get());
}

TEST_F(RepositoryCommandsTest, aCommandThatSucceedsContinuesAndItsUndoRunsOnTheSameCommands)
{
    bool succeeded = false;
    commands().setUserName(QStringLiteral("Ada"), [&] { succeeded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return succeeded; }));
    // Pumping stops as soon as the flag is set; what is still queued runs here, before the undo
    // state is looked at.
    drainMainQueue();
    VLUndoController* undo = controller()->undoController();
    ASSERT_TRUE(undo->canUndo());
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Set Name");
    undo->undo();
    // Checked without pumping, as the undo block runs inside undo().
    EXPECT_EQ(commands().undoneOn, &commands());
    EXPECT_TRUE(presenter->errors.isEmpty());
}

TEST_F(RepositoryCommandsTest, aCommandThatFailsLosesItsUndoStepPresentsItsErrorAndDoesNotContinue)
{
    // Git refuses to write a configuration that another writer holds locked.
    QFile lock(path + QStringLiteral("/.git/config.lock"));
    // Opening for writing creates the file, and its mere existence is the lock, so it can be
    // closed at once.
    ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
    lock.close();
    VLUndoController* undo = controller()->undoController();
    // Compared after the failure, so the test does not depend on what the title says when there is
    // nothing to undo.
    const QString undoTitle = undo->undoMenuItemTitle();
    bool succeeded = false;
    commands().setUserName(QStringLiteral("Ada"), [&] { succeeded = true; });
    // Its own error: a reload that an earlier test left running may fail on a folder gone by now.
    const auto isLockRefusal = [](const ErrorPtr& error) {
        return error->userInfo()
            .value(QString::fromLatin1(VLGitErrorMessageErrorKey))
            .toString()
            .contains(QStringLiteral("could not lock config file"));
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return std::ranges::any_of(presenter->errors, isLockRefusal); }));
    drainMainQueue();
    EXPECT_FALSE(succeeded);
    EXPECT_EQ(undo->undoMenuItemTitle(), undoTitle) << "the failed command left no step";
    ASSERT_TRUE(lock.remove());
}

TEST_F(RepositoryCommandsTest, aSheetIsNotEvenMadeWithoutTheRepositoryWindow)
{
    bool made = false;
    commands().showNameSheet(&made);
    EXPECT_FALSE(made);
    EXPECT_EQ(controller()->dialogueWindowController(), nullptr);
}

TEST_F(RepositoryCommandsTest, aHandlerThatRunsLaterFindsNoCommandsOnceTheirControllerIsGone)
{
    // A controller of the test's own, since the shared one has other owners and would not go away
    // with a reset.
    auto own = VLGitRepositoryController::actionControllerWithRepository(repository);
    NameCommands& ownCommands = NameCommands::forController(*own);
    const auto weak = ownCommands.weakly();
    auto locked = NameCommands::lockCommands(weak);
    EXPECT_EQ(locked.get(), &ownCommands);
    // From here the locked commands are the last to hold the controller; once they are released
    // too, the weak pointer finds nothing.
    own.reset();
    EXPECT_TRUE(NameCommands::lockCommands(weak)) << "the locked commands keep their controller";
    locked.reset();
    EXPECT_FALSE(NameCommands::lockCommands(weak));
}
