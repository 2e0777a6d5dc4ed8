#include "MainQueuePump.h"
#include "ModalDialogFailure.h"
#include "ModelFixture.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitBranch.h"
#include "VLGitBranchManager.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLTransferRepositoryCommands.h"

#include "UserDefaults.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

namespace {

// The fetch, pull and push sheets on a window over "repo", a clone of a bare remote that
// "other", a second clone, pushes to meanwhile.
class TransferSheets : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        // Registered at start, as the application does.
        UserDefaults::standardUserDefaults().registerDefaults(
            {{QString::fromLatin1(VLUserDefaultsAlwaysPruneObsoleteRemoteBranchesKey), true}});
        remote = folders.makeBareRepository();
        folders.makeRepository(QStringLiteral("seed"));
        folders.git({"push", "-q", remoteURL(), "main"}, "seed");
        for (const char* name : {"repo", "other"}) {
            folders.git({"clone", "-q", remoteURL(), QString::fromLatin1(name)});
            folders.git({"config", "user.name", "T"}, QString::fromLatin1(name));
            folders.git({"config", "user.email", "t@example.com"}, QString::fromLatin1(name));
        }
        record = makeRecord("repo");
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return &window; }));
        window.resize(700, 500);
        window.show();
        settle();
    }

    void TearDown() override
    {
        VLGitActionController::setPresenter(nullptr);
        ModelFixture::TearDown();
    }

    QString remoteURL() const { return QUrl::fromLocalFile(remote).toString(); }
    std::shared_ptr<VLGitRepositoryController> controller() const
    {
        return VLGitRepositoryController::sharedControllerForRepository(record);
    }
    VLTransferRepositoryCommands& commands() const
    {
        return VLTransferRepositoryCommands::forController(*controller());
    }

    void settle()
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller()->undoController()->isLocked(); }, 30000));
        for (int i = 0; i < 2; ++i) {
            bool reloaded = false;
            controller()->reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                            [&](const ErrorPtr&) { reloaded = true; });
            ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }, 30000));
            drainMainQueue();
        }
    }

    QWidget* shownSheet()
    {
        QWidget* sheet = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != &window && top->isVisible() && top->windowModality() == Qt::WindowModal &&
                    top->findChild<QAbstractButton*>())
                    sheet = top;
            return sheet != nullptr;
        });
        return sheet;
    }

    static QPushButton* buttonTitled(QWidget* sheet, const QString& title)
    {
        for (QPushButton* button : sheet->findChildren<QPushButton*>())
            if (button->text() == title)
                return button;
        return nullptr;
    }

    void pushFromOther(const QString& file)
    {
        folders.writeFile("other/" + file, "theirs\n");
        folders.commitAll("other", "their " + file);
        folders.git({"push", "-q", "origin", "main"}, "other");
    }

    QString hashIn(const QString& folder, const QString& revision) const
    {
        return QString::fromLatin1(folders.git({"rev-parse", revision}, folder).trimmed());
    }
    QString remoteHead() const
    {
        return QString::fromLatin1(folders.git({"--git-dir", remote, "rev-parse", "main"}).trimmed());
    }

    QString remote;
    std::shared_ptr<VLGitRepository> record;
    QWidget window;
    ModalDialogFailure modalDialogFailure;
};

} // namespace

TEST_F(TransferSheets, fetchFromTheSheetMovesTheRemoteBranchAndAPullMergesIt)
{
    pushFromOther("a.txt");
    commands().fetchRemote();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("remotePopUp")->currentText(), "origin");
    EXPECT_TRUE(sheet->findChild<QCheckBox*>("pruneObsoleteRemoteBranchesCheckbox")->isChecked())
        << "pruning is on until the user turns it off";
    QTest::mouseClick(buttonTitled(sheet, "Fetch"), Qt::LeftButton);
    settle();
    const auto remoteBranch =
        record->remoteForName("origin")->remoteBranchForFullRefName("refs/remotes/origin/main");
    ASSERT_TRUE(remoteBranch);
    EXPECT_EQ(remoteBranch->commitHash(), hashIn("other", "HEAD"));

    commands().pullRemoteBranch();
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("pullSourcePopUp")->currentText(), "origin/main")
        << "what HEAD tracks";
    QTest::mouseClick(buttonTitled(sheet, "Pull"), Qt::LeftButton);
    settle();
    EXPECT_EQ(hashIn("repo", "HEAD"), hashIn("other", "HEAD"));
}

TEST_F(TransferSheets, pushHeadGoesToTheTrackedBranchAndARejectionIsShownWithItsReason)
{
    folders.writeFile("repo/mine.txt", "mine\n");
    folders.commitAll("repo", "mine");
    settle();
    commands().push();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("pushTargetPopUp")->currentText(), "origin/main");
    QTest::mouseClick(buttonTitled(sheet, "Push HEAD"), Qt::LeftButton);
    settle();
    EXPECT_EQ(remoteHead(), hashIn("repo", "HEAD"));

    folders.git({"pull", "-q", "--no-rebase"}, "other");
    pushFromOther("a.txt");
    folders.writeFile("repo/more.txt", "more\n");
    folders.commitAll("repo", "more");
    folders.git({"fetch", "-q"}, "repo");
    settle();
    ASSERT_TRUE(record->headBranch() && record->headBranch()->trackedRef()) << "main tracks origin/main";
    commands().quickPush();
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert) << "the error is shown on the window";
    QString shown;
    for (const QLabel* label : alert->findChildren<QLabel*>())
        shown += label->text() + u'\n';
    for (const QTextEdit* text : alert->findChildren<QTextEdit*>())
        shown += text->toPlainText() + u'\n';
    EXPECT_TRUE(shown.contains("branch “main”")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("refs/heads/main: non-fast-forward")) << shown.toStdString();
    EXPECT_EQ(remoteHead(), hashIn("other", "HEAD"));
}

TEST_F(TransferSheets, forcePushWithLeaseWarnsOnceAnotherClonePushedAndRefusesToOverwriteIt)
{
    const QString seen = remoteHead();
    ErrorPtr error;
    ASSERT_TRUE(VLGitBranchManager::managerWithRepository(record)->setLeaseCommitHash(
        seen, "refs/remotes/origin/main", "main", &error));
    folders.git({"commit", "-q", "--amend", "-m", "amended"}, "repo");
    pushFromOther("a.txt");
    const QString theirs = remoteHead();
    folders.git({"fetch", "-q"}, "repo");
    settle();

    commands().forcePushWithLeaseForRevision("main");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("destinationPopUp")->currentText(), "origin/main");
    auto* status = sheet->findChild<QLabel*>("statusLabel");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !status->text().isEmpty(); }, 30000));
    // Their commit is newer unless both were made within the same second.
    EXPECT_TRUE(status->text().contains("Carefully review that this is the revision you want to overwrite"))
        << status->text().toStdString();
    const QString overwritten =
        QString::fromLatin1(folders.git({"rev-list", "--count", "main..origin/main"}, "repo").trimmed());
    EXPECT_EQ(sheet->findChild<QLabel*>("behindCommitsLabel")->text(),
              overwritten + " commits will be overwritten on the remote branch.");
    QPushButton* forcePush = buttonTitled(sheet, "Force Push");
    ASSERT_TRUE(forcePush->isEnabled());
    QTest::mouseClick(forcePush, Qt::LeftButton);
    settle();
    EXPECT_EQ(remoteHead(), theirs) << "the lease was the commit seen before the rewrite";
}
