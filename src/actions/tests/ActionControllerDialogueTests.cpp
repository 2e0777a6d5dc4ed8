/*
 * Checks that the action controller keeps a dialogue alive from retainDialogue until
 * releaseDialogue is called with its raw pointer.
 */
#include "ActionsTestSupport.h"
#include "VLGitActionController.h"

#include <QPointer>

TEST_F(ActionsFixture, aRetainedDialogueLivesUntilItIsReleased)
{
    folders.makeRepository();
    const auto controller =
        VLGitActionController::sharedControllerForRepository(makeRecord(QStringLiteral("repo")));
    auto first = std::make_shared<QObject>();
    auto second = std::make_shared<QObject>();
    // A QPointer turns null when its object is destroyed, so it watches the lifetime without
    // prolonging it.
    const QPointer<QObject> firstAlive = first.get();
    const QPointer<QObject> secondAlive = second.get();
    // The moves give up the test's own references; from here the controller's hold alone keeps the
    // dialogues alive.
    controller->retainDialogue(std::move(first));
    controller->retainDialogue(std::move(second));
    EXPECT_EQ(controller->numberOfActiveDialogues(), 2u);
    EXPECT_TRUE(firstAlive && secondAlive) << "the controller holds them";

    controller->releaseDialogue(firstAlive.data());
    EXPECT_FALSE(firstAlive);
    EXPECT_TRUE(secondAlive) << "only the released one goes";
    controller->releaseDialogue(secondAlive.data());
    EXPECT_FALSE(secondAlive);
    EXPECT_EQ(controller->numberOfActiveDialogues(), 0u);
}
