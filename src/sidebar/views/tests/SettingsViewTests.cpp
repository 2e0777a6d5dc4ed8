#include "KDViewController.h"
#include "PaintedTextRecorder.h"
#include "SidebarWindowFixture.h"
#include "TemporaryGPGHome.h"
#include "VLContentViewControllerFactory.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyManager.h"
#include "VLGitRemote.h"
#include "VLGitRepositoryController.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleManager.h"
#include "VLGitSubmoduleViewHelpers.h"
#include "VLGitUserProfileManager.h"
#include "VLIdentityInitializer.h"
#include "VLOpenFileController.h"
#include "VLRemoteViewController.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLRepositorySettingsViewController.h"
#include "VLRepositorySidebarItemLoader.h"
#include "VLSettingsCellView.h"
#include "VLSettingsCheckboxValueCellView.h"
#include "VLSettingsMultiValueCellView.h"
#include "VLSettingsTableView.h"
#include "VLSettingsTabsView.h"
#include "VLSingleLineText.h"
#include "VLSubmoduleDetailViewController.h"
#include "VLSubmoduleViewController.h"
#include "VLUndoController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHelpEvent>
#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSplitter>
#include <QStandardItemModel>
#include <QStandardPaths>
#include <QTest>
#include <QThread>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <functional>

namespace {

// A repository window whose settings pages the tests open from the sidebar.
class SettingsView : public SidebarWindowFixture {
protected:
    // The rows of the page shown: "title: value [buttons]", a checkbox as "[x]" or "[ ]", a pop-up
    // as its chosen entry in "‹›", a greyed value marked "(disabled)".
    static QStringList settingsRows(const VLSettingsTableView& table)
    {
        QStringList rows;
        for (QWidget* row : table.rowViews()) {
            const auto* title = row->findChild<QLabel*>(QStringLiteral("title"));
            QString text = title ? title->text() : QString();
            QString value;
            bool enabled = true;
            if (const auto* label = row->findChild<QLabel*>(QStringLiteral("value"))) {
                value = label->text();
                enabled = label->isEnabled();
            } else if (const auto* checkbox = row->findChild<QCheckBox*>(QStringLiteral("checkbox"))) {
                value = (checkbox->isChecked() ? "[x] " : "[ ] ") + checkbox->text();
                enabled = checkbox->isEnabled();
            } else if (const auto* popUp = row->findChild<QComboBox*>(QStringLiteral("popUpButton"))) {
                value = "‹" + popUp->currentText() + "›";
                enabled = popUp->isEnabled();
            }
            if (!value.isEmpty() || row->findChild<QLabel*>(QStringLiteral("value")))
                text += (text.isEmpty() ? QString() : QStringLiteral(": ")) + value;
            QStringList buttons;
            if (const auto* control = row->findChild<QWidget*>(QStringLiteral("actionButtonsControl")))
                for (const QPushButton* button : control->findChildren<QPushButton*>())
                    buttons << button->text();
            if (!buttons.isEmpty())
                text += " [" + buttons.join(' ') + "]";
            if (!enabled)
                text += " (disabled)";
            rows << text;
        }
        return rows;
    }

    VLNavigableViewController* shownPage() const { return repositoryView().detailViewController(); }
    VLRemoteViewController* remotePage() const { return dynamic_cast<VLRemoteViewController*>(shownPage()); }
    // The settings table the shown page shows.
    VLSettingsTableView* shownTable() const
    {
        for (VLSettingsTableView* table : shownPage()->view()->findChildren<VLSettingsTableView*>())
            if (table->isVisible())
                return table;
        return nullptr;
    }
    QStringList shownRows() const
    {
        const VLSettingsTableView* table = shownTable();
        return table ? settingsRows(*table) : QStringList{"no table"};
    }
    bool waitForRows(const QStringList& rows)
    {
        return pumpMainQueueUntil([&] { return shownRows() == rows; }, 30000);
    }
    // The button of the row whose text starts so.
    QPushButton* button(const QString& rowStart, const QString& title) const
    {
        const VLSettingsTableView* table = shownTable();
        const QStringList rows = settingsRows(*table);
        for (int row = 0; row < rows.size(); ++row)
            if (rows[row].startsWith(rowStart))
                for (QPushButton* button : table->rowViews()[row]->findChildren<QPushButton*>())
                    if (button->text() == title)
                        return button;
        ADD_FAILURE() << "no button " << title.toStdString() << " in " << rowStart.toStdString();
        return nullptr;
    }
    // The visible field of that name in a window over the repository's, once shown.
    static QLineEdit* shownField(const char* name)
    {
        QLineEdit* field = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* found = top->findChild<QLineEdit*>(QString::fromLatin1(name));
                    found && found->isVisible())
                    field = found;
            return field != nullptr;
        });
        return field;
    }
    QMessageBox* shownAlert()
    {
        QMessageBox* alert = nullptr;
        pumpMainQueueUntil([&] {
            alert = window->window()->findChild<QMessageBox*>();
            return alert && alert->isVisible();
        });
        return alert;
    }
    // Empty when git has no such key.
    QString config(const QString& key) const
    {
        if (folders.gitStatus({"config", "--get-all", key}, "repo") != 0)
            return {};
        return QString::fromUtf8(folders.git({"config", "--get-all", key}, "repo")).trimmed();
    }
    // What the error alert presented over the window says, once it is shown; closed then.
    static QString takeShownErrorText()
    {
        QDialog* alert = nullptr;
        pumpMainQueueUntil([&] {
            for (QWidget* top : QApplication::topLevelWidgets())
                if (auto* dialogue = qobject_cast<QDialog*>(top); dialogue && dialogue->isVisible())
                    alert = dialogue;
            return alert != nullptr;
        });
        if (!alert)
            return QStringLiteral("no alert");
        QStringList said;
        for (const QLabel* label : alert->findChildren<QLabel*>())
            said << label->text();
        alert->done(0);
        return said.join('\n');
    }
    void clickRemote(const QString& name)
    {
        const auto remote = record->remoteForName(name);
        ASSERT_TRUE(remote);
        click(VLRepositorySidebarItemLoader::makeIdentifierForRemote(*remote));
        ASSERT_TRUE(remotePage());
    }
};

} // namespace

