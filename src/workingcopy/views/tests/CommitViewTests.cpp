#include "CommitFixture.h"

#include "VLCommitMessageDraft.h"
#include "VLGitComposeCommitController.h"
#include "VLGitUser.h"
#include "VLGitUserProfileManager.h"
#include "VLUndoController.h"
#include "VLWorkingCopyCommitViewController.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

class CommitViewTest : public CommitFixture {
protected:
    void SetUp() override
    {
        CommitFixture::SetUp();
        stageFile(QStringLiteral("new.txt"), "new\n");
        reloadAndWait();
        viewController = std::make_unique<VLWorkingCopyCommitViewController>(repository);
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(viewController->view());
        // Added to a window already on screen, the view shows itself only on a later turn.
        viewController->view()->show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        viewController->composeCommitController().waitUntilLoaded();
        subject = window.findChild<QLineEdit*>(QStringLiteral("commitSubjectTextField"));
        counter = window.findChild<QLabel*>(QStringLiteral("subjectCharacterCountLabel"));
        commitButton = window.findChild<QPushButton*>(QStringLiteral("commitButton"));
        ASSERT_TRUE(subject && counter && commitButton);
    }
    void TearDown() override
    {
        viewController.reset();
        CommitFixture::TearDown();
    }

    std::unique_ptr<VLWorkingCopyCommitViewController> viewController;
    QLineEdit* subject = nullptr;
    QLabel* counter = nullptr;
    QPushButton* commitButton = nullptr;
};

TEST_F(CommitViewTest, typingCountsDownCtrlReturnCommitsAndUndoBringsTheMessageBack)
{
    const QString parent = head();
    EXPECT_EQ(counter->text(), "50");
    EXPECT_FALSE(commitButton->isEnabled()) << "no message yet";
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Add new.txt"));
    EXPECT_EQ(counter->text(), "39");
    EXPECT_TRUE(commitButton->isEnabled());

    const auto before = notifications.named(VLGitRepositoryDidFinishCommitNotification).size();
    QTest::keyClick(subject, Qt::Key_Return, Qt::ControlModifier);
    ASSERT_FALSE(waitForCommit(before));
    EXPECT_EQ(headMessage(), "Add new.txt");
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return subject->text().isEmpty() && !viewController->isViewLocked(); }));
    EXPECT_EQ(counter->text(), "50");

    controller()->undoController()->undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return head() == parent; }));
    reloadAndWait();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return subject->text() == QLatin1String("Add new.txt"); }))
        << subject->text().toStdString();
}

TEST_F(CommitViewTest, altOutsideTheFieldsTurnsCommitIntoAmend)
{
    commitButton->setFocus();
    EXPECT_EQ(commitButton->text(), "Commit");
    QTest::keyPress(commitButton, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(commitButton->text(), "Amend");
    EXPECT_TRUE(viewController->composeCommitController().amends());
    EXPECT_EQ(subject->text(), "Initial commit") << "amending shows HEAD's message";
    QTest::keyRelease(commitButton, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(commitButton->text(), "Commit");
    EXPECT_FALSE(viewController->composeCommitController().amends());
    EXPECT_TRUE(subject->text().isEmpty());

    // In the subject field Alt is typing, not a command.
    subject->setFocus();
    QTest::keyPress(subject, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(commitButton->text(), "Commit");
    QTest::keyRelease(subject, Qt::Key_Alt, Qt::NoModifier);
}

TEST_F(CommitViewTest, stageAllStagesEverythingAndReadsUnstageAllWithAltOrWhenNothingIsLeftToStage)
{
    auto* stageButton = window.findChild<QPushButton*>(QStringLiteral("stageAllButton"));
    ASSERT_TRUE(stageButton);
    folders.writeFile(QStringLiteral("repo/other.txt"), "other\n");
    reloadAndWait();
    drainMainQueue();
    EXPECT_EQ(stageButton->text(), "Stage All");
    EXPECT_TRUE(stageButton->isEnabled());

    commitButton->setFocus();
    QTest::keyPress(commitButton, Qt::Key_Alt, Qt::AltModifier);
    EXPECT_EQ(stageButton->text(), "Unstage All") << "something is staged";
    QTest::keyRelease(commitButton, Qt::Key_Alt, Qt::NoModifier);
    EXPECT_EQ(stageButton->text(), "Stage All");

    const auto staged = [this] {
        return gitText({QStringLiteral("diff"), QStringLiteral("--cached"), QStringLiteral("--name-only")});
    };
    QTest::mouseClick(stageButton, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stageButton->text() == QLatin1String("Unstage All"); }))
        << "nothing left to stage";
    EXPECT_EQ(staged(), "new.txt\nother.txt");

    QTest::mouseClick(stageButton, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return stageButton->text() == QLatin1String("Stage All"); }));
    EXPECT_EQ(staged(), "");
    drainMainQueue();
    EXPECT_TRUE(stageButton->isEnabled());
}

TEST_F(CommitViewTest, ctrlReturnWithNothingToCommitOnlyBeeps)
{
    git({QStringLiteral("reset"), QStringLiteral("-q")});
    reloadAndWait();
    subject->setFocus();
    QTest::keyClicks(subject, QStringLiteral("Nothing staged"));
    EXPECT_FALSE(commitButton->isEnabled());
    const QString before = head();
    QTest::keyClick(subject, Qt::Key_Return, Qt::ControlModifier);
    drainMainQueue();
    EXPECT_EQ(head(), before);
    EXPECT_TRUE(notifications.named(VLGitRepositoryDidFinishCommitNotification).isEmpty());
}

} // namespace

TEST_F(CommitViewTest, theIdentityMenuListsTheProfilesAndChoosingOneIsTheRepositorysIdentityUntilUndone)
{
    bool created = false;
    VLGitUserProfileManager::sharedManager().createGitUserProfile(
        {QStringLiteral("Navy"), QStringLiteral("Grace Hopper"), QStringLiteral("grace@example.com"),
         QString()},
        [&](const ErrorPtr& error) {
            EXPECT_FALSE(error);
            created = true;
        });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return created; }));
    drainMainQueue();
    auto* button = window.findChild<QToolButton*>(QStringLiteral("userProfileButton"));
    ASSERT_TRUE(button && button->menu());
    const auto menuItem = [&](const QString& prefix) -> QAction* {
        button->menu()->aboutToShow();
        for (QAction* action : button->menu()->actions())
            if (action->text().startsWith(prefix))
                return action;
        return nullptr;
    };
    const QString title = QStringLiteral("Navy: Grace Hopper <grace@example.com> (No GPG Key)");
    QAction* profile = menuItem(title);
    ASSERT_TRUE(profile);
    EXPECT_FALSE(profile->isChecked());
    ASSERT_TRUE(menuItem(QStringLiteral("Manage User Profiles…"))->isEnabled());
    const QString before =
        QString::fromUtf8(
            folders.git({QStringLiteral("config"), QStringLiteral("user.name")}, QStringLiteral("repo")))
            .trimmed();

    profile->trigger();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return repository->user()->name() == QLatin1String("Grace Hopper"); }));
    EXPECT_EQ(folders
                  .git({QStringLiteral("config"), QStringLiteral("--local"), QStringLiteral("user.email")},
                       QStringLiteral("repo"))
                  .trimmed(),
              "grace@example.com");
    EXPECT_TRUE(menuItem(title)->isChecked());

    controller()->undoController()->undo();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return repository->user()->name() != QLatin1String("Grace Hopper"); }));
    EXPECT_EQ(repository->user()->name(), before);
    EXPECT_FALSE(menuItem(title)->isChecked());
}
