#include "MainQueuePump.h"
#include "RepositoryWindowFixture.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLRemotesInitializer.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLUndoController.h"
#include "VLWorkingTreeInitializer.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QUrl>

namespace {

// Repository ▸ Remotes of a real window over a real repository, its sheets typed into and the
// outcome checked with git.
class RemoteCommandsView : public RepositoryWindowFixture {
protected:
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        VLGitRefsManagers::install();
        static const bool installed = [] {
            VLWorkingTreeInitializer::install();
            VLRemotesInitializer::install();
            return true;
        }();
        (void)installed;
        presentErrorsOnWindow();
        remotePath = folders.makeBareRepository();
        folders.makeRepository();
        folders.git({"remote", "add", "origin", remotePath}, "repo");
        folders.git({"push", "-q", "origin", "main"}, "repo");
        record = makeRecord("repo");
        showWindow();
        settle();
    }

    VLGitRepositoryController& controller() const
    {
        return *VLGitRepositoryController::sharedControllerForRepository(record);
    }
    VLUndoController& undoController() const { return *controller().undoController(); }

    // Until the running action and the reloads after it have ended.
    void settle()
    {
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
        for (int i = 0; i < 2; ++i) {
            bool reloaded = false;
            controller().reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                           [&](const ErrorPtr&) { reloaded = true; });
            ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
            drainMainQueue();
        }
    }

    QMenu* remotesMenu() const
    {
        QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("remotesMenu"));
        EXPECT_TRUE(menu);
        Q_EMIT menu->aboutToShow();
        return menu;
    }
    QStringList titles(QMenu* menu) const
    {
        QStringList titles;
        for (QAction* item : menu->actions())
            titles.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        return titles;
    }
    void trigger(QMenu* menu, const QString& title)
    {
        for (QAction* item : menu->actions())
            if (item->text() == title) {
                ASSERT_TRUE(item->isEnabled()) << title.toStdString();
                item->trigger();
                drainMainQueue();
                return;
            }
        FAIL() << title.toStdString();
    }
    QMenu* remoteMenu(const QString& name) const
    {
        return remotesMenu()->findChild<QMenu*>(QStringLiteral("remoteMenu:") + name);
    }

    QWidget* shownSheet()
    {
        QWidget* sheet = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top != window->window() && top->isVisible() && top->windowModality() == Qt::WindowModal &&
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
    static bool showsText(QWidget* sheet, const QString& text)
    {
        for (QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisible() && label->text().contains(text))
                return true;
        return false;
    }
    QString config(const QString& key) const
    {
        return QString::fromUtf8(folders.git({"config", "--get-all", key}, "repo")).trimmed();
    }
    bool hasConfig(const QString& key) const { return folders.gitStatus({"config", key}, "repo") == 0; }

    QString remotePath;
};

} // namespace

TEST_F(RemoteCommandsView, theRemotesMenuListsEachRemoteWithItsCommandsAndTheAddItems)
{
    folders.git({"remote", "add", "backup", remotePath}, "repo");
    settle();
    EXPECT_EQ(titles(remotesMenu()),
              QStringList({"backup", "origin", "-", "Add Remote…", "Add SVN Remote…"}));
    EXPECT_EQ(titles(remoteMenu("origin")),
              QStringList({"Edit Fetch URL…", "Edit Push URL…", "-", "Delete “origin”…"}));
}

// Validation first ("Validating…"), then the sheet submits itself, the remote is added and fetched;
// undo deletes it, redo adds it again.
TEST_F(RemoteCommandsView, addRemoteValidatesAddsFetchesAndUndoes)
{
    trigger(remotesMenu(), "Add Remote…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QPushButton* add = buttonTitled(sheet, "Add Remote");
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->isEnabled()) << "nothing typed yet";
    auto* name = sheet->findChild<QLineEdit*>("remoteNameField");
    auto* url = sheet->findChild<QLineEdit*>("remoteURLField");
    QTest::keyClicks(url, "not a url");
    EXPECT_TRUE(showsText(sheet, "Invalid remote URL"));
    url->clear();
    QTest::keyClicks(url, remotePath);
    QTest::keyClicks(name, "origin");
    EXPECT_TRUE(showsText(sheet, "Remote already exists"));
    EXPECT_FALSE(add->isEnabled());
    name->clear();
    QTest::keyClicks(name, "-bad");
    EXPECT_FALSE(add->isEnabled()) << "git would later read it as an option";
    name->clear();
    QTest::keyClicks(name, "upstream");
    ASSERT_TRUE(add->isEnabled());
    EXPECT_EQ(sheet->findChild<QComboBox*>("serviceAccountsPopUpButton")->currentText(), "Anonymous");

    QTest::mouseClick(add, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet->isVisible(); })) << "submits itself once validated";
    settle();
    EXPECT_EQ(config("remote.upstream.url"), remotePath);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.gitStatus({"rev-parse", "--verify", "-q", "refs/remotes/upstream/main"}, "repo") == 0;
    })) << "fetched at once";
    settle();
    ASSERT_TRUE(record->remoteForName("upstream"));
    EXPECT_EQ(record->remoteForName("upstream")->allRemoteBranchNames(), QStringList{"upstream/main"});
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Add Remote");

    undoController().undo();
    settle();
    EXPECT_FALSE(hasConfig("remote.upstream.url"));
    EXPECT_FALSE(record->remoteForName("upstream"));
    undoController().redo();
    settle();
    EXPECT_EQ(config("remote.upstream.url"), remotePath);
}