TEST_F(SettingsView, aRemoteRowOpensItsGeneralPageWhoseButtonsChangeGitsConfiguration)
{
    clickRemote("origin");
    const QString url = folders.path("remote.git");
    ASSERT_TRUE(waitForRows({
        "Fetch [Add Refspec]",
        "Fetch URL: " + url + " [Edit]",
        "Options: [ ] Skip on “Auto-Fetch” and “Fetch All”",
        "Fetch Refspecs: +refs/heads/*:refs/remotes/origin/* [Edit Delete]",
        "Push [Add Refspec]",
        "Push URL: " + url + " [Set] (disabled)",
    })) << shownRows().join('\n').toStdString();
    EXPECT_EQ(remotePage()->windowSubtitle(), "Remote “origin”");

    // Only the group rows show their buttons before the pointer is over a row.
    const QWidget* fetchURLButtons =
        shownTable()->rowViews()[1]->findChild<QWidget*>(QStringLiteral("actionButtonsControl"));
    const QWidget* groupButtons =
        shownTable()->rowViews()[0]->findChild<QWidget*>(QStringLiteral("actionButtonsControl"));
    EXPECT_FALSE(fetchURLButtons->isVisible());
    EXPECT_TRUE(groupButtons->isVisible());
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QApplication::sendEvent(shownTable()->rowViews()[1], &enter);
    EXPECT_TRUE(fetchURLButtons->isVisible());
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(shownTable()->rowViews()[1], &leave);
    EXPECT_FALSE(fetchURLButtons->isVisible());

    // The checkbox sets the option in git's configuration; the page shows it after the reload.
    shownTable()->rowViews()[2]->findChild<QCheckBox*>(QStringLiteral("checkbox"))->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return config("remote.origin.skipFetchAll") == "true"; }));
    ASSERT_TRUE(waitForRows({
        "Fetch [Add Refspec]",
        "Fetch URL: " + url + " [Edit]",
        "Options: [x] Skip on “Auto-Fetch” and “Fetch All”",
        "Fetch Refspecs: +refs/heads/*:refs/remotes/origin/* [Edit Delete]",
        "Push [Add Refspec]",
        "Push URL: " + url + " [Set] (disabled)",
    })) << shownRows().join('\n').toStdString();

    // Changes made outside show at the next reload: a second refspec has no title of its own.
    // Written once Velto's own writes are over, since git takes the configuration's lock.
    settleRepositoryQueue();
    folders.git({"config", "--add", "remote.origin.fetch", "+refs/tags/*:refs/tags/*"}, "repo");
    // A password in a URL stays in git's configuration: the page shows the URL without it.
    folders.git({"config", "remote.origin.pushurl", "https://me:s3cret@example.com/push.git"}, "repo");
    reload();
    ASSERT_TRUE(waitForRows({
        "Fetch [Add Refspec]",
        "Fetch URL: " + url + " [Edit]",
        "Options: [x] Skip on “Auto-Fetch” and “Fetch All”",
        "Fetch Refspecs: +refs/heads/*:refs/remotes/origin/* [Edit Delete]",
        "+refs/tags/*:refs/tags/* [Edit Delete]",
        "Push [Add Refspec]",
        "Push URL: https://me@example.com/push.git [Edit Unset]",
    })) << shownRows().join('\n').toStdString();

    // Delete asks first and removes exactly that refspec.
    button("+refs/tags/*", "Delete")->click();
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    QPushButton* confirm = nullptr;
    for (QAbstractButton* candidate : alert->buttons())
        if (alert->buttonRole(candidate) == QMessageBox::AcceptRole ||
            alert->buttonRole(candidate) == QMessageBox::DestructiveRole)
            confirm = qobject_cast<QPushButton*>(candidate);
    ASSERT_TRUE(confirm);
    confirm->click();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return config("remote.origin.fetch") == "+refs/heads/*:refs/remotes/origin/*"; }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownRows().size() == 6; }))
        << shownRows().join('\n').toStdString();
}

// git renames a remote as one remote gone and another new: the page goes with it to its new name.
TEST_F(SettingsView, renamingTheRemoteShownKeepsItsPageUnderTheNewName)
{
    clickRemote("origin");
    EXPECT_EQ(shownPlace(), "Remote Settings > origin");
    VLRemotesRepositoryCommands::forRepository(record).renameRemoteWithName("origin", "upstream");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->remoteForName("upstream") != nullptr; }, 30000));
    settleRepositoryQueue();
    drainMainQueue();
    EXPECT_EQ(shownPlace(), "Remote Settings > upstream");
    EXPECT_EQ(selectedTitles(), QStringList{"upstream"});
    ASSERT_TRUE(remotePage());
    EXPECT_EQ(remotePage()->windowSubtitle(), "Remote “upstream”");
}

// A checkbox's text had kept its whole width: with the sidebar dragged wider the remote's page
// stood a pixel or more wider than its room, behind a horizontal scroll bar. It gives way as the
// URLs do.
TEST_F(SettingsView, aNarrowPageCutsTheFetchOptionInsideItWithoutAScrollBar)
{
    auto* split = window->window()->findChild<QSplitter*>(QStringLiteral("repositorySplitView"));
    ASSERT_TRUE(split);
    split->setSizes({split->width() - 380, 380});
    clickRemote("origin");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return shownRows().size() == 6; }, 30000))
        << shownRows().join('\n').toStdString();
    const QString option = "[ ] Skip on “Auto-Fetch” and “Fetch All”";
    EXPECT_EQ(shownRows()[2], "Options: " + option);
    VLSettingsTableView* table = shownTable();
    auto* checkbox = table->rowViews()[2]->findChild<QCheckBox*>(QStringLiteral("checkbox"));
    ASSERT_TRUE(checkbox);
    table->widget()->layout()->activate();
    const int wholeTextEnd = checkbox->mapTo(table->viewport(), QPoint(checkbox->sizeHint().width(), 0)).x();
    ASSERT_GT(wholeTextEnd, table->viewport()->width()) << "the page is wide enough for the whole text";
    EXPECT_EQ(table->horizontalScrollBar()->maximum(), 0);
    EXPECT_LE(checkbox->mapTo(table->viewport(), QPoint(checkbox->width(), 0)).x(),
              table->viewport()->width());

    PaintedTextRecorder painted(checkbox->size());
    checkbox->render(&painted);
    const QString shown = painted.texts().join("");
    EXPECT_TRUE(shown.endsWith("…")) << shown.toStdString();
    EXPECT_TRUE(checkbox->text().startsWith(shown.chopped(1))) << shown.toStdString();
    QHelpEvent help(QEvent::ToolTip, checkbox->rect().center(),
                    checkbox->mapToGlobal(checkbox->rect().center()));
    QApplication::sendEvent(checkbox, &help);
    EXPECT_EQ(QToolTip::text(), checkbox->text());
    QToolTip::hideText();

    // The whole checkbox still takes the click.
    QTest::mouseClick(checkbox, Qt::LeftButton, {}, QPoint(checkbox->width() - 4, checkbox->height() / 2));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return config("remote.origin.skipFetchAll") == "true"; }));
}

TEST_F(SettingsView, theBranchesTabListsTheRemotesBranchesWithTheirCommits)
{
    folders.git({"push", "-q", "origin", "feature/login"}, "repo");
    folders.git({"fetch", "-q", "origin"}, "repo");
    reload();
    clickRemote("origin");
    QToolButton* branches = remotePage()->tabsView()->tabButton(1);
    ASSERT_EQ(branches->text(), "Branches");
    branches->click();
    drainMainQueue();
    const QString mainHash = QString::fromUtf8(folders.git({"rev-parse", "origin/main"}, "repo")).trimmed();
    const QString loginHash =
        QString::fromUtf8(folders.git({"rev-parse", "origin/feature/login"}, "repo")).trimmed();
    ASSERT_TRUE(waitForRows({"Branches", "main: " + mainHash, "feature/login: " + loginHash}))
        << shownRows().join('\n').toStdString();
}

namespace {

// The repository settings, opened from the sidebar's Settings row.
class RepositorySettingsView : public SettingsView {
protected:
    // What the window was sent of the git-flow commands, which the git-flow area (above this one)
    // answers in the application.
    static QStringList& sentGitFlowCommands()
    {
        static QStringList sent;
        return sent;
    }
    void SetUp() override
    {
        // Before the window is made: it takes the commands installed by then.
        static const bool installed = [] {
            for (const char* command : {"enableGitFlow:", "configureGitFlow:", "disableGitFlow:"})
                VLRepositoryViewController::addRepositoryCommand(
                    command, {[command](const std::shared_ptr<VLGitRepository>&, QObject*) {
                                  sentGitFlowCommands() << command;
                              },
                              {}});
            return true;
        }();
        (void)installed;
        sentGitFlowCommands().clear();
        SettingsView::SetUp();
        folders.git({"config", "user.name", "Ada Lovelace"}, "repo");
        folders.git({"config", "user.email", "ada@example.com"}, "repo");
        reload();
        click("settings");
        ASSERT_TRUE(settingsPage());
    }
    void TearDown() override
    {
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr);
        SettingsView::TearDown();
    }
    VLRepositorySettingsViewController* settingsPage() const
    {
        return dynamic_cast<VLRepositorySettingsViewController*>(shownPage());
    }
    // The page's table once its last row has loaded, the keyboard on the last tab as a Tab from the
    // tab switch leaves it; null when the rows did not load.
    // Presses Tab (at most eight times) while the keyboard stays on the table's rows, giving each
    // control it reaches there and its row's title.
    static void tabThroughTheRows(const VLSettingsTableView& table,
                                  const std::function<void(QWidget* focus, const QString& rowTitle)>& reached)
    {
        for (int press = 0; press < 8; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QWidget* focus = QApplication::focusWidget();
            if (focus == &table)
                continue;
            const int row = table.rowForView(focus);
            if (row < 0)
                return;
            reached(focus, table.rowViews().at(row)->findChild<QLabel*>(QStringLiteral("title"))->text());
        }
    }
    const VLSettingsTableView* tableWithTheKeyboardOnTheLastTab() const
    {
        const auto* table = settingsPage()->view()->findChild<VLSettingsTableView*>();
        if (!table)
            return nullptr;
        window->window()->activateWindow();
        const bool loaded = pumpMainQueueUntil(
            [&] {
                const auto* popUp = table->findChild<QComboBox*>(QStringLiteral("popUpButton"));
                return popUp && popUp->isVisible();
            },
            30000);
        EXPECT_TRUE(loaded) << shownRows().join('\n').toStdString();
        if (!loaded)
            return nullptr;
        settingsPage()->tabsView()->tabButton(4)->setFocus(Qt::TabFocusReason);
        return table;
    }
    void chooseTab(const QString& title)
    {
        QToolButton* tab = settingsPage()->tabsView()->findChild<QToolButton*>("tab." + title);
        ASSERT_TRUE(tab) << title.toStdString();
        tab->click();
        drainMainQueue();
    }
    QString path() const
    {
        return VLSettingsCellView::displayNameForURL(QUrl::fromLocalFile(folders.path("repo")));
    }
    bool hasConfig(const QString& key) const { return folders.gitStatus({"config", key}, "repo") == 0; }
    VLUndoController& undoController() const
    {
        return *VLGitRepositoryController::sharedControllerForRepository(record)->undoController();
    }
};

} // namespace

// gpg does not sign with an expired key: Sign Commits cannot be turned on with it (each commit would
// fail); turned on before, it can be turned off.
TEST_F(RepositorySettingsView, signCommitsCannotBeTurnedOnWithAnExpiredKey)
{
    TemporaryGPGHome home;
    VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath(home.gpgPath()));
    const QString expired = home.makeKey("Old Key <old@example.com>", "seconds=1");
    QThread::sleep(2); // past the key's expiry
    folders.git({"config", "user.signingkey", expired}, "repo");
    ASSERT_TRUE(VLGPGKeyManager::sharedManager().reload(nullptr));
    reload();
    const QStringList identityRows{"General",
                                   "Name: repo",
                                   "Path: " + path(),
                                   "User Description:  [Edit]",
                                   "Committer Identity: Ada Lovelace <ada@example.com> [Edit]",
                                   "GPG"};
    const QString key = "GPG Key: ‹GPG Key Expired: Old Key <old@example.com> (" + expired.right(8) + ")›";
    ASSERT_TRUE(waitForRows(identityRows + QStringList{"Signing: [ ] Sign Commits (disabled)", key}))
        << shownRows().join('\n').toStdString();

    folders.git({"config", "commit.gpgsign", "true"}, "repo");
    reload();
    ASSERT_TRUE(waitForRows(identityRows + QStringList{"Signing: [x] Sign Commits", key}))
        << shownRows().join('\n').toStdString();
    shownTable()->rowViews()[6]->findChild<QCheckBox*>("checkbox")->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return config("commit.gpgsign") == "false"; }));
    EXPECT_TRUE(waitForRows(identityRows + QStringList{"Signing: [ ] Sign Commits (disabled)", key}))
        << shownRows().join('\n').toStdString();
}

// A checkbox or pop-up whose write git refuses (another git holds the configuration's lock) had
// stayed as the user set it: the page said commits were signed, the remote skipped or the key gone,
// while nothing had changed.
TEST_F(RepositorySettingsView, aChoiceWhoseWriteFailsShowsTheConfigurationAsItStands)
{
    presentErrorsOnWindow();
    const auto tick = [](QWidget* row) { row->findChild<QCheckBox*>("checkbox")->click(); };
    struct Case {
        std::function<void()> open;
        QString row;
        std::function<void(QWidget* row)> change;
        QString key;
        QString value;
    };
    const Case cases[] = {
        {[&] { click("settings"); }, "Signing: [ ] Sign Commits", tick, "commit.gpgsign", ""},
        {[&] { clickRemote("origin"); }, "Options: [ ] Skip on “Auto-Fetch” and “Fetch All”", tick,
         "remote.origin.skipFetchAll", ""},
        {[&] {
             folders.git({"config", "user.signingkey", "0123456789ABCDEF"}, "repo");
             reload();
             click("settings");
         },
         "GPG Key: ‹GPG Key Not Found›",
         [](QWidget* row) {
             auto* popUp = qobject_cast<VLSettingsMultiValueCellView*>(row)->popUpButton();
             const int noKey = popUp->findText("No GPG Key");
             popUp->setCurrentIndex(noKey);
             Q_EMIT popUp->activated(noKey);
         },
         "user.signingkey", "0123456789ABCDEF"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.key.toStdString());
        test.open();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return shownRows().contains(test.row); }, 30000))
            << shownRows().join('\n').toStdString();
        const int row = int(shownRows().indexOf(test.row));
        const auto configFile = [&] {
            QFile file(folders.path("repo/.git/config"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        const QByteArray before = configFile();
        folders.writeFile("repo/.git/config.lock", "");
        test.change(shownTable()->rowViews()[row]);
        const QString said = takeShownErrorText();
        EXPECT_TRUE(said.contains("could not lock config file")) << said.toStdString();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return shownRows().value(row) == test.row; }))
            << shownRows().join('\n').toStdString();
        EXPECT_EQ(configFile(), before);
        EXPECT_EQ(config(test.key), test.value);
        ASSERT_TRUE(QFile::remove(folders.path("repo/.git/config.lock")));
    }
}

// Without a name or an address anywhere, the identity row says so instead of showing nothing.
TEST_F(RepositorySettingsView, theGeneralTabSaysWhenNoCommitterIdentityIsSet)
{
    folders.git({"config", "--unset", "user.name"}, "repo");
    folders.git({"config", "--unset", "user.email"}, "repo");
    reload();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return shownRows().contains("Committer Identity: No committer identity [Edit]"); }, 30000))
        << shownRows().join('\n').toStdString();
}

TEST_F(RepositorySettingsView, theGeneralTabShowsTheIdentityAndOffersSigningOnlyWithAGPGExecutable)
{
    EXPECT_EQ(settingsPage()->tabsView()->tabButton(0)->text(), "General");
    EXPECT_TRUE(settingsPage()->tabsView()->tabButton(0)->isChecked());
    const QStringList withoutGPG{
        "General",
        "Name: repo",
        "Path: " + path(),
        "User Description:  [Edit]",
        "Committer Identity: Ada Lovelace <ada@example.com> [Edit]",
    };
    // With no gpg known yet the page looks for the one git signs with (PATH's here).
    const QStringList withGPG =
        withoutGPG + QStringList{"GPG", "Signing: [ ] Sign Commits", "GPG Key: ‹No GPG Key›"};
    ASSERT_TRUE(waitForRows(withGPG)) << shownRows().join('\n').toStdString();
    EXPECT_EQ(VLGPGBinaryManager::sharedManager().defaultGPGBinary()->path(),
              QStandardPaths::findExecutable("gpg"));

    // The executable goes and comes back: the rows follow without reopening the view.
    VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr);
    ASSERT_TRUE(waitForRows(withoutGPG)) << shownRows().join('\n').toStdString();
    VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath("/usr/bin/gpg"));
    ASSERT_TRUE(waitForRows(withGPG)) << shownRows().join('\n').toStdString();

    // The checkbox writes commit.gpgsign.
    shownTable()->rowViews()[6]->findChild<QCheckBox*>("checkbox")->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return config("commit.gpgsign") == "true"; }));

    // A configured key gpg does not know is named so; choosing it changes nothing, "No GPG Key"
    // removes the key, and undo brings it back.
    folders.git({"config", "user.signingkey", "0123456789ABCDEF"}, "repo");
    reload();
    ASSERT_TRUE(waitForRows(withoutGPG +
                            QStringList{"GPG", "Signing: [x] Sign Commits", "GPG Key: ‹GPG Key Not Found›"}))
        << shownRows().join('\n').toStdString();
    auto* keyCell = qobject_cast<VLSettingsMultiValueCellView*>(shownTable()->rowViews()[7]);
    ASSERT_TRUE(keyCell);
    const int noKey = keyCell->popUpButton()->findText("No GPG Key");
    keyCell->popUpButton()->setCurrentIndex(noKey);
    Q_EMIT keyCell->popUpButton()->activated(noKey);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !hasConfig("user.signingkey"); }));
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !undoController().isLocked() && undoController().canUndo(); }));
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return config("user.signingkey") == "0123456789ABCDEF"; }));
}