// A URL that cannot be reached keeps the sheet open with git's reason; nothing is added.
TEST_F(RemoteCommandsView, aFailedValidationKeepsTheSheetWithTheReason)
{
    trigger(remotesMenu(), "Add Remote…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteNameField"), "nowhere");
    QTest::keyClicks(sheet->findChild<QLineEdit*>("remoteURLField"), folders.path("missing.git"));
    QTest::mouseClick(buttonTitled(sheet, "Add Remote"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return buttonTitled(sheet, "Add Remote")->isEnabled(); }));
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_FALSE(hasConfig("remote.nowhere.url"));
    QTest::mouseClick(buttonTitled(sheet, "Cancel"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet->isVisible(); }));
    EXPECT_FALSE(undoController().canUndo());
}

// The snapshot taken before the deletion brings back URLs, refspecs, flags and the push side's
// proxy, and the restored remote is fetched again.
TEST_F(RemoteCommandsView, deleteAndUndoRestoresTheRemoteWithItsConnectionAndFetchesIt)
{
    folders.git({"config", "--add", "remote.origin.fetch", "+refs/tags/*:refs/tags/*"}, "repo");
    folders.git({"config", "remote.origin.pushurl", "https://example.com/app.git"}, "repo");
    folders.git({"config", "remote.origin.pushProxy", "http://proxy:3128"}, "repo");
    folders.git({"config", "remote.origin.skipFetchAll", "true"}, "repo");
    folders.git({"fetch", "-q", "origin"}, "repo");
    settle();

    trigger(remoteMenu("origin"), "Delete “origin”…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(buttonTitled(sheet, "Delete Remote"), Qt::LeftButton);
    settle();
    EXPECT_FALSE(hasConfig("remote.origin.url"));
    EXPECT_FALSE(record->remoteForName("origin"));
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Delete Remotes");

    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.url"), remotePath);
    EXPECT_EQ(config("remote.origin.fetch"), "+refs/heads/*:refs/remotes/origin/*\n+refs/tags/*:refs/tags/*");
    EXPECT_EQ(config("remote.origin.pushurl"), "https://example.com/app.git");
    EXPECT_EQ(config("remote.origin.pushProxy"), "http://proxy:3128");
    EXPECT_EQ(config("remote.origin.skipFetchAll"), "true");
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.gitStatus({"rev-parse", "--verify", "-q", "refs/remotes/origin/main"}, "repo") == 0;
    }));
    undoController().redo();
    settle();
    EXPECT_FALSE(hasConfig("remote.origin.url"));
}

// The sheet starts with the stored URL; the edit keeps the remote's proxy, and undo stores the
// old connection back.
TEST_F(RemoteCommandsView, editFetchURLKeepsTheProxyAndUndoStoresTheOldURL)
{
    const QString other = folders.makeBareRepository("other.git");
    trigger(remoteMenu("origin"), "Edit Fetch URL…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* url = sheet->findChild<QLineEdit*>("remoteURLField");
    EXPECT_EQ(url->text(), remotePath);
    url->clear();
    QTest::keyClicks(url, other);
    QTest::mouseClick(buttonTitled(sheet, "Change"), Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet->isVisible(); }));
    settle();
    EXPECT_EQ(config("remote.origin.url"), other);
    EXPECT_EQ(undoController().undoMenuItemTitle(), "Undo Edit Fetch URL");
    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.url"), remotePath);

    // Over http the stored proxy goes with the connection into the edited URL and back on undo.
    folders.git({"config", "remote.origin.url", "https://example.com/a.git"}, "repo");
    folders.git({"config", "remote.origin.proxy", "http://proxy:3128"}, "repo");
    settle();
    const VLGitRemoteInfo info = VLGitRemoteInfo::remoteInfoWithRemote(*record->remoteForName("origin"));
    auto edited = VLGitRemoteConnection::remoteConnectionWithRemoteURL("https://example.com/b.git");
    edited->httpProxyURL = info.downstreamRemoteConnection->httpProxyURL;
    VLRemotesRepositoryCommands::forRepository(record).setRemoteConnection(
        edited, info, VLGitRemoteConnectionType::Downstream);
    settle();
    EXPECT_EQ(config("remote.origin.url"), "https://example.com/b.git");
    EXPECT_EQ(config("remote.origin.proxy"), "http://proxy:3128");
    folders.git({"config", "--unset", "remote.origin.proxy"}, "repo");
    undoController().undo();
    settle();
    EXPECT_EQ(config("remote.origin.url"), "https://example.com/a.git");
    EXPECT_EQ(config("remote.origin.proxy"), "http://proxy:3128") << "undo restores URL and proxy";
}