// A value wider than its row is cut with an ellipsis before the row's end, and shown whole in its
// tool tip; the text stays whole for selecting and copying.
TEST_F(RepositorySettingsView, aLongDescriptionIsCutWithAnEllipsisAndShownWholeInItsToolTip)
{
    const QString description = QString("A description that goes on ").repeated(12) + "to its very end";
    QFile file(folders.path("repo/.git/description"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(description.toUtf8() + "\n");
    file.close();
    reload();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return shownRows().contains("User Description: " + description + " [Edit]"); }, 30000))
        << shownRows().join('\n').toStdString();
    QWidget* row = shownTable()->rowViews()[3];
    auto* value = row->findChild<QLabel*>(QStringLiteral("value"));
    ASSERT_TRUE(value);
    PaintedTextRecorder painted(value->size());
    value->render(&painted);
    const QString shown = painted.texts().join("");
    EXPECT_TRUE(shown.endsWith("…")) << shown.toStdString();
    EXPECT_TRUE(description.startsWith(shown.chopped(1))) << shown.toStdString();
    EXPECT_LE(value->mapTo(row, QPoint(value->width(), 0)).x(), row->width());
    QHelpEvent help(QEvent::ToolTip, value->rect().center(), value->mapToGlobal(value->rect().center()));
    QApplication::sendEvent(value, &help);
    EXPECT_EQ(QToolTip::text(), description);
    QToolTip::hideText();
}

TEST_F(RepositorySettingsView, theGitLFSTabEnablesLFSAndListsThePatternsWithTheirFiles)
{
    chooseTab("Git LFS");
    ASSERT_TRUE(waitForRows({"Tracking Patterns [Enable Git LFS]"})) << shownRows().join('\n').toStdString();
    button("Tracking Patterns", "Enable Git LFS")->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->isGitLFSEnabled(); }, 30000));
    ASSERT_TRUE(waitForRows({"Tracking Patterns [Create Tracking Pattern Open in Editor]"}))
        << shownRows().join('\n').toStdString();
    EXPECT_EQ(config("filter.lfs.process"), "git-lfs filter-process") << "set up in this repository";

    folders.git({"lfs", "track", "*.psd"}, "repo");
    folders.writeFile("repo/art/.gitattributes", "*.tif filter=lfs diff=lfs merge=lfs -text\n");
    reload();
    ASSERT_TRUE(waitForRows({"Tracking Patterns [Create Tracking Pattern Open in Editor]",
                             "art/*.tif [Remove]", "*.psd [Remove]"}))
        << shownRows().join('\n').toStdString();
    EXPECT_EQ(shownTable()->rowViews()[1]->findChild<QLabel*>("value")->toolTip(), "art/.gitattributes");

    // Remove asks first, naming the pattern, then untracks that pattern only.
    button("*.psd", "Remove")->click();
    QDialog* sheet = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
                sheet = dialog;
        return sheet != nullptr;
    }));
    QStringList texts;
    for (const QLabel* label : sheet->findChildren<QLabel*>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains("This will remove the pattern “*.psd” from your Git-LFS tracked files."))
        << texts.join('\n').toStdString();
    for (QPushButton* remove : sheet->findChildren<QPushButton*>())
        if (remove->text() == "Remove")
            QTest::mouseClick(remove, Qt::LeftButton);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return !QString::fromUtf8(folders.git({"lfs", "track"}, "repo")).contains("*.psd");
    }));
    ASSERT_TRUE(
        waitForRows({"Tracking Patterns [Create Tracking Pattern Open in Editor]", "art/*.tif [Remove]"}))
        << shownRows().join('\n').toStdString();
}

// Patterns written into .gitattributes outside Velto show without a refresh, also when the file
// was changed already, so that the status stays the same.
TEST_F(RepositorySettingsView, theGitLFSTabFollowsGitAttributesEditedOutside)
{
    chooseTab("Git LFS");
    button("Tracking Patterns", "Enable Git LFS")->click();
    ASSERT_TRUE(waitForRows({"Tracking Patterns [Create Tracking Pattern Open in Editor]"}))
        << shownRows().join('\n').toStdString();

    const QByteArray psd = "*.psd filter=lfs diff=lfs merge=lfs -text\n";
    folders.writeFile("repo/.gitattributes", psd);
    ASSERT_TRUE(waitForRows({"Tracking Patterns [Create Tracking Pattern Open in Editor]", "*.psd [Remove]"}))
        << shownRows().join('\n').toStdString();
    folders.writeFile("repo/.gitattributes", psd + "*.wav filter=lfs diff=lfs merge=lfs -text\n");
    ASSERT_TRUE(waitForRows(
        {"Tracking Patterns [Create Tracking Pattern Open in Editor]", "*.psd [Remove]", "*.wav [Remove]"}))
        << shownRows().join('\n').toStdString();
}

TEST_F(RepositorySettingsView, theGitFlowTabShowsTheConfigurationAndSendsItsCommandsToTheWindow)
{
    const QStringList& sent = sentGitFlowCommands();
    chooseTab("Git Flow");
    ASSERT_TRUE(waitForRows({"Git-Flow [Enable Git-Flow]"})) << shownRows().join('\n').toStdString();
    button("Git-Flow", "Enable Git-Flow")->click();
    EXPECT_EQ(sent, QStringList{"enableGitFlow:"});

    const std::pair<const char*, const char*> keys[] = {
        {"gitflow.branch.master", "main"},      {"gitflow.branch.develop", "develop"},
        {"gitflow.prefix.feature", "feature/"}, {"gitflow.prefix.release", "release/"},
        {"gitflow.prefix.hotfix", "hotfix/"},   {"gitflow.prefix.versiontag", "v"},
        {"gitflow.prefix.support", "support/"},
    };
    for (const auto& [key, value] : keys)
        folders.git({"config", key, value}, "repo");
    folders.git({"branch", "develop"}, "repo");
    reload();
    ASSERT_TRUE(waitForRows({"Git-Flow [Configure Git-Flow Disable Git-Flow]", "Production Branch: main",
                             "Development Branch: develop", "Feature Branch Prefix: feature/",
                             "Hotfix Branch Prefix: hotfix/", "Release Branch Prefix: release/",
                             "Version Tag Prefix: v"}))
        << shownRows().join('\n').toStdString();
    button("Git-Flow", "Disable Git-Flow")->click();
    EXPECT_EQ(sent, QStringList({"enableGitFlow:", "disableGitFlow:"}));
}

// Tab from the tab switch goes through the page's rows, top to bottom, before it leaves the page
// for the window's navigation bar; a row whose Edit shows under the pointer is reached too, the
// identity's row at its profiles button and then at its Edit.
TEST_F(RepositorySettingsView, tabGoesThroughTheRowsBeforeLeavingThePage)
{
    const auto* table = tableWithTheKeyboardOnTheLastTab();
    ASSERT_TRUE(table);
    QStringList reached;
    tabThroughTheRows(*table, [&](QWidget*, const QString& rowTitle) { reached << rowTitle; });
    EXPECT_EQ(reached, (QStringList{"Path", "User Description", "Committer Identity", "Committer Identity",
                                    "Signing", "GPG Key"}));
}

// Every stop of Tab on the page shows that the keyboard is there: the control is on screen and looks
// otherwise than it does once the keyboard has moved on, the identity's profiles button included.
TEST_F(RepositorySettingsView, everyTabStopOfThePageShowsTheKeyboardIsOnIt)
{
    const auto* table = tableWithTheKeyboardOnTheLastTab();
    ASSERT_TRUE(table);
    QList<QPair<QPointer<QWidget>, QImage>> stops;
    tabThroughTheRows(*table, [&](QWidget* focus, const QString& rowTitle) {
        const QString stop = rowTitle + " " + focus->objectName();
        EXPECT_TRUE(focus->isVisible()) << stop.toStdString();
        EXPECT_FALSE(focus->visibleRegion().isEmpty()) << stop.toStdString();
        stops.append({focus, focus->grab().toImage()});
    });
    ASSERT_EQ(stops.size(), 6);
    for (const auto& [control, focused] : std::as_const(stops)) {
        ASSERT_TRUE(control);
        EXPECT_TRUE(control->grab().toImage() != focused) << control->objectName().toStdString();
    }
}

TEST_F(RepositorySettingsView, theWorkingCopyMenusIgnoresItemOpensTheIgnoresTab)
{
    folders.writeFile("repo/.gitignore", "/build\n*.o\n");
    click("workingCopy");
    QMenu* menu = window->mainWindow()->findChild<QMenu*>(QStringLiteral("workingCopyMenu"));
    ASSERT_TRUE(menu);
    // Its items, as it shows them once opened.
    Q_EMIT menu->aboutToShow();
    QAction* item = menu->findChild<QAction*>("showIgnores:");
    ASSERT_TRUE(item);
    item->trigger();
    drainMainQueue();
    ASSERT_TRUE(settingsPage());
    EXPECT_TRUE(settingsPage()->tabsView()->tabButton(3)->isChecked());
    ASSERT_TRUE(waitForRows({"Ignores [Open in Editor]", "/build", "*.o"}))
        << shownRows().join('\n').toStdString();
    chooseTab("Excludes");
    ASSERT_TRUE(waitForRows({"Excludes [Open in Editor]"})) << shownRows().join('\n').toStdString();
}

// A repository made without git's templates has no folder for its exclude file: Open in Editor
// makes both and opens the file, as it does for a missing ignore file.
TEST_F(RepositorySettingsView, openInEditorMakesAMissingExcludeFileAndItsFolder)
{
    ASSERT_TRUE(QDir(folders.path("repo/.git/info")).removeRecursively());
    QStringList opened;
    VLOpenFileController::sharedController().setLauncher(
        [&](VLOpenFileController::Opening, const QList<QUrl>& fileURLs, const QString&) {
            for (const QUrl& fileURL : fileURLs)
                opened << fileURL.toLocalFile();
        });
    for (const QString& tab : {QStringLiteral("Ignores"), QStringLiteral("Excludes")}) {
        chooseTab(tab);
        ASSERT_TRUE(waitForRows({tab + " [Open in Editor]"})) << shownRows().join('\n').toStdString();
        button(tab, "Open in Editor")->click();
        drainMainQueue();
    }
    VLOpenFileController::sharedController().setLauncher({});
    const QStringList files{folders.path("repo/.gitignore"), folders.path("repo/.git/info/exclude")};
    EXPECT_EQ(opened, files);
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo(file).isFile()) << file.toStdString();
}

// A bare repository has no working tree, so no ".gitignore" to list or open: its path was taken
// from the folder Velto had been started in, whose ".gitignore" the tab listed and Open in Editor
// opened, or made there. Its exclude file is its own.
TEST_F(RepositorySettingsView, aBareRepositorysIgnoresTabListsAndOffersNoFileOfTheFolderVeltoStartedIn)
{
    folders.writeFile("started-here/.gitignore", "*.from-the-current-folder\n");
    const QString startedIn = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folders.path("started-here")));
    const auto goBack = qScopeGuard([&] { QDir::setCurrent(startedIn); });
    record = makeRepositoryRecord(RepositoryState::Bare, "bare.git");
    reload();
    window->showRepository(record);
    SidebarWindowFixture::waitForRows();
    click("settings");
    ASSERT_TRUE(settingsPage());
    chooseTab("Excludes");
    ASSERT_TRUE(waitForRows({"Excludes [Open in Editor]"})) << shownRows().join('\n').toStdString();
    chooseTab("Ignores");
    EXPECT_TRUE(waitForRows({"Ignores"})) << shownRows().join('\n').toStdString();
}

namespace {

// A repository with the submodule "vendor/lib" of the repository "library", whose pages the tests
// open from the sidebar's submodule row.
class SubmoduleSettingsView : public SettingsView {
protected:
    void SetUp() override
    {
        // The records and the submodule view only: the automatic update after working-copy commands
        // would reach the later tests' repositories after they are gone.
        static const bool installed = [] {
            VLGitSubmoduleManager::install();
            VLContentViewControllerFactory::sharedFactory().registerFactory(
                QString::fromLatin1(VLSubmoduleSettingsNavigationIdentifier),
                [] { return std::make_unique<VLSubmoduleViewController>(); });
            return true;
        }();
        (void)installed;
        SettingsView::SetUp();
        folders.git({"config", "--global", "protocol.file.allow", "always"});
        folders.makeRepository("library");
        libraryPath = folders.path("library");
        folders.git({"submodule", "add", "-q", libraryPath, "vendor/lib"}, "repo");
        folders.commitAll("repo", "Add the library");
        reload();
    }
    std::shared_ptr<VLGitSubmodule> submodule() const { return record->submoduleForName("vendor/lib"); }
    VLSubmoduleDetailViewController* detail() const
    {
        const QWidget* view =
            shownPage() ? shownPage()->view()->findChild<QWidget*>("VLSubmoduleDetailViewController")
                        : nullptr;
        return dynamic_cast<VLSubmoduleDetailViewController*>(KDViewController::viewControllerForView(view));
    }
    void clickSubmodule()
    {
        ASSERT_TRUE(submodule());
        click(VLRepositorySidebarItemLoader::makeIdentifierForSubmodule(*submodule()));
        ASSERT_TRUE(detail());
    }
    void chooseTab(int index)
    {
        detail()->tabsView()->tabButton(index)->click();
        drainMainQueue();
    }
    // The rows of the General tab of a submodule that is checked out, its state rows given.
    QStringList generalRows(const QStringList& warnings, const QStringList& state,
                            const QStringList& urls) const
    {
        return warnings + QStringList{"General", "Name: vendor/lib", "Path: vendor/lib"} + state +
               QStringList{
                   "Checked Out Revision: " +
                       VLGitSubmoduleViewHelpers::currentSubmoduleRevisionForSubmodule(submodule().get()),
                   "Submodule Pointer: " +
                       VLGitSubmoduleViewHelpers::indexSubmoduleRevisionForSubmodule(submodule().get()),
                   "Active Configuration"} +
               urls +
               QStringList{"Fetch Mode: On Demand (Default)", "Ignore Mode: None (Default)",
                           "Update Strategy: Checkout (Default)"};
    }

    QString libraryPath;
};

} // namespace

TEST_F(SubmoduleSettingsView, theGeneralTabShowsTheStateAndFollowsChangedFilesAndAMovedRemote)
{
    clickSubmodule();
    EXPECT_EQ(detail()->tabsView()->tabButton(0)->text(), "General");
    ASSERT_TRUE(waitForRows(generalRows({}, {"Submodule Status: Clean"}, {"Submodule URL: " + libraryPath})))
        << shownRows().join('\n').toStdString();

    // Only the count of changed files changes: the rows follow.
    folders.writeFile("repo/vendor/lib/new.txt", "new\n");
    reload();
    ASSERT_TRUE(waitForRows(generalRows({}, {"Submodule Status: Clean", "Local Changes: 1 changed file"},
                                        {"Submodule URL: " + libraryPath})))
        << shownRows().join('\n').toStdString();

    // The submodule's own origin moved away from the configured URL: synchronising is offered.
    folders.git({"remote", "set-url", "origin", folders.path("elsewhere")}, "repo/vendor/lib");
    reload();
    ASSERT_TRUE(
        waitForRows(generalRows({"Remote URL has changed in .gitmodules. Use “Synchronize” to adjust "
                                 "outdated configuration. [Synchronize]"},
                                {"Submodule Status: Clean", "Local Changes: 1 changed file"},
                                {"Submodule URL: " + libraryPath,
                                 "Submodule Remote URL: " + folders.path("elsewhere") + " (disabled)"})))
        << shownRows().join('\n').toStdString();
}

// A colleague's change of .gitmodules: the page names its new URL beside the one in use, and the
// origin's, the same as the one in use, is not said twice.
TEST_F(SubmoduleSettingsView, theGeneralTabNamesTheChangedURLOfGitmodulesOnce)
{
    const QString moved = folders.path("library2");
    folders.git({"config", "-f", ".gitmodules", "submodule.vendor/lib.url", moved}, "repo");
    reload();
    clickSubmodule();
    ASSERT_TRUE(waitForRows(
        generalRows({"Remote URL has changed in .gitmodules. Use “Synchronize” to adjust "
                     "outdated configuration. [Synchronize]"},
                    {"Submodule Status: Clean"},
                    {"Submodule URL: " + libraryPath, "URL in .gitmodules: " + moved + " (disabled)"})))
        << shownRows().join('\n').toStdString();
}

// The checked-out branch, read from the submodule itself: a switch to another branch at the same
// commit in a terminal changes the row, whether or not the submodule's window was ever open.
TEST_F(SubmoduleSettingsView, theCheckedOutRevisionNamesTheBranchTheSubmoduleIsOn)
{
    clickSubmodule();
    const QString shortHash =
        QString::fromLatin1(folders.git({"rev-parse", "--short=7", "HEAD"}, "repo/vendor/lib").trimmed());
    const QString branch =
        QString::fromLatin1(folders.git({"symbolic-ref", "--short", "HEAD"}, "repo/vendor/lib").trimmed());
    for (const QString& name : {branch, QStringLiteral("other")}) {
        if (name == "other")
            folders.git({"checkout", "-q", "-b", "other"}, "repo/vendor/lib");
        reload();
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            return shownRows().contains("Checked Out Revision: " + name + " (" + shortHash + ")");
        })) << shownRows().join('\n').toStdString();
    }
}

TEST_F(SubmoduleSettingsView, anUninitializedSubmoduleOffersUpdateFirst)
{
    folders.git({"submodule", "deinit", "-q", "vendor/lib"}, "repo");
    const QString recorded =
        QString::fromLatin1(folders.git({"rev-parse", "--short=7", "HEAD:vendor/lib"}, "repo").trimmed());
    reload();
    clickSubmodule();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        const QStringList rows = shownRows();
        return rows.size() > 6 &&
               rows[0] == "Submodule is uninitialized. Use “Update” to initialize now. [Update]" &&
               rows.contains("Submodule Status: Uninitialized") &&
               rows.contains("Checked Out Revision: Not initialized (disabled)") &&
               rows.contains("Submodule Pointer: " + recorded);
    })) << shownRows().join('\n').toStdString();
    EXPECT_TRUE(button("Submodule is uninitialized", "Update"));
}

// A name and a path with a tab, as git allows: the page's title and its rows read them in one line.
TEST_F(SubmoduleSettingsView, aSubmoduleWithATabInItsNameShowsItInOneLineOnItsPage)
{
    const QString name = QStringLiteral("tab\tlib");
    folders.git({"submodule", "add", "-q", libraryPath, name}, "repo");
    folders.commitAll("repo", "Add the library again");
    reload();
    const auto tabbed = record->submoduleForName(name);
    ASSERT_TRUE(tabbed);
    click(VLRepositorySidebarItemLoader::makeIdentifierForSubmodule(*tabbed));
    ASSERT_TRUE(detail());
    const QString shown = VLSingleLineText::fromText(name);
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        const QStringList rows = shownRows();
        return rows.contains("Name: " + shown) && rows.contains("Path: " + shown);
    })) << shownRows().join('\n').toStdString();
    const auto* title = detail()->view()->findChild<QLabel*>(QStringLiteral("settingsTitle"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), shown);
}

TEST_F(SubmoduleSettingsView, theConfigurationTabsShowTheSharedAndTheLocalValues)
{
    folders.git({"config", "-f", ".gitmodules", "submodule.vendor/lib.ignore", "dirty"}, "repo");
    reload();
    clickSubmodule();
    chooseTab(1);
    ASSERT_TRUE(waitForRows({
        "Shared Configuration",
        "Name: vendor/lib [Rename]",
        "Path: vendor/lib [Move]",
        "Remote URL: " + libraryPath + " [Edit]",
        "Fetch Mode: ‹Use Default›",
        "Ignore Mode: ‹All File Changes›",
        "Update Strategy: ‹Use Default›",
    })) << shownRows().join('\n').toStdString();

    // "Use Default" removes the option from .gitmodules.
    auto* ignore = qobject_cast<VLSettingsMultiValueCellView*>(shownTable()->rowViews()[5]);
    ASSERT_TRUE(ignore);
    const int useDefault = ignore->popUpButton()->findText("Use Default");
    ignore->popUpButton()->setCurrentIndex(useDefault);
    Q_EMIT ignore->popUpButton()->activated(useDefault);
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return folders.gitStatus({"config", "-f", ".gitmodules", "submodule.vendor/lib.ignore"}, "repo") == 1;
    }));

    // The local URL equals the shared one: greyed, nothing to synchronise.
    chooseTab(2);
    ASSERT_TRUE(waitForRows({
        "Local Configuration",
        "Remote URL: " + libraryPath + " [Edit] (disabled)",
        "Fetch Mode: ‹Use Default›",
        "Ignore Mode: ‹Use Default›",
        "Update Strategy: ‹Use Default›",
    })) << shownRows().join('\n').toStdString();

    // .gitmodules names another URL than the local configuration: Synchronize copies it over.
    folders.git({"config", "-f", ".gitmodules", "submodule.vendor/lib.url", folders.path("library2")},
                "repo");
    folders.git({"clone", "-q", libraryPath, folders.path("library2")});
    reload();
    ASSERT_TRUE(waitForRows({
        "Local Configuration",
        "Remote URL: " + libraryPath + " [Synchronize Edit]",
        "Fetch Mode: ‹Use Default›",
        "Ignore Mode: ‹Use Default›",
        "Update Strategy: ‹Use Default›",
    })) << shownRows().join('\n').toStdString();

    // Edit changes the URL of this page's file only.
    button("Remote URL", "Edit")->click();
    QLineEdit* field = shownField("submoduleURLField");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), libraryPath) << "the local configuration's URL";
    const QString moved = QUrl::fromLocalFile(folders.path("library2")).toString();
    field->setText(moved);
    QTest::keyClick(field, Qt::Key_Return);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return config("submodule.vendor/lib.url") == moved; }));
    EXPECT_EQ(
        QString::fromUtf8(folders.git({"config", "-f", ".gitmodules", "submodule.vendor/lib.url"}, "repo"))
            .trimmed(),
        folders.path("library2"));
}

// A mode git refuses to write (another git holds the configuration's lock) had stayed chosen in its
// pop-up over the unchanged file.
TEST_F(SubmoduleSettingsView, aModeWhoseWriteFailsShowsTheConfigurationAsItStands)
{
    presentErrorsOnWindow();
    clickSubmodule();
    chooseTab(2);
    const QStringList rows{
        "Local Configuration",
        "Remote URL: " + libraryPath + " [Edit] (disabled)",
        "Fetch Mode: ‹Use Default›",
        "Ignore Mode: ‹Use Default›",
        "Update Strategy: ‹Use Default›",
    };
    ASSERT_TRUE(waitForRows(rows)) << shownRows().join('\n').toStdString();
    folders.writeFile("repo/.git/config.lock", "");
    auto* ignore = qobject_cast<VLSettingsMultiValueCellView*>(shownTable()->rowViews()[3]);
    ASSERT_TRUE(ignore);
    const int allChanges = ignore->popUpButton()->findText("All File Changes");
    ignore->popUpButton()->setCurrentIndex(allChanges);
    Q_EMIT ignore->popUpButton()->activated(allChanges);
    const QString said = takeShownErrorText();
    EXPECT_TRUE(said.contains("could not lock config file")) << said.toStdString();
    EXPECT_TRUE(waitForRows(rows)) << shownRows().join('\n').toStdString();
    EXPECT_EQ(config("submodule.vendor/lib.ignore"), "");
}

TEST_F(SubmoduleSettingsView, theSubmoduleRowShowsItsURLChangedFilesAndAWarningWhileItNeedsSynchronizing)
{
    const auto row = [&](int role) {
        return indexOf(VLRepositorySidebarItemLoader::makeIdentifierForSubmodule(*submodule())).data(role);
    };
    EXPECT_EQ(row(Qt::ToolTipRole).toString(), "Submodule “vendor/lib”\n- URL: “" + libraryPath + "”");
    EXPECT_EQ(row(VLRepositorySidebarOutlineModel::BadgeTextsRole).toStringList(), QStringList());
    EXPECT_EQ(row(VLRepositorySidebarOutlineModel::AccessoryImageRole).toString(), "");

    folders.writeFile("repo/vendor/lib/one.txt", "1\n");
    folders.writeFile("repo/vendor/lib/two.txt", "2\n");
    reload();
    EXPECT_EQ(row(VLRepositorySidebarOutlineModel::BadgeTextsRole).toStringList(), QStringList{"2"});

    folders.git({"remote", "set-url", "origin", folders.path("elsewhere")}, "repo/vendor/lib");
    reload();
    EXPECT_EQ(row(VLRepositorySidebarOutlineModel::AccessoryImageRole).toString(),
              "repository_sidebar_warning");
    EXPECT_TRUE(row(VLRepositorySidebarOutlineModel::EnabledRole).toBool()) << "still valid";

    // Its folder gone without git knowing: invalid, greyed and warned about.
    QDir(folders.path("repo/vendor/lib")).removeRecursively();
    reload();
    EXPECT_FALSE(row(VLRepositorySidebarOutlineModel::EnabledRole).toBool());
    EXPECT_EQ(row(VLRepositorySidebarOutlineModel::AccessoryImageRole).toString(),
              "repository_sidebar_warning");
}

// A password in a submodule's URL stays in git's files: the row, the pages, the URL sheet and the
// store show and keep the URL without it, and an edit undone gives the file back the URL it held.
TEST_F(SubmoduleSettingsView, aPasswordInASubmodulesURLsIsNeitherShownNorStored)
{
    const QString shared = "https://me:secret@shared.invalid/lib.git";
    folders.git({"config", "-f", ".gitmodules", "submodule.vendor/lib.url", shared}, "repo");
    folders.git({"config", "submodule.vendor/lib.url", "https://me:secret@local.invalid/lib.git"}, "repo");
    folders.git({"remote", "set-url", "origin", "https://me:secret@origin.invalid/lib.git"},
                "repo/vendor/lib");
    reload();

    const auto row = indexOf(VLRepositorySidebarItemLoader::makeIdentifierForSubmodule(*submodule()));
    EXPECT_EQ(row.data(Qt::ToolTipRole).toString(),
              "Submodule “vendor/lib”\n- URL: “https://me@local.invalid/lib.git”");
    clickSubmodule();
    const QStringList expected[] = {
        {"Submodule URL: https://me@local.invalid/lib.git",
         "Submodule Remote URL: https://me@origin.invalid/lib.git (disabled)"},
        {"Remote URL: https://me@shared.invalid/lib.git [Edit]"},
        {"Remote URL: https://me@local.invalid/lib.git [Synchronize Edit]"},
    };
    for (int tab = 0; tab < 3; ++tab) {
        chooseTab(tab);
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            const QStringList rows = shownRows();
            return std::all_of(expected[tab].begin(), expected[tab].end(),
                               [&](const QString& url) { return rows.contains(url); });
        })) << tab
            << ": " << shownRows().join('\n').toStdString();
        EXPECT_FALSE(shownRows().join('\n').contains("secret")) << shownRows().join('\n').toStdString();
    }
    EXPECT_FALSE(storeFilesHold("secret"));

    // The sheet shows the URL without its password; the undo of an edit writes git's URL back.
    chooseTab(1);
    button("Remote URL", "Edit")->click();
    QLineEdit* field = shownField("submoduleURLField");
    ASSERT_TRUE(field);
    EXPECT_EQ(field->text(), "https://me@shared.invalid/lib.git");
    field->setText("https://elsewhere.invalid/lib.git");
    QTest::keyClick(field, Qt::Key_Return);
    const auto sharedURL = [&] {
        return QString::fromUtf8(
                   folders.git({"config", "-f", ".gitmodules", "submodule.vendor/lib.url"}, "repo"))
            .trimmed();
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return sharedURL() == "https://elsewhere.invalid/lib.git"; }));
    VLUndoController& undo =
        *VLGitRepositoryController::sharedControllerForRepository(record)->undoController();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo.isLocked() && undo.canUndo(); }));
    undo.undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return sharedURL() == shared; })) << sharedURL().toStdString();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !undo.isLocked(); }));
    reload();
    EXPECT_FALSE(storeFilesHold("secret"));
}

TEST_F(SettingsView, severalRemoteBranchesAreDeletedTogetherFromTheirMenu)
{
    for (const char* branch : {"feature/login", "feature/search"})
        folders.git({"push", "-q", "origin", branch}, "repo");
    reload();
    const QString login = "Grouped/RemoteBranch/origin/feature/login";
    const QString search = "Grouped/RemoteBranch/origin/feature/search";
    ASSERT_TRUE(indexOf(login).isValid() && indexOf(search).isValid());
    outline().expand(indexOf(login).parent());
    click(login);
    click(search, Qt::ControlModifier);
    const QPoint position = outline().visualRect(indexOf(search)).center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, position, outline().viewport()->mapToGlobal(position));
    QApplication::sendEvent(outline().viewport(), &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_TRUE(menu);
    QAction* remove = nullptr;
    for (QAction* entry : menu->actions())
        if (entry->text() == "Delete 2 Remote Branches…")
            remove = entry;
    ASSERT_TRUE(remove) << menu->actions().size();
    remove->trigger();
    menu->close();
    QMessageBox* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Delete Remote Branches");
    QAbstractButton* confirm = nullptr;
    for (QAbstractButton* candidate : alert->buttons())
        if (candidate->text() == "Delete Branches")
            confirm = candidate;
    ASSERT_TRUE(confirm);
    confirm->click();
    const auto remoteHeads = [&] {
        return QString::fromUtf8(folders.git({"--git-dir", folders.path("remote.git"), "for-each-ref",
                                              "--format=%(refname)"}))
            .trimmed();
    };
    ASSERT_TRUE(pumpMainQueueUntil([&] { return remoteHeads() == "refs/heads/main"; }, 20000))
        << remoteHeads().toStdString();
}

namespace {

// The General tab with the identity area installed, as the application installs it: the
// committer identity's avatar offers the user profiles, the key pop-up creates keys.
class RepositoryIdentitySettings : public RepositorySettingsView {
protected:
    void SetUp() override
    {
        static const bool installed = [] {
            VLIdentityInitializer::install();
            return true;
        }();
        (void)installed;
        RepositorySettingsView::SetUp();
        VLGitUserProfileManager::sharedManager().setBackupFilePath(folders.path("git-user-profiles.plist"));
    }
    void TearDown() override
    {
        VLGitUserProfileManager::sharedManager().setBackupFilePath(QString());
        RepositorySettingsView::TearDown();
    }
    void createProfile(const VLGitUserProfileDescription& description)
    {
        bool done = false;
        VLGitUserProfileManager::sharedManager().createGitUserProfile(description,
                                                                      [&](const ErrorPtr& error) {
                                                                          EXPECT_FALSE(error);
                                                                          done = true;
                                                                      });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }));
    }
    // The avatar menu of the identity row as it opens: its entries as they read, checked ones with "✓",
    // disabled ones "(disabled)".
    QMenu* identityMenu() const
    {
        const QStringList rows = settingsRows(*shownTable());
        for (int row = 0; row < rows.size(); ++row)
            if (rows[row].startsWith("Committer Identity"))
                if (auto* avatar = shownTable()->rowViews()[row]->findChild<QToolButton*>("userImageButton"))
                    return avatar->menu();
        return nullptr;
    }
    QStringList identityMenuEntries() const
    {
        QMenu* menu = identityMenu();
        if (!menu)
            return {"no menu"};
        Q_EMIT menu->aboutToShow();
        QStringList entries;
        for (const QAction* entry : menu->actions())
            if (!entry->isSeparator())
                entries << entry->iconText() + (entry->isChecked() ? " ✓" : "") +
                               (entry->isEnabled() ? "" : " (disabled)");
        return entries;
    }
    void chooseInIdentityMenu(const QString& text) const
    {
        QMenu* menu = identityMenu();
        ASSERT_TRUE(menu);
        Q_EMIT menu->aboutToShow();
        for (QAction* entry : menu->actions())
            if (entry->text() == text) {
                entry->trigger();
                return;
            }
        ADD_FAILURE() << "no entry " << text.toStdString();
    }
};

} // namespace

TEST_F(RepositoryIdentitySettings, theAvatarOffersTheProfilesAndAChosenOneBecomesTheRepositorysIdentity)
{
    createProfile({"Work", "Ada Lovelace", "ada@example.com", QString()});
    createProfile({"Navy", "Grace Hopper", "grace@example.com", QString()});
    const auto identityShown = [&](const QString& row) {
        return pumpMainQueueUntil([&] { return shownRows().contains(row); });
    };
    ASSERT_TRUE(identityShown("Committer Identity: Ada Lovelace <ada@example.com> [Edit]"))
        << shownRows().join('\n').toStdString();
    const QString ada = "Ada Lovelace <ada@example.com> (No GPG Key)";
    const QString grace = "Grace Hopper <grace@example.com> (No GPG Key)";
    EXPECT_EQ(identityMenuEntries(), (QStringList{ada + " ✓", grace, "Manage User Profiles…"}));

    // Another profile writes this repository's identity only, as one undo step.
    chooseInIdentityMenu(grace);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return config("user.email") == "grace@example.com"; }));
    EXPECT_EQ(config("user.name"), "Grace Hopper");
    EXPECT_NE(folders.gitStatus({"config", "--global", "user.email"}), 0) << "this repository's only";
    ASSERT_TRUE(identityShown("Committer Identity: Grace Hopper <grace@example.com> [Edit]"))
        << shownRows().join('\n').toStdString();
    EXPECT_EQ(identityMenuEntries(), (QStringList{ada, grace + " ✓", "Manage User Profiles…"}));
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !undoController().isLocked() && undoController().canUndo(); }));
    undoController().undo();
    // The undo writes the name and the e-mail address apart: the test's own writes wait for both.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return config("user.email") == "ada@example.com" && config("user.name") == "Ada Lovelace" &&
               !undoController().isLocked();
    }));

    // An identity no profile has is offered as a new profile, in the add-profile sheet.
    // Written once Velto's own writes are over (the undo then takes out the signing key), since
    // git takes the configuration's lock.
    settleRepositoryQueue();
    folders.git({"config", "user.name", "Alan Turing"}, "repo");
    folders.git({"config", "user.email", "alan@example.com"}, "repo");
    reload();
    const QString alan = "Alan Turing <alan@example.com> (No GPG Key)";
    ASSERT_TRUE(pumpMainQueueUntil([&] { return identityMenuEntries().size() == 5; }))
        << identityMenuEntries().join('\n').toStdString();
    EXPECT_EQ(identityMenuEntries(),
              (QStringList{ada, grace, alan + " ✓ (disabled)", "Add User Profile “" + alan + "”…",
                           "Manage User Profiles…"}));
    chooseInIdentityMenu("Add User Profile “" + alan + "”…");
    QLineEdit* title = shownField("profileTitleField");
    ASSERT_TRUE(title);
    EXPECT_EQ(title->text(), "New User Profile");
    title->setText("Bletchley");
    QPushButton* add = nullptr;
    for (QPushButton* candidate : title->window()->findChildren<QPushButton*>())
        if (candidate->text() == "Add Profile")
            add = candidate;
    ASSERT_TRUE(add);
    add->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return identityMenuEntries().size() == 4; }))
        << identityMenuEntries().join('\n').toStdString();
    EXPECT_EQ(identityMenuEntries(), (QStringList{ada, grace, alan + " ✓", "Manage User Profiles…"}));
}

TEST_F(RepositoryIdentitySettings, theAvatarNamesAProfileWithAnAmpersandAsItIsCalled)
{
    createProfile({"Cartoon", "Tom & Jerry", "tj@example.com", QString()});
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return shownRows().contains("Committer Identity: Ada Lovelace <ada@example.com> [Edit]");
    })) << shownRows().join('\n').toStdString();
    EXPECT_TRUE(identityMenuEntries().contains("Tom & Jerry <tj@example.com> (No GPG Key)"))
        << identityMenuEntries().join('\n').toStdString();
}

// Two profiles of the same identity both match it; the first is the one ticked, as in the commit view.
TEST_F(RepositoryIdentitySettings, ofTwoProfilesOfTheIdentityTheAvatarTicksTheFirst)
{
    createProfile({"Work", "Ada Lovelace", "ada@example.com", QString()});
    createProfile({"Home", "Ada Lovelace", "ada@example.com", QString()});
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        return shownRows().contains("Committer Identity: Ada Lovelace <ada@example.com> [Edit]");
    })) << shownRows().join('\n').toStdString();
    const QString ada = "Ada Lovelace <ada@example.com> (No GPG Key)";
    EXPECT_EQ(identityMenuEntries(), (QStringList{ada + " ✓", ada, "Manage User Profiles…"}));
}

TEST_F(RepositoryIdentitySettings, createGPGKeyInTheKeyPopUpMakesAKeyForTheIdentityAndSetsItInTheRepository)
{
    TemporaryGPGHome home;
    VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath(home.gpgPath()));
    VLGPGKeyManager::sharedManager().setKeyAlgorithm(QStringLiteral("ed25519"));
    const QStringList identityRows{"General",
                                   "Name: repo",
                                   "Path: " + path(),
                                   "User Description:  [Edit]",
                                   "Committer Identity: Ada Lovelace <ada@example.com> [Edit]",
                                   "GPG",
                                   "Signing: [ ] Sign Commits"};
    ASSERT_TRUE(waitForRows(identityRows + QStringList{"GPG Key: ‹No GPG Key›"}))
        << shownRows().join('\n').toStdString();
    const auto keyPopUp = [&] {
        auto* cell = qobject_cast<VLSettingsMultiValueCellView*>(shownTable()->rowViews().value(7));
        return cell ? cell->popUpButton() : nullptr;
    };
    const auto createEntryEnabled = [&] {
        const int index = keyPopUp()->findText("Create GPG Key…");
        return index >= 0 && qobject_cast<QStandardItemModel*>(keyPopUp()->model())->item(index)->isEnabled();
    };
    ASSERT_TRUE(createEntryEnabled());
    const int create = keyPopUp()->findText("Create GPG Key…");
    keyPopUp()->setCurrentIndex(create);
    Q_EMIT keyPopUp()->activated(create);
    QLineEdit* password = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* field = top->findChild<QLineEdit*>("passwordField"); field && field->isVisible())
                password = field;
        return password != nullptr;
    }));
    EXPECT_EQ(keyPopUp()->currentText(), "No GPG Key") << "the pop-up shows the configured key meanwhile";
    QTest::keyClicks(password, "secret");
    QLineEdit* repeated = password->window()->findChild<QLineEdit*>("repeatedPasswordField");
    ASSERT_TRUE(repeated);
    QTest::keyClicks(repeated, "secret");
    QTest::keyClick(repeated, Qt::Key_Return);

    ASSERT_TRUE(pumpMainQueueUntil([&] { return !config("user.signingkey").isEmpty(); }, 30000));
    const QString fingerprint = config("user.signingkey");
    EXPECT_TRUE(home.gpg({"-K", "--with-colons"}).contains(fingerprint.toLatin1()));
    EXPECT_NE(folders.gitStatus({"config", "--global", "user.signingkey"}), 0)
        << "the repository's identity, not the global one";
    ASSERT_TRUE(waitForRows(identityRows + QStringList{"GPG Key: ‹Ada Lovelace <ada@example.com> (" +
                                                       fingerprint.right(8) + ")›"}))
        << shownRows().join('\n').toStdString();
    EXPECT_FALSE(createEntryEnabled()) << "gpg makes one key per identity";
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !undoController().isLocked() && undoController().canUndo(); }));
    undoController().undo();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !hasConfig("user.signingkey"); }));
}
