/*
 * Drives git-flow through a real main window: menu items are triggered, sheets filled in and
 * buttons clicked, and then git itself is asked what changed. The fixture opens the window on one
 * repository, "repo", and settle() brings the loaded record up to date after git was run directly,
 * since menus and sheets show that record. Sheets and alerts are found by polling the top-level
 * widgets, so a test that expects an alert after a sheet has to tell the two apart. Tests of
 * refusals and cancelled commands compare a fingerprint of the repository from before with one
 * from after.
 */
#include "HeldHook.h"
#include "MainQueuePump.h"
#include "RepositoryFingerprint.h"
#include "RepositoryWindowFixture.h"
#include "SheetPlacement.h"
#include "TemporaryGPGHome.h"
#include "UndoManager.h"
#include "UserDefaults.h"
#include "VLBranchMenuGenerator.h"
#include "VLCreateTagViewController.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryController.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyManager.h"
#include "VLGitFlowInitializer.h"
#include "VLGitFlowRepositoryCommands.h"
#include "VLGitNotificationManager.h"
#include "VLGitRefsManagers.h"
#include "VLGitRemotesManagers.h"
#include "VLGitRepositoryController.h"
#include "VLGitWorkingCopyActivityManager.h"
#include "VLMainContentViewController.h"
#include "VLRepositorySidebarItem.h"
#include "VLRepositorySidebarItemsController.h"
#include "VLRepositorySidebarViewController.h"
#include "VLRepositoryViewController.h"
#include "VLToolbarController.h"
#include "VLUndoController.h"
#include "VLWorkingCopyProgressViewController.h"
#include "VLWorkingTreeInitializer.h"
#include "ZODivGitFlowCommands.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <QTreeView>

namespace {

// The git-flow menu, sheets and commands of a main window over a real repository, the script
// running through the built bridge.
class GitFlowWindowTest : public RepositoryWindowFixture {
protected:
    // The order matters: the managers, the initialisers and the bridge path are in place before
    // the repository is made, and the repository has its user before the record is created and the
    // window shown. The closing settle() means a test starts with a record that is fully loaded
    // and no action running.
    void SetUp() override
    {
        RepositoryWindowFixture::SetUp();
        VLGitRefsManagers::install();
        VLGitRemotesManagers::install();
        // SetUp runs for each test, but a static local is initialised a single time in the
        // process, so the two initialisers are not installed again for the second and later tests.
        static const bool installed = [] {
            VLWorkingTreeInitializer::install();
            VLGitFlowInitializer::install();
            return true;
        }();
        (void)installed;
        // The path is worked out from the folder of the test program, so the tests do not depend
        // on the directory they are started from. It is process-wide state, which TearDown sets
        // back to an empty path.
        ZODivGitFlowCommands::setBridgeProgramPath(
            QDir(QCoreApplication::applicationDirPath()).absoluteFilePath("../../app/git-flow-velto"));
        presentErrorsOnWindow();
        folders.makeRepository();
        // The user is set in the repository's own configuration, which takes precedence over the
        // machine's. Commits made by the tests and by the script therefore work on a machine
        // without any git user, and signing can look for a key of this address.
        folders.git({"config", "user.name", "Flow"}, "repo");
        folders.git({"config", "user.email", "flow@example.com"}, "repo");
        record = makeRecord("repo");
        showWindow();
        settle();
    }

    // A pre-flow-feature-finish hook running that script.
    void writeFeatureFinishHook(const QByteArray& script)
    {
        const QString hook = folders.path("repo/.git/hooks/pre-flow-feature-finish");
        folders.writeFile("repo/.git/hooks/pre-flow-feature-finish", script);
        // A hook without the permission to execute is passed over, and the test would then see the
        // finish succeed. The file has to exist before its permissions can be set, hence the
        // order.
        QFile::setPermissions(hook, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
    // Git-flow enabled, feature "login" started from develop with one commit of its own.
    void startFeatureLoginWithACommit()
    {
        // Ends with feature/login checked out and a commit the record has not read yet. The
        // callers change more of the repository first and then call settle() themselves, so a
        // reload here would be wasted.
        enable();
        commands().startBranchWithName(VLGitFlowBranchKind::Feature, "login", "develop");
        settle();
        folders.writeFile("repo/login.txt", "login\n");
        folders.commitAll("repo", "Log in");
    }

    // An agent that gpg started for a temporary home would otherwise outlive the test. gpgconf
    // finds it through GNUPGHOME, so the agent is stopped while the variable is still set; the
    // folder itself goes later, with the fixture.
    void TearDown() override
    {
        ZODivGitFlowCommands::setBridgeProgramPath({});
        if (gnupgHome) {
            QProcess::execute("gpgconf", {"--kill", "gpg-agent"});
            qunsetenv("GNUPGHOME");
        }
        RepositoryWindowFixture::TearDown();
    }

    // Goes through the shared controller of the record, as undoController() does, so a command run
    // directly by a test leaves its undo step where the test then looks for it.
    VLGitFlowRepositoryCommands& commands() const
    {
        return VLGitFlowRepositoryCommands::forController(
            *VLGitRepositoryController::sharedControllerForRepository(record));
    }
    VLUndoController& undoController() const
    {
        return *VLGitRepositoryController::sharedControllerForRepository(record)->undoController();
    }

    // Waits for the running action, then reloads everything twice.
    void settle()
    {
        // The undo controller is locked while an action runs, so its being unlocked marks the
        // action's end. A failed ASSERT here leaves settle() alone: the calling test carries on
        // with the failure recorded.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !undoController().isLocked(); }));
        for (int round = 0; round < 2; ++round) {
            bool reloaded = false;
            VLGitRepositoryController::sharedControllerForRepository(record)->reloadWithOptions(
                VLGitReloadRepositoryOptionsAll, [&](const ErrorPtr&) { reloaded = true; });
            // The callback can arrive through the main queue, so the queue is pumped until it has
            // run. The drain after it handles what the reload queued, before the next round or the
            // test looks at the record.
            ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
            drainMainQueue();
        }
    }

    // The toolbar's git-flow menu as it opens: "title" or "(title)" for a disabled item, "-" for a
    // separator.
    QStringList flowMenu()
    {
        // In the application the menu is brought up to date when it opens. Nothing opens it here,
        // so the update is called by hand; without it the list would describe the state at some
        // earlier time.
        VLToolbarController& toolbar = window->toolbarController();
        toolbar.updateGitFlowMenu();
        QStringList items;
        for (QAction* item : toolbar.gitFlowMenu()->actions())
            items << (item->isSeparator() ? "-"
                      : item->isEnabled() ? item->text()
                                          : "(" + item->text() + ")");
        return items;
    }

    // Takes the plain title, without the parentheses flowMenu() puts round disabled items. A
    // disabled item fails the test, since triggering it would do nothing and the test would then
    // wait for a sheet in vain.
    void chooseFromFlowMenu(const QString& title)
    {
        // Called for its effect: it refreshes the items before they are searched.
        flowMenu();
        for (QAction* item : window->toolbarController().gitFlowMenu()->actions())
            if (item->text() == title) {
                ASSERT_TRUE(item->isEnabled()) << title.toStdString();
                item->trigger();
                drainMainQueue();
                // Leaves at once after the trigger, because the command may have changed the menu
                // whose actions the loop is walking.
                return;
            }
        FAIL() << "no item " << title.toStdString();
    }

    // Waits for a visible window-modal top-level widget that holds a button, the main window
    // excepted. Null means none came in time. When two qualify at once, the later one in Qt's list
    // is returned, which need not be the newer; callers that expect an alert over a sheet
    // therefore keep polling until they get a widget that is not the sheet.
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

    // Matches the whole title and gives null when there is none. Tests use the null as well: an
    // alert is told from the sheet before it by lacking the sheet's own button.
    static QPushButton* button(QWidget* sheet, const QString& title)
    {
        for (QPushButton* found : sheet->findChildren<QPushButton*>())
            if (found->text() == title)
                return found;
        return nullptr;
    }

    // Once the error area has opened.
    // An alert's text stands as its title, in bold as the stop dialogues' titles are.
    static bool titleIsBold(const QWidget* alert)
    {
        // This is the object name QMessageBox gives to the label that shows its text. A widget
        // without such a label counts as not bold, so the check fails instead of crashing.
        const auto* title = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        return title && title->font().bold();
    }
    // Waits, because a message may appear with a delay or in an area that opens gradually. A label
    // in an area still closed can already be visible and hold the text, so it must also have some
    // height. The text has to match in full; a part of a longer message is not enough.
    static bool shows(QWidget* sheet, const QString& text)
    {
        return pumpMainQueueUntil([&] {
            for (QLabel* label : sheet->findChildren<QLabel*>())
                if (label->text() == text && label->isVisible() && label->height() > 0)
                    return true;
            return false;
        });
    }

    // Returns when the command's action has ended and the record is reloaded, so the caller can
    // ask git for the result straight away. Where a test has to look at an alert, a hook or a
    // question before that, it clicks the button itself instead. The button must be enabled, as a
    // click on a disabled one is silently ignored.
    void submit(QWidget* sheet, const QString& title)
    {
        QPushButton* found = button(sheet, title);
        ASSERT_TRUE(found) << title.toStdString();
        ASSERT_TRUE(found->isEnabled()) << title.toStdString();
        QTest::mouseClick(found, Qt::LeftButton);
        drainMainQueue();
        settle();
    }

    // Trimming takes off git's final newline, and with it a space at the end. A key with an empty
    // value is printed as its name and a space, so a listing that ends with the empty version tag
    // prefix compares equal to text ending in "gitflow.prefix.versiontag".
    QString git(const QStringList& arguments) const
    {
        return QString::fromUtf8(folders.git(arguments, "repo")).trimmed();
    }

    // Skips the sheet and runs the command behind it. The values are the production and
    // development branches, the feature, release, hotfix and support prefixes, and an empty
    // version tag prefix, so the tag of release "1.0" is plain "1.0". The repository has just
    // "main" at first, so this also creates "develop".
    void enable()
    {
        commands().enableGitFlowWithConfiguration(
            {"main", "develop", "feature/", "release/", "hotfix/", "support/", {}});
        settle();
    }

    // Git-flow on, features "alpha" and "beta" with a commit each, develop checked out.
    void startTwoFeaturesFromDevelop()
    {
        // Both features start from develop, so neither holds the other's file and a test can see
        // which one was merged. Ending on develop matters too: HEAD is then on no feature branch
        // and cannot decide which one the finish sheet chooses.
        enable();
        for (const char* name : {"alpha", "beta"}) {
            commands().startBranchWithName(VLGitFlowBranchKind::Feature, name, "develop");
            settle();
            folders.writeFile(QStringLiteral("repo/%1.txt").arg(name), "x\n");
            folders.commitAll("repo", name);
        }
        folders.git({"checkout", "-q", "develop"}, "repo");
        settle();
    }

    // Set by tests that make a GnuPG home of their own; for the others it stays null, which tells
    // TearDown to leave the agent and the environment alone.
    std::unique_ptr<QTemporaryDir> gnupgHome;
};

// The same window with the repository sidebar in it, as the application has it.
class GitFlowSidebarTest : public GitFlowWindowTest {
protected:
    // The factory has to be in place before the base SetUp, because that is where the window is
    // shown and its sidebar is made.
    void SetUp() override
    {
        VLAbstractRepositorySidebarViewController::setFactory(
            [] { return std::make_unique<VLRepositorySidebarViewController>(); });
        GitFlowWindowTest::SetUp();
    }
    // The reverse of SetUp: the base fixture is torn down first, and then the factory is cleared,
    // so that tests of the plain window fixture run later are not given a sidebar.
    void TearDown() override
    {
        GitFlowWindowTest::TearDown();
        VLAbstractRepositorySidebarViewController::setFactory({});
    }

    // Clicks the branch's row, which takes the focus and so joins the window's chain of commands.
    void clickBranchRow(const QString& name)
    {
        auto& sidebar = dynamic_cast<VLRepositorySidebarViewController&>(
            *window->mainContentViewController().repositoryViewController()->sidebarViewController());
        auto& outline = static_cast<QTreeView&>(*sidebar.outlineView());
        QString identifier;
        // The sidebar fills in after the repository has loaded, so both the item and its row in
        // the model are waited for. The identifier is kept from the successful try and used below
        // to find the row and to check the selection.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            const auto* item = sidebar.sidebarItemsController()
                                   ? sidebar.sidebarItemsController()->branchItemForRefName(name)
                                   : nullptr;
            identifier = item ? item->identifier() : QString();
            return item && sidebar.indexForIdentifier(identifier).isValid();
        })) << name.toStdString();
        const QModelIndex index = sidebar.indexForIdentifier(identifier);
        // visualRect gives a usable place to click just for a row inside the visible part, so the
        // row is scrolled there first.
        outline.scrollTo(index);
        window->window()->activateWindow();
        QTest::mouseClick(outline.viewport(), Qt::LeftButton, {}, outline.visualRect(index).center());
        outline.setFocus();
        // Focus and selection are both waited for, since the menu command finds the selected
        // branch through the widget that has the focus. A selection without the focus would leave
        // the sidebar out of that search.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return QApplication::focusWidget() == &outline &&
                   sidebar.selectedItemIdentifiers() == QStringList{identifier};
        })) << name.toStdString();
    }
};

// The menu with git-flow on and no feature, hotfix or release branch: each start is enabled, each
// finish is dimmed because there is nothing to finish.
const QStringList enabledMenuWithoutBranches{
    "Start Feature…", "(Finish Feature…)", "-", "Start Hotfix…",       "(Finish Hotfix…)", "-",
    "Start Release…", "(Finish Release…)", "-", "Configure Git-Flow…", "Disable Git-Flow"};

} // namespace

// Follows one configuration through its whole life: enabled in the sheet, undone, redone, changed,
// changed back, disabled and restored. After each step the keys are read from git, not from the
// record, and the undo title shows which step is on top.
TEST_F(GitFlowWindowTest, enablingFromTheMenuWritesTheDefaultsAndUndoRedoAndDisableFollowGitsConfiguration)
{
    EXPECT_EQ(flowMenu(), QStringList({"Enable Git-Flow…"}));
    chooseFromFlowMenu("Enable Git-Flow…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* feature = sheet->findChild<QLineEdit*>("featureBranchPrefixField");
    ASSERT_TRUE(feature);
    // A leading dash makes this no valid ref name, so the sheet must say so and block Configure.
    feature->setText("-f/");
    EXPECT_TRUE(shows(sheet, "-f/ is not a valid prefix format"));
    EXPECT_FALSE(button(sheet, "Configure")->isEnabled());
    sheet->findChild<QLineEdit*>("hotfixBranchPrefixField")->setText("fix/");
    EXPECT_FALSE(button(sheet, "Configure")->isEnabled())
        << "the fault is forgotten once another field changes";
    // An emptied field is valid again and stands for its default: the configuration below has
    // "feature/", though nothing is typed here when the sheet is submitted.
    feature->clear();
    // The repository's production line is "main": no "master" is made beside it.
    EXPECT_EQ(sheet->findChild<QComboBox*>("masterBranchField")->lineEdit()->placeholderText(), "main");
    submit(sheet, "Configure");

    // The keys in the order git finds them in the file. "fix/" is the one value typed in the
    // sheet; the others are its defaults, with "main" as the production branch because that is
    // what the repository has.
    const QString configured = "gitflow.branch.master main\ngitflow.branch.develop develop\n"
                               "gitflow.prefix.feature feature/\ngitflow.prefix.release release/\n"
                               "gitflow.prefix.hotfix fix/\ngitflow.prefix.support support/\n"
                               "gitflow.prefix.versiontag";
    EXPECT_EQ(git({"config", "--get-regexp", "^gitflow\\."}), configured);
    EXPECT_EQ(git({"for-each-ref", "--format=%(refname:short)", "refs/heads/"}), "develop\nmain");
    EXPECT_EQ(flowMenu(), enabledMenuWithoutBranches);
    EXPECT_EQ(undoController().undoManager()->undoMenuItemTitle(), "Undo Enable Git-Flow");

    undoController().undo();
    settle();
    // git config ends with status 1 when no key matches, so this says that no git-flow key is
    // left. The git() helper is not used, as the exit status is what counts.
    EXPECT_EQ(folders.gitStatus({"config", "--get-regexp", "^gitflow\\."}, "repo"), 1);
    EXPECT_EQ(git({"for-each-ref", "--format=%(refname:short)", "refs/heads/"}), "main")
        << "the develop branch enabling made is gone";
    EXPECT_EQ(flowMenu(), QStringList({"Enable Git-Flow…"}));
    undoController().redo();
    settle();
    // The redo writes the configuration first submitted, "fix/" included, and makes the develop
    // branch that the undo had deleted.
    EXPECT_EQ(git({"config", "--get-regexp", "^gitflow\\."}), configured);
    EXPECT_EQ(git({"for-each-ref", "--format=%(refname:short)", "refs/heads/"}), "develop\nmain");

    // Reconfiguring shows the values git holds and is undone to them.
    chooseFromFlowMenu("Configure Git-Flow…");
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QLineEdit*>("hotfixBranchPrefixField")->text(), "fix/");
    sheet->findChild<QLineEdit*>("releaseBranchPrefixField")->setText("rel/");
    submit(sheet, "Configure");
    // Just the release prefix was typed; the undo below must bring back the complete earlier
    // listing, which shows that the update touched nothing it could not restore.
    EXPECT_EQ(git({"config", "gitflow.prefix.release"}), "rel/");
    EXPECT_EQ(undoController().undoManager()->undoMenuItemTitle(), "Undo Update Git-Flow Configuration");
    undoController().undo();
    settle();
    EXPECT_EQ(git({"config", "--get-regexp", "^gitflow\\."}), configured);

    chooseFromFlowMenu("Disable Git-Flow");
    settle();
    EXPECT_EQ(folders.gitStatus({"config", "--get-regexp", "^gitflow\\."}, "repo"), 1);
    EXPECT_EQ(undoController().undoManager()->undoMenuItemTitle(), "Undo Disable Git-Flow");
    undoController().undo();
    settle();
    // Disabling took the keys away but left the branches, so writing the keys back is enough for
    // the menu to offer the same commands as before.
    EXPECT_EQ(git({"config", "--get-regexp", "^gitflow\\."}), configured);
    EXPECT_EQ(flowMenu(), enabledMenuWithoutBranches);
}

// Keys git already holds before git-flow is turned on are offered in the sheet and kept.
TEST_F(GitFlowWindowTest, enablingOffersTheKeysTheConfigurationAlreadyHolds)
{
    // The keys are set behind the application's back and no settle() follows. The sheet shows them
    // nevertheless, because enabling reads the configuration from git at that moment and does not
    // rely on the loaded record.
    for (const QStringList& setting : {QStringList{"gitflow.prefix.feature", "feat/"},
                                       {"gitflow.branch.develop", "next"},
                                       {"gitflow.prefix.versiontag", "v"}})
        folders.git(QStringList{"config"} + setting, "repo");
    chooseFromFlowMenu("Enable Git-Flow…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // Some fields are line edits and some are combo boxes with a line edit inside, so the name is
    // tried as both. A field that is missing gives a text no expected value equals, so the test
    // fails with that text and does not crash.
    const auto field = [&](const char* name) {
        auto* edit = sheet->findChild<QLineEdit*>(name);
        if (!edit)
            if (auto* combo = sheet->findChild<QComboBox*>(name))
                edit = combo->lineEdit();
        return edit ? edit->text() : QStringLiteral("(no field)");
    };
    EXPECT_EQ(field("featureBranchPrefixField"), "feat/");
    EXPECT_EQ(field("developBranchField"), "next");
    EXPECT_EQ(field("versionTagPrefixField"), "v");
    // Git holds no key for the production branch, so the field is left empty and not filled with a
    // guess. Submitting it empty writes the default, "main".
    EXPECT_EQ(field("masterBranchField"), "");
    submit(sheet, "Configure");
    // The order shows that keys already in the file stayed where they were: the prefix section was
    // created first, then the branch section, and the new "master" key was added at the end of the
    // latter. The other prefixes are also written, but the pattern leaves them out.
    EXPECT_EQ(
        git({"config", "--get-regexp", "^gitflow\\.(branch|prefix)\\.(master|develop|feature|versiontag)"}),
        "gitflow.prefix.feature feat/\ngitflow.prefix.versiontag v\ngitflow.branch.develop next\n"
        "gitflow.branch.master main");
    // The development branch kept is "next", so that is the branch created; no "develop" appears
    // beside it.
    EXPECT_EQ(git({"for-each-ref", "--format=%(refname:short)", "refs/heads/"}), "main\nnext");
}

// Keys of the sections set before git-flow was turned on (a partial set-up, a prefix the sheet does
// not know) are back as they were after its undo, not removed with the sections.
TEST_F(GitFlowWindowTest, undoingEnableWritesBackTheKeysTheSectionsHeldBefore)
{
    for (const QStringList& setting : {QStringList{"gitflow.prefix.bugfix", "bugfix/"},
                                       {"gitflow.prefix.feature", "feat/"},
                                       {"gitflow.branch.develop", "next"}})
        folders.git(QStringList{"config"} + setting, "repo");
    // Taken before enabling: three keys, one of them a prefix the sheet does not offer. The undo
    // has to arrive at exactly this listing, not at an empty one.
    const QString before = git({"config", "--get-regexp", "^gitflow\\."});
    enable();
    // Enabling with fixed values overwrites "feat/", so there is a lost value for the undo to
    // bring back.
    EXPECT_EQ(git({"config", "gitflow.prefix.feature"}), "feature/");
    EXPECT_EQ(undoController().undoManager()->undoMenuItemTitle(), "Undo Enable Git-Flow");
    // A branch enabling made that is checked out stays: deleting it would leave HEAD on nothing.
    folders.git({"checkout", "-q", "develop"}, "repo");
    settle();
    undoController().undo();
    settle();
    EXPECT_EQ(git({"config", "--get-regexp", "^gitflow\\."}), before);
    // The keys are back but develop is still listed, since it is checked out. Had it been deleted,
    // HEAD would name a branch that does not exist.
    EXPECT_EQ(git({"for-each-ref", "--format=%(refname:short)", "refs/heads/"}), "develop\nmain");
    EXPECT_EQ(flowMenu(), QStringList({"Enable Git-Flow…"}));
    // The redo finds develop already there, as the undo had to keep it, and must succeed all the
    // same.
    undoController().redo();
    settle();
    EXPECT_EQ(git({"config", "gitflow.branch.develop"}), "develop");
    EXPECT_EQ(flowMenu(), enabledMenuWithoutBranches);
}

// Reconfiguring to a develop branch that does not exist makes it; the undo takes it away again, as
// the undo of enabling does, and writes back what the sections held.
TEST_F(GitFlowWindowTest, undoingAnUpdateDeletesTheDevelopBranchItMade)
{
    enable();
    const QString configured = git({"config", "--get-regexp", "^gitflow\\."});
    chooseFromFlowMenu("Configure Git-Flow…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // Typed into the combo box's own line edit, because a branch that does not exist yet cannot be
    // picked from the list.
    sheet->findChild<QComboBox*>("developBranchField")->lineEdit()->setText("next");
    submit(sheet, "Configure");
    EXPECT_EQ(git({"for-each-ref", "--format=%(refname:short)", "refs/heads/"}), "develop\nmain\nnext");
    EXPECT_EQ(undoController().undoManager()->undoMenuItemTitle(), "Undo Update Git-Flow Configuration");
    undoController().undo();
    settle();
    EXPECT_EQ(git({"config", "--get-regexp", "^gitflow\\."}), configured);
    EXPECT_EQ(git({"for-each-ref", "--format=%(refname:short)", "refs/heads/"}), "develop\nmain")
        << "the develop branch the update made is gone";
    undoController().redo();
    settle();
    // The redo sets the key and makes the branch again; the key alone would leave git-flow
    // pointing at a branch that is not there.
    EXPECT_EQ(git({"config", "gitflow.branch.develop"}), "next");
    EXPECT_EQ(git({"for-each-ref", "--format=%(refname:short)", "refs/heads/"}), "develop\nmain\nnext");
}

// Disabling removes the two sections whole, keys the configure sheet does not know among them; its
// undo writes back every one as git held it, and a write git refuses leaves the file untouched.
TEST_F(GitFlowWindowTest, undoingDisableWritesBackEveryKeyOfTheSectionsAsGitHeldIt)
{
    enable();
    // Each setting tests another way to lose something: a prefix the sheet does not know, a value
    // with a space, a second value for one key, and two keys that look related but belong to other
    // sections. In "gitflow.branch.feature/x.base" the subsection is "branch.feature/x", not
    // "branch", and "gitflow.origin" has no subsection at all.
    for (const QStringList& setting : {QStringList{"gitflow.prefix.bugfix", "bugfix/"},
                                       {"gitflow.prefix.versiontag", "v 1"},
                                       {"--add", "gitflow.prefix.support", "other/"},
                                       {"gitflow.branch.feature/x.base", "develop"},
                                       {"gitflow.origin", "upstream"}})
        folders.git(QStringList{"config"} + setting, "repo");
    // Entries as git prints them, each with its value's bytes; the sections come back at the file's end.
    const auto entries = [&] {
        // With -z git prints the key, a newline, the value and then a NUL, so a value with spaces
        // or several words cannot be mistaken for two entries. The list is sorted because restored
        // sections may stand elsewhere in the file.
        QList<QByteArray> found =
            folders.git({"config", "-z", "--get-regexp", "^gitflow\\."}, "repo").split('\0');
        std::sort(found.begin(), found.end());
        return found;
    };
    const QList<QByteArray> configured = entries();
    // Enabling writes 7 keys. The bugfix prefix makes 8, the new version tag prefix replaces one,
    // the second support value makes 9, and the last two settings make 11. Splitting after the
    // final NUL adds an empty piece, hence 12.
    ASSERT_EQ(configured.size(), 11 + 1) << "eleven entries, each ended by NUL";

    chooseFromFlowMenu("Disable Git-Flow");
    settle();
    const QList<QByteArray> disabled = entries();
    // What is left are the two keys from the other sections, and the empty piece from the split,
    // which sorts first.
    EXPECT_EQ(disabled,
              (QList<QByteArray>{"", "gitflow.branch.feature/x.base\ndevelop", "gitflow.origin\nupstream"}));
    EXPECT_EQ(flowMenu(), QStringList({"Enable Git-Flow…"}));
    undoController().undo();
    settle();
    EXPECT_EQ(entries(), configured);
    EXPECT_EQ(flowMenu(), enabledMenuWithoutBranches);
    undoController().redo();
    settle();
    EXPECT_EQ(entries(), disabled);

    const auto configFile = [&] {
        QFile config(folders.path("repo/.git/config"));
        return config.open(QIODevice::ReadOnly) ? config.readAll() : QByteArray();
    };
    // Git makes this lock file itself before it rewrites the configuration and gives up if it is
    // already there, so its presence makes the next write fail.
    folders.writeFile("repo/.git/config.lock", "");
    const QByteArray file = configFile();
    undoController().undo();
    settle();
    // The whole file is compared by its bytes, so a section half written back would show up. The
    // menu agrees with the file: git-flow still counts as off after the failed undo.
    EXPECT_EQ(configFile(), file);
    EXPECT_EQ(flowMenu(), QStringList({"Enable Git-Flow…"}));
}

// The complete path by menu and sheets: names the start sheet refuses, a start, one commit, a
// finish. The end is read from git: develop checked out, the feature branch gone, its commit on
// develop.
TEST_F(GitFlowWindowTest, aFeatureStartedAndFinishedFromTheMenuEndsMergedIntoDevelopAndRemoved)
{
    enable();
    chooseFromFlowMenu("Start Feature…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("startingPointField")->currentText(), "develop");
    auto* name = sheet->findChild<QLineEdit*>("nameField");
    // One row for each kind of refusal. A space has a message of its own; "-x" is named as typed,
    // while "a..b" is named with its prefix, as "feature/a..b". The quote is allowed by git in a
    // branch name, but the script would pass it to a shell.
    const struct {
        const char* typed;
        const char* shown;
    } refusals[] = {{"log in", "Spaces are not allowed in branch names"},
                    {"-x", "-x is not a valid ref format"},
                    {"a..b", "feature/a..b is not a valid ref format. A name cannot hold “..”."},
                    {"a';id;'",
                     "The character “'” cannot be used with git-flow: its script would read it as a "
                     "shell command"}};
    for (const auto& refusal : refusals) {
        name->setText(refusal.typed);
        EXPECT_TRUE(shows(sheet, refusal.shown)) << refusal.typed;
        EXPECT_FALSE(button(sheet, "Start Feature")->isEnabled()) << refusal.typed;
    }
    name->setText("login");
    submit(sheet, "Start Feature");
    // The start leaves the new branch checked out, so the commit made next goes to the feature.
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "feature/login");

    folders.writeFile("repo/login.txt", "login\n");
    folders.commitAll("repo", "Log in");
    settle();
    // Item 1 of the menu, without parentheses: with a feature branch in the record the finish is
    // now enabled.
    EXPECT_EQ(flowMenu().value(1), "Finish Feature…");
    chooseFromFlowMenu("Finish Feature…");
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("branchField")->currentText(), "feature/login");
    EXPECT_FALSE(sheet->findChild<QCheckBox*>("preserveMergesCheckBox")->isEnabled());
    submit(sheet, "Finish Feature");

    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "develop");
    EXPECT_EQ(git({"branch", "--list", "feature/*"}), "");
    // The newest commit on develop is the feature's own: develop had not moved since the start, so
    // no merge commit was put on top of it.
    EXPECT_EQ(git({"log", "-1", "--format=%s", "develop"}), "Log in");
    EXPECT_EQ(flowMenu(), enabledMenuWithoutBranches);
}

// A release or hotfix whose version tag exists can only be refused by the script, after the
// changes were stashed: the start sheet says so first.
TEST_F(GitFlowWindowTest, aReleaseOrHotfixWhoseVersionTagExistsIsRefusedByItsStartSheet)
{
    // The version tag prefix is "v", so the name "1.0" asks for the tag "v1.0", which is made
    // below. "1.1" asks for "v1.1", which is free, and the same sheet then allows the start.
    commands().enableGitFlowWithConfiguration(
        {"main", "develop", "feature/", "release/", "hotfix/", "support/", "v"});
    folders.git({"tag", "v1.0"}, "repo");
    settle();
    for (const QString kind : {"Release", "Hotfix"}) {
        chooseFromFlowMenu("Start " + kind + "…");
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        auto* name = sheet->findChild<QLineEdit*>("nameField");
        name->setText("1.0");
        EXPECT_TRUE(shows(sheet, "A tag “v1.0” already exists")) << kind.toStdString();
        EXPECT_FALSE(button(sheet, "Start " + kind)->isEnabled()) << kind.toStdString();
        name->setText("1.1");
        EXPECT_TRUE(button(sheet, "Start " + kind)->isEnabled()) << kind.toStdString();
        // The sheet is cancelled although its name is now valid: nothing must be started, or the
        // second kind would begin from another state.
        QTest::mouseClick(button(sheet, "Cancel"), Qt::LeftButton);
        settle();
    }
}

// The script refuses every command while a branch the configuration names is missing, saying only
// that git-flow is not set up: the start and finish sheets say which branch is missing instead.
TEST_F(GitFlowWindowTest, aStartOrFinishSheetSaysWhichConfiguredBranchIsMissing)
{
    startFeatureLoginWithACommit();
    const struct {
        const char* key;
        const char* branch;
        const char* shown;
    } cases[] = {{"gitflow.branch.develop", "dev",
                  "The development branch “dev” of the git-flow configuration does not exist. Choose "
                  "Configure Git-Flow… to create it or to name another branch."},
                 {"gitflow.branch.master", "production",
                  "The production branch “production” of the git-flow configuration does not exist. Choose "
                  "Configure Git-Flow… to create it or to name another branch."}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.branch);
        // The value is kept so that it can be put back after the round. Otherwise the second case
        // would have two missing branches and the message could name either.
        const QString configured = git({"config", test.key}).trimmed();
        folders.git({"config", test.key, test.branch}, "repo");
        settle();
        // Taken after the key was changed, so the comparison below covers what the sheets do and
        // not the test's own change.
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
        for (const QString& kind : {QStringLiteral("Start Feature"), QStringLiteral("Finish Feature")}) {
            chooseFromFlowMenu(kind + "…");
            QWidget* sheet = shownSheet();
            ASSERT_TRUE(sheet);
            // The start sheet has a name field and the finish sheet has none. A valid name is
            // typed so that an empty one is not the reason why the button is disabled.
            if (auto* name = sheet->findChild<QLineEdit*>("nameField"))
                name->setText("signup");
            EXPECT_TRUE(shows(sheet, test.shown)) << kind.toStdString();
            EXPECT_FALSE(button(sheet, kind)->isEnabled()) << kind.toStdString();
            QTest::mouseClick(button(sheet, "Cancel"), Qt::LeftButton);
            settle();
        }
        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(after, before) << before.differences(after).join('\n').toStdString();
        folders.git({"config", test.key, configured}, "repo");
    }
}

// The item in a branch's own menu carries that branch, so the sheet opens with it chosen although
// a second feature exists and develop is checked out. For develop the item is missing altogether,
// not just disabled.
TEST_F(GitFlowWindowTest, aBranchsMenuFinishesItsFeatureWithThatBranchChosen)
{
    startTwoFeaturesFromDevelop();
    const auto alpha = record->branchForRefName("feature/alpha");
    ASSERT_TRUE(alpha);
    std::unique_ptr<QMenu> menu(VLBranchMenuGenerator::menuForBranch(alpha, window->window()));
    QAction* finish = menu->findChild<QAction*>("finishGitFlowFeatureBranch:");
    ASSERT_TRUE(finish);
    // The title uses the name without its prefix, in curly quotes and followed by an ellipsis; the
    // escapes spell out those characters.
    EXPECT_EQ(finish->text(), "Finish Feature \u201calpha\u201d\u2026");
    ASSERT_TRUE(finish->isEnabled());
    std::unique_ptr<QMenu> developMenu(
        VLBranchMenuGenerator::menuForBranch(record->branchForRefName("develop"), window->window()));
    EXPECT_FALSE(developMenu->findChild<QAction*>("finishGitFlowFeatureBranch:"));

    finish->trigger();
    drainMainQueue();
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->findChild<QComboBox*>("branchField")->currentText(), "feature/alpha");
    submit(sheet, "Finish Feature");
    // The feature that was not chosen is still there, so the choice in the menu decided what was
    // finished.
    EXPECT_EQ(git({"branch", "--list", "feature/*"}), "feature/beta");

    // Given a branch of another kind, the sheet names the fault.
    commands().finishBranch(VLGitFlowBranchKind::Feature, record->branchForRefName("develop"));
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(shows(sheet, "Not a gitflow feature branch"));
    EXPECT_FALSE(button(sheet, "Finish Feature")->isEnabled());
    QTest::mouseClick(button(sheet, "Cancel"), Qt::LeftButton);
    drainMainQueue();
    // Develop received alpha's file and not beta's, and the cancelled sheet for develop added
    // nothing.
    EXPECT_EQ(git({"ls-tree", "--name-only", "develop"}), "README.md\nalpha.txt");
}

// The menu's Finish Feature names no branch: it takes the feature branch selected in the sidebar,
// and with a branch of another kind selected the sheet starts at the first feature branch.
TEST_F(GitFlowSidebarTest, theMenusFinishFeatureTakesTheFeatureBranchSelectedInTheSidebar)
{
    startTwoFeaturesFromDevelop();
    const struct {
        const char* selectedRow;
        const char* chosen;
    } cases[] = {{"feature/beta", "feature/beta"}, {"develop", "feature/alpha"}};
    for (const auto& selection : cases) {
        clickBranchRow(selection.selectedRow);
        chooseFromFlowMenu("Finish Feature…");
        QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet) << selection.selectedRow;
        EXPECT_EQ(sheet->findChild<QComboBox*>("branchField")->currentText(), selection.chosen)
            << selection.selectedRow;
        QTest::mouseClick(button(sheet, "Cancel"), Qt::LeftButton);
        // The old sheet has to be gone before the next round, or shownSheet() could find it again
        // and the test would read the earlier choice.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !sheet || !sheet->isVisible(); }));
        drainMainQueue();
    }
}

// Makes a real key in a GnuPG home of its own and finishes a release with signing on. Three states
// of the sheet are checked: no gpg found, a key but no message yet, and everything given. Git then
// verifies the tag.
TEST_F(GitFlowWindowTest, aReleaseFinishedWithAMessageAndSigningOnMakesAGoodSignedTag)
{
    gnupgHome = std::make_unique<QTemporaryDir>();
    // Set before the first gpg call, because child processes copy the environment when they start.
    // Without it the key would go into the home of the user who runs the tests.
    qputenv("GNUPGHOME", QFile::encodeName(gnupgHome->path()));
    QProcess gpg;
    // Batch and loopback mode take the passphrase from the command line, so no window asks for it
    // and the test can run unattended.
    gpg.start("gpg", {"--batch", "--pinentry-mode", "loopback", "--passphrase", "", "--quick-gen-key",
                      "Flow <flow@example.com>", "default", "default", "never"});
    ASSERT_TRUE(gpg.waitForFinished(60000));
    gpg.start("gpg", {"--batch", "--with-colons", "--list-secret-keys"});
    ASSERT_TRUE(gpg.waitForFinished(60000));
    QString key;
    // In gpg's colon format a line beginning with "fpr" has the fingerprint in its tenth field,
    // index 9. The first such line belongs to the main key; the check for an empty key skips those
    // of subkeys that follow.
    for (const QByteArray& line : gpg.readAllStandardOutput().split('\n'))
        if (line.startsWith("fpr:") && key.isEmpty())
            key = QString::fromLatin1(line.split(':').value(9));
    // The repository needs a signing key of its own for the sheet to offer signing; a key in the
    // GnuPG home is not enough.
    folders.git({"config", "user.signingkey", key}, "repo");
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDialogueOptionSignTag),
                                                  true);
    enable();
    commands().startBranchWithName(VLGitFlowBranchKind::Release, "1.0", "develop");
    settle();
    folders.writeFile("repo/version.txt", "1.0\n");
    folders.commitAll("repo", "Version 1.0");
    settle();
    // Item 7 is the release's finish, now enabled, and item 3 the hotfix's start: an open release
    // does not stop a hotfix from being started.
    EXPECT_EQ(flowMenu().value(7), "Finish Release…");
    EXPECT_EQ(flowMenu().value(3), "Start Hotfix…");

    const auto keyRows = [](QWidget* sheet) {
        QStringList rows;
        auto* keys = sheet->findChild<QComboBox*>("gpgKeyField");
        // The loop's condition also covers a sheet without this field, which gives an empty list.
        for (int row = 0; keys && row < keys->count(); ++row)
            rows << keys->itemText(row);
        return rows;
    };
    // Without a gpg on PATH and before the key records are read: nothing to sign with.
    {
        const QByteArray path = qgetenv("PATH");
        const QTemporaryDir emptyFolder;
        // PATH names an empty folder just until the search for gpg has reported back. It is then
        // restored, because git and gpg themselves are found through it.
        qputenv("PATH", QFile::encodeName(emptyFolder.path()));
        bool looked = false;
        VLGPGBinaryController::sharedController().updateDefaultGPGBinary(
            [&](const std::shared_ptr<VLGPGBinary>&, const ErrorPtr&) { looked = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return looked; }));
        qputenv("PATH", path);
    }
    chooseFromFlowMenu("Finish Release…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(keyRows(sheet), QStringList({"GPG Key Not Found"}));
    EXPECT_FALSE(sheet->findChild<QCheckBox*>("signTagCheckBox")->isEnabled());
    QTest::mouseClick(button(sheet, "Cancel"), Qt::LeftButton);
    drainMainQueue();

    VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath("/usr/bin/gpg"));
    // The default program is shared by the whole process. The guard resets it even when an ASSERT
    // leaves the test early, so later tests do not find a gpg they did not ask for.
    const auto noGPG = qScopeGuard([] { VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr); });
    ErrorPtr error;
    ASSERT_TRUE(VLGPGKeyManager::sharedManager().reload(&error));
    chooseFromFlowMenu("Finish Release…");
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    // Finishing is blocked although key and branch are chosen, because the tag still has no
    // message.
    EXPECT_FALSE(button(sheet, "Finish Release")->isEnabled());
    auto* keys = sheet->findChild<QComboBox*>("gpgKeyField");
    const QStringList rows = keyRows(sheet);
    // A row shows the key's user and, in parentheses, the last 8 characters of its fingerprint.
    EXPECT_EQ(rows, QStringList({"Flow <flow@example.com> (" + key.right(8) + ")"}));
    EXPECT_TRUE(keys->isEnabled());
    auto* message = sheet->findChild<QPlainTextEdit*>("tagMessageField");
    // Text is put in and taken out again so that the field counts as edited when the sheet is
    // expected to ask for the message.
    message->setPlainText("x");
    message->clear();
    EXPECT_TRUE(shows(sheet, "Tag message is required"));
    message->setPlainText("Release 1.0\n\nFirst public release.");
    submit(sheet, "Finish Release");

    // git tag -v succeeds when the signature is good, and fails for a tag that is unsigned or
    // signed by a key it cannot check.
    EXPECT_EQ(folders.gitStatus({"tag", "-v", "1.0"}, "repo"), 0);
    // The blank line in the typed message divides it into subject and body; both must arrive in
    // the tag unchanged.
    EXPECT_EQ(git({"for-each-ref", "--format=%(contents:subject)|%(contents:body)", "refs/tags/1.0"}),
              "Release 1.0|First public release.");
    EXPECT_EQ(git({"branch", "--list", "release/*"}), "");
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsDialogueOptionSignTag),
                                                  false);
}

// A version tag that a finish of this release did not make is refused by the sheet, before the
// branch is checked out; the tag of a finish that stopped on a conflict after tagging lets the
// finish go on again.
TEST_F(GitFlowWindowTest, aReleaseFinishRefusesAnotherVersionTagFirstAndTakesUpItsOwnStoppedFinish)
{
    enable();
    commands().startBranchWithName(VLGitFlowBranchKind::Release, "1.0", "develop");
    settle();
    folders.writeFile("repo/version.txt", "1.0\n");
    folders.commitAll("repo", "Version 1.0");
    folders.git({"checkout", "-q", "develop"}, "repo");
    // Develop changes the same file as the release, so the later merge into develop conflicts,
    // while the merge into main does not.
    folders.writeFile("repo/version.txt", "develop\n");
    folders.commitAll("repo", "Version on develop");
    // The tag has the name the release would use but stands on develop's own commit, not on a
    // merge of the release, so no finish can have made it.
    folders.git({"tag", "1.0", "develop"}, "repo");
    settle();
    // Finishes the release from the menu. With expectsAlert it returns the texts of the alert that
    // follows; otherwise it waits for the finish to end and returns an empty list.
    const auto finish = [&](bool expectsAlert) {
        chooseFromFlowMenu("Finish Release…");
        // Held weakly: an alert made once the sheet is gone may take its address.
        const QPointer<QWidget> sheet = shownSheet();
        EXPECT_TRUE(sheet);
        // A plain return instead of an ASSERT, because ASSERT can be used just in functions that
        // return nothing, and this one returns the texts.
        if (!sheet)
            return QStringList();
        sheet->findChild<QPlainTextEdit*>("tagMessageField")->setPlainText("Release 1.0");
        if (!expectsAlert) {
            submit(sheet, "Finish Release");
            return QStringList();
        }
        QTest::mouseClick(button(sheet, "Finish Release"), Qt::LeftButton);
        QWidget* alert = nullptr;
        pumpMainQueueUntil([&] {
            alert = shownSheet();
            // The alert must be another widget than the sheet and have no finish button, as the
            // sheet may still be open when the polling starts.
            return alert && alert != sheet && !button(alert, "Finish Release");
        });
        QStringList shown;
        if (!alert)
            return shown;
        for (QLabel* label : alert->findChildren<QLabel*>())
            shown.append(label->text());
        alert->close();
        settle();
        return shown;
    };
    // The sheet says so, instead of that it keeps the tag, and finishes only without tagging.
    chooseFromFlowMenu("Finish Release…");
    QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(shows(sheet, "A tag “1.0” already exists, and not from finishing “release/1.0”. Delete or "
                             "rename that tag, or finish with “Skip tagging”."));
    for (QLabel* label : sheet->findChildren<QLabel*>())
        EXPECT_FALSE(label->isVisible() && label->text().contains("finishing keeps it"))
            << label->text().toStdString();
    EXPECT_FALSE(button(sheet, "Finish Release")->isEnabled());
    auto* skipTagging = sheet->findChild<QCheckBox*>("skipTaggingCheckBox");
    // Skipping the tag removes the reason for the refusal, so the button follows the box: enabled
    // when it is ticked, disabled again when it is cleared.
    skipTagging->click();
    EXPECT_TRUE(button(sheet, "Finish Release")->isEnabled());
    skipTagging->click();
    EXPECT_FALSE(button(sheet, "Finish Release")->isEnabled());
    QTest::mouseClick(button(sheet, "Cancel"), Qt::LeftButton);
    settle();
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "develop");
    // merge-base --is-ancestor ends with 0 when the first commit is contained in the second. Any
    // other status here means that main has not received the release.
    EXPECT_NE(folders.gitStatus({"merge-base", "--is-ancestor", "release/1.0", "main"}, "repo"), 0)
        << "nothing merged";

    // Without that tag the finish merges and tags, then stops on develop's conflict.
    folders.git({"tag", "-d", "1.0"}, "repo");
    settle();
    QStringList shown = finish(true);
    EXPECT_TRUE(shown.join(u'|').contains("conflict", Qt::CaseInsensitive)) << shown.join(u'|').toStdString();
    // The tag exists although the finish failed: main was merged and tagged before the merge into
    // develop stopped.
    ASSERT_EQ(folders.gitStatus({"rev-parse", "-q", "--verify", "refs/tags/1.0"}, "repo"), 0);
    // Writing the file without conflict marks and committing everything concludes the merge, as a
    // user would. The finish run next then finds main, the tag and develop done and has the branch
    // left to remove.
    folders.writeFile("repo/version.txt", "1.0\n");
    folders.commitAll("repo", "Merge release 1.0");
    settle();
    finish(false);
    EXPECT_EQ(git({"branch", "--list", "release/*"}), "");
    EXPECT_EQ(git({"for-each-ref", "--format=%(contents:subject)", "refs/tags/1.0"}), "Release 1.0");
}

// A finish killed part-way leaves only the repository's state: release/1.0 merged into main,
// tagged or not, develop without it. The window opened afterwards tells so and finishes it, asking
// for a tag message only when a tag is still to be made and keeping the tag made before.
TEST_F(GitFlowWindowTest, aReleaseFinishKilledPartWayIsToldWhenTheWindowOpensAndFinishedFromThere)
{
    const struct {
        bool tagged;
        QString told;
    } cases[] = {
        {false, "“release/1.0” is already in “main”. It is not yet tagged or in “develop”, and the branch "
                "is still there. Finishing it again does the rest and leaves what is done as it is."},
        {true, "“release/1.0” is already in “main” and tagged “1.0”. It is not yet in “develop”, and the "
               "branch is still there. Finishing it again does the rest and leaves what is done as it is."},
    };
    enable();
    for (const auto& entry : cases) {
        SCOPED_TRACE(entry.tagged);
        // The two rounds use different versions, 1.0 untagged and 1.1 tagged, since the first
        // round leaves a tag "1.0" behind. The expected text is written for 1.0 and gets the
        // round's version put in.
        const QString version = entry.tagged ? "1.1" : "1.0";
        QString told = entry.told;
        told.replace("1.0", version);
        folders.git({"checkout", "-q", "develop"}, "repo");
        folders.git({"checkout", "-q", "-b", "release/" + version}, "repo");
        folders.writeFile("repo/version.txt", (version + "\n").toUtf8());
        folders.commitAll("repo", "Version " + version);
        // What the script does before it is killed.
        folders.git({"checkout", "-q", "main"}, "repo");
        // With --no-ff there is a merge commit even though main has not moved, which is what the
        // state after the script's own merge looks like.
        folders.git({"merge", "-q", "--no-ff", "-m", "Merge release", "release/" + version}, "repo");
        if (entry.tagged)
            folders.git({"tag", "-a", "-m", "Release as first typed", version}, "repo");

        // Taking the windows away and showing a new one imitates opening the application again.
        // The new window gets an observer that has not read the repository yet, so the alert can
        // come; the old one might already have read it.
        window.reset();
        VLMainWindowControllerManager::sharedManager().closeAllWindows();
        VLMainWindowControllerManager::sharedManager().removeAllWindowControllers();
        showWindow();
        settle();
        // Held weakly: the sheet made once the alert is gone may take its address.
        const QPointer<QWidget> alert = shownSheet();
        ASSERT_TRUE(alert);
        EXPECT_TRUE(shows(alert, "Finishing Release “" + version + "” Stopped Part-Way"));
        EXPECT_TRUE(titleIsBold(alert));
        EXPECT_TRUE(shows(alert, told));
        QTest::mouseClick(button(alert, "Finish Release…"), Qt::LeftButton);
        drainMainQueue();
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet && sheet != alert);
        auto* message = sheet->findChild<QPlainTextEdit*>("tagMessageField");
        // The two follow each other: with a tag in place the message field is off and finishing is
        // possible at once; without one a message has to be typed before the button is enabled.
        EXPECT_EQ(message->isEnabled(), !entry.tagged);
        EXPECT_EQ(button(sheet, "Finish Release")->isEnabled(), entry.tagged);
        if (entry.tagged)
            EXPECT_TRUE(
                shows(sheet, "The tag “1.1” is there already: finishing keeps it and needs no message."));
        else
            message->setPlainText("Release as typed now");
        submit(sheet, "Finish Release");

        // The tagged round must still have its first message: the finish kept that tag and did not
        // make it anew. The untagged round has the message typed in this sheet.
        EXPECT_EQ(git({"for-each-ref", "--format=%(contents:subject)", "refs/tags/" + version}),
                  entry.tagged ? "Release as first typed" : "Release as typed now");
        // Develop contains the tagged commit, so the merge that was outstanding has been made.
        EXPECT_EQ(folders.gitStatus({"merge-base", "--is-ancestor", version, "develop"}, "repo"), 0);
        EXPECT_EQ(git({"branch", "--list", "release/*"}), "");
    }
}

// Two limits in one test: an open hotfix dims the start of another, and on a branch without
// commits git-flow cannot be enabled. The alert's text, bold title and place at the top of the
// window are all checked.
TEST_F(GitFlowWindowTest, oneHotfixAtATimeAndAnUnbornHeadIsRefusedWithAnAlert)
{
    enable();
    commands().startBranchWithName(VLGitFlowBranchKind::Hotfix, "1.0.1", "main");
    settle();
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "hotfix/1.0.1");
    // Items 3 and 4 of the menu, the hotfix's start and finish.
    EXPECT_EQ(flowMenu().mid(3, 2), QStringList({"(Start Hotfix…)", "Finish Hotfix…"}));

    // An orphan checkout puts HEAD on a branch that has no commit yet, the state enableGitFlow()
    // refuses.
    folders.git({"checkout", "-q", "--orphan", "empty"}, "repo");
    settle();
    EXPECT_EQ(flowMenu().value(0), "(Start Feature…)");
    // Called directly, because git-flow is already on in this repository and the menu offers no
    // item to enable it.
    commands().enableGitFlow();
    drainMainQueue();
    auto* alert = qobject_cast<QMessageBox*>(shownSheet());
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->text(), "Can`t enable Git Flow");
    EXPECT_TRUE(titleIsBold(alert));
    EXPECT_TRUE(hangsFromTheTopOfItsWindow(alert));
    EXPECT_EQ(alert->informativeText(), "Before enabling Git Flow, please create an initial commit.");
    alert->close();
}

// The script merges a hotfix into the production and development branches only: the sheet says so,
// and that a release open meanwhile does not get it.
TEST_F(GitFlowWindowTest, aHotfixFinishedWhileAReleaseIsOpenSaysTheReleaseDoesNotGetIt)
{
    enable();
    // The text without a release open. In the second round the sentence about the release is added
    // to it, so the first round also shows that this sentence is absent when it does not apply.
    const QString alone =
        "Finishes a hotfix and integrates it both into your production branch as well as your "
        "development branch. Additionally, the hotfix is tagged for later reference.";
    for (const bool releaseOpen : {false, true}) {
        SCOPED_TRACE(releaseOpen);
        if (releaseOpen) {
            commands().startBranchWithName(VLGitFlowBranchKind::Release, "2.0", "develop");
            settle();
        }
        const QString version = releaseOpen ? "1.0.2" : "1.0.1";
        commands().startBranchWithName(VLGitFlowBranchKind::Hotfix, version, "main");
        settle();
        // The content differs by round: main already has "fix 1" from the first hotfix, and
        // writing the same again would leave nothing to commit.
        folders.writeFile("repo/fix.txt", releaseOpen ? "fix 2\n" : "fix 1\n");
        folders.commitAll("repo", "Fix");
        settle();
        chooseFromFlowMenu("Finish Hotfix…");
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        EXPECT_TRUE(shows(sheet, releaseOpen ? alone + " The release branch “release/2.0” does not get it: "
                                                       "merge it there if the release needs it."
                                             : alone));
        sheet->findChild<QPlainTextEdit*>("tagMessageField")->setPlainText("Hotfix");
        submit(sheet, "Finish Hotfix");
        for (const char* branch : {"main", "develop"})
            EXPECT_EQ(
                folders.gitStatus({"merge-base", "--is-ancestor", version + "^{commit}", branch}, "repo"), 0)
                << branch;
    }
    // The open release does not contain the second hotfix, so the sheet's warning was right.
    EXPECT_NE(folders.gitStatus({"merge-base", "--is-ancestor", "1.0.2^{commit}", "release/2.0"}, "repo"), 0);
}

// A combo box is as wide as its longest item: a branch of 200 characters widened each sheet to the
// window's edge and cut its labels ("Startin").
TEST_F(GitFlowWindowTest, aVeryLongBranchNameLeavesTheSheetsAndTheirLabelsWhole)
{
    enable();
    // 8 + 90 + 1 + 90 + 4 = 193 characters, the prefix included.
    const QString longName = "feature/" + QString(90, u'x') + "-" + QString(90, u'y') + "-end";
    folders.git({"branch", longName}, "repo");
    settle();
    // The captions of fields are the labels ending in a colon. One that is narrower than its size
    // hint has its text cut off; labels with running text are left out because they may wrap.
    const auto labelsAreWhole = [](QWidget* sheet) {
        for (const QLabel* label : sheet->findChildren<QLabel*>())
            if (label->isVisible() && label->text().endsWith(u':') && label->width() < label->sizeHint().width())
                return false;
        return true;
    };
    for (const char* command : {"Start Feature…", "Finish Feature…", "Configure Git-Flow…"}) {
        SCOPED_TRACE(command);
        chooseFromFlowMenu(command);
        QWidget* sheet = shownSheet();
        ASSERT_TRUE(sheet);
        // The sheet must be less than half as wide as the name would be in its font, so the name
        // cannot have set the width.
        EXPECT_LT(sheet->width(), sheet->fontMetrics().horizontalAdvance(longName) / 2);
        EXPECT_TRUE(labelsAreWhole(sheet));
        const QPointer<QWidget> closing = sheet;
        button(sheet, "Cancel")->click();
        // Waits for the sheet to go, so that the next command's sheet is not confused with this
        // one. The weak pointer turns null if the sheet is deleted while waiting.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !closing || !closing->isVisible(); }));
    }
}

// Here gpg is found but its home is empty. The key list then has the single row "No GPG Key",
// unlike the "GPG Key Not Found" shown when there is no gpg, and both signing controls are off.
TEST_F(GitFlowWindowTest, aHotfixWithoutAnyGPGKeyOffersNoSigning)
{
    gnupgHome = std::make_unique<QTemporaryDir>();
    qputenv("GNUPGHOME", QFile::encodeName(gnupgHome->path()));
    VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath("/usr/bin/gpg"));
    const auto noGPG = qScopeGuard([] { VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr); });
    ErrorPtr error;
    ASSERT_TRUE(VLGPGKeyManager::sharedManager().reload(&error));
    enable();
    commands().startBranchWithName(VLGitFlowBranchKind::Hotfix, "1.0.1", "main");
    settle();

    chooseFromFlowMenu("Finish Hotfix…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* keys = sheet->findChild<QComboBox*>("gpgKeyField");
    ASSERT_EQ(keys->count(), 1);
    EXPECT_EQ(keys->itemText(0), "No GPG Key");
    EXPECT_FALSE(sheet->findChild<QCheckBox*>("signTagCheckBox")->isEnabled());
    EXPECT_FALSE(keys->isEnabled());
    QTest::mouseClick(button(sheet, "Cancel"), Qt::LeftButton);
    drainMainQueue();
}

// The sign choice read ticked, if dimmed, though a repository without a signing key of its own gets
// an unsigned tag.
TEST_F(GitFlowWindowTest, aHotfixOfARepositoryWithoutASigningKeyShowsItsTagUnsigned)
{
    const TemporaryGPGHome home;
    // A key exists in the GnuPG home, but the repository's user.signingkey is not set; that is the
    // difference from the test that signs a release.
    home.makeKey("Flow <flow@example.com>");
    VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath(home.gpgPath()));
    const auto noGPG = qScopeGuard([] { VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr); });
    ErrorPtr error;
    ASSERT_TRUE(VLGPGKeyManager::sharedManager().reload(&error));
    const QString signTag = QString::fromLatin1(VLUserDefaultsDialogueOptionSignTag);
    UserDefaults::standardUserDefaults().setValue(signTag, true);
    // The preference is shared by the process, so it is switched off again however the test ends.
    const auto unsign = qScopeGuard([&] { UserDefaults::standardUserDefaults().setValue(signTag, false); });
    enable();
    commands().startBranchWithName(VLGitFlowBranchKind::Hotfix, "1.0.1", "main");
    settle();
    folders.writeFile("repo/fix.txt", "fix\n");
    folders.commitAll("repo", "Fix");
    settle();

    chooseFromFlowMenu("Finish Hotfix…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    auto* sign = sheet->findChild<QCheckBox*>("signTagCheckBox");
    EXPECT_FALSE(sign->isEnabled());
    // The preference says to sign, but the box shows what will happen to this tag: dimmed and not
    // ticked.
    EXPECT_FALSE(sign->isChecked());
    sheet->findChild<QPlainTextEdit*>("tagMessageField")->setPlainText("Hotfix 1.0.1");
    submit(sheet, "Finish Hotfix");

    // The type "tag" means an annotated tag with a message, where a lightweight one would give
    // "commit". The failing verification below then shows that it has no signature.
    EXPECT_EQ(git({"cat-file", "-t", "1.0.1"}), "tag");
    EXPECT_NE(folders.gitStatus({"tag", "-v", "1.0.1"}, "repo"), 0);
    // Kept for the repositories that have a key.
    EXPECT_TRUE(UserDefaults::standardUserDefaults().boolForKey(signTag));
}

// Skips the sheet to get a name past it that the script refuses. The alert must carry the script's
// own reason, and the checkout announced at the start must also be announced as ended, or whatever
// follows these notifications would wait on.
TEST_F(GitFlowWindowTest, aStartTheScriptRefusesShowsItsReasonAndStillEndsTheCheckout)
{
    enable();
    // Recording starts before the command, as the first notification is sent while it runs.
    notifications.record(VLGitRepositoryDidStartCheckoutNotification);
    notifications.record(VLGitRepositoryDidFinishCheckoutNotification);
    // The sheet refuses an existing name; the script refuses a branch that exists, as here one made
    // behind Velto's back since the last reload.
    folders.git({"branch", "feature/late"}, "repo");
    commands().startBranchWithName(VLGitFlowBranchKind::Feature, "late", "develop");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QString shown;
    // The reason may stand in a label or in a text area of either kind, so all three are gathered
    // and searched together. The test thus does not depend on which one the alert uses for
    // details.
    for (QLabel* label : sheet->findChildren<QLabel*>())
        shown += label->text() + "\n";
    for (QPlainTextEdit* text : sheet->findChildren<QPlainTextEdit*>())
        shown += text->toPlainText() + "\n";
    for (QTextEdit* text : sheet->findChildren<QTextEdit*>())
        shown += text->toPlainText() + "\n";
    EXPECT_TRUE(shown.contains("Branch 'feature/late' already exists")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("“git flow feature start” failed")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Git said: Branch 'feature/late' already exists")) << shown.toStdString();
    sheet->close();
    settle();
    // One start and one end, though the script failed in between.
    EXPECT_EQ(notifications.named(VLGitRepositoryDidStartCheckoutNotification).size(), 1);
    EXPECT_EQ(notifications.named(VLGitRepositoryDidFinishCheckoutNotification).size(), 1);
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "main");
}

// The finish's merge into develop stops where develop changed the same line: the sheet names the
// file and what to do, not the script's output, and the merge waits in the working copy.
TEST_F(GitFlowWindowTest, aFinishThatStopsOnAConflictNamesTheFileAndLeavesTheMergeToResolve)
{
    enable();
    commands().startBranchWithName(VLGitFlowBranchKind::Feature, "login", "develop");
    settle();
    // Both branches rewrite the single line of the same file, so git cannot merge them by itself.
    folders.writeFile("repo/README.md", "login\n");
    folders.commitAll("repo", "Log in");
    folders.git({"checkout", "-q", "develop"}, "repo");
    folders.writeFile("repo/README.md", "develop\n");
    folders.commitAll("repo", "Develop");
    settle();

    commands().finishBranchWithOptions(VLGitFlowBranchKind::Feature,
                                       record->branchForRefName("feature/login"), 0, {}, {});
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QString shown;
    for (QLabel* label : sheet->findChildren<QLabel*>())
        shown += label->text() + "\n";
    EXPECT_TRUE(shown.contains("The merge stopped with conflicts in README.md and is still in progress. Resolve "
                               "them and continue, or abort the merge.\n\nWhen that is done, finish “login” "
                               "again to end the feature."))
        << shown.toStdString();
    // Git's own advice is part of the script's output and must not reach the user, who resolves
    // the conflict in the window.
    EXPECT_FALSE(shown.contains("git mergetool")) << shown.toStdString();
    sheet->close();
    settle();
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "develop");
    // The filter U lists files that are still unmerged, so the conflict is really waiting in the
    // working copy, on develop.
    EXPECT_EQ(git({"diff", "--name-only", "--diff-filter=U"}), "README.md");
    EXPECT_EQ(git({"branch", "--list", "feature/*"}), "feature/login");

    // Resolved and committed, the finish run again ends the feature.
    folders.writeFile("repo/README.md", "login and develop\n");
    folders.git({"add", "README.md"}, "repo");
    // Concludes the merge with the message git prepared; without --no-edit git could open an
    // editor and wait.
    folders.git({"commit", "-q", "--no-edit"}, "repo");
    settle();
    // The branch is looked up in the record again after settle(), since reloading may have
    // replaced the object used for the first finish.
    commands().finishBranchWithOptions(VLGitFlowBranchKind::Feature, record->branchForRefName("feature/login"),
                                       0, {}, {});
    settle();
    EXPECT_EQ(git({"branch", "--list", "feature/*"}), "");
    EXPECT_EQ(git({"show", "develop:README.md"}), "login and develop");
}

// A hotfix's merge into develop stops on a conflict after main got it and its tag: the alert says so,
// and an abort of that merge leaves them.
TEST_F(GitFlowWindowTest, aHotfixStoppedOnDevelopSaysMainAlreadyHasItAndItsTag)
{
    enable();
    folders.git({"checkout", "-q", "develop"}, "repo");
    // Develop changes the file before the hotfix starts from main and changes it too. Main has not
    // moved, so the merge there succeeds and is tagged; the one into develop conflicts.
    folders.writeFile("repo/README.md", "develop\n");
    folders.commitAll("repo", "Develop");
    settle();
    commands().startBranchWithName(VLGitFlowBranchKind::Hotfix, "1.0.1", "main");
    settle();
    folders.writeFile("repo/README.md", "hotfix\n");
    folders.commitAll("repo", "Fix");
    settle();

    chooseFromFlowMenu("Finish Hotfix…");
    // Held weakly: an alert made once the sheet is gone may take its address.
    const QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    sheet->findChild<QPlainTextEdit*>("tagMessageField")->setPlainText("Hotfix");
    QTest::mouseClick(button(sheet, "Finish Hotfix"), Qt::LeftButton);
    QWidget* alert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        alert = shownSheet();
        return alert && alert != sheet && !button(alert, "Finish Hotfix");
    }));
    QStringList shown;
    for (QLabel* label : alert->findChildren<QLabel*>())
        shown.append(label->text());
    EXPECT_TRUE(shown.join(u'\n').contains("When that is done, finish “1.0.1” again to end the hotfix: it is "
                                           "already in “main” and tagged “1.0.1”, which aborting the merge "
                                           "does not undo."))
        << shown.join(u'|').toStdString();
    alert->close();
    settle();
    // The abort undoes the merge into develop and nothing more: the checks below find the tag and
    // main's merge in place, as the alert had promised.
    folders.git({"merge", "--abort"}, "repo");
    settle();
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "develop");
    EXPECT_EQ(git({"cat-file", "-t", "1.0.1"}), "tag");
    EXPECT_EQ(folders.gitStatus({"merge-base", "--is-ancestor", "hotfix/1.0.1", "main"}, "repo"), 0);
}

// Neither has an undo step of its own, so each clears Undo and Redo: an undone step from before would
// act on branches the script has moved or deleted since.
TEST_F(GitFlowWindowTest, startingAndFinishingAFeatureLeaveNoEarlierStepToUndoOrRedo)
{
    enable();
    const auto reconfigure = [&](const QString& versionTagPrefix) {
        commands().updateGitFlowConfigurationWithConfiguration(
            {"main", "develop", "feature/", "release/", "hotfix/", "support/", versionTagPrefix});
        settle();
    };
    // Two updates and one undo leave something on both sides: after "v" and "r", the undo goes
    // back to "v", so the update to "r" waits in Redo and the update to "v" is the next to undo.
    // Without this, empty menus at the end would prove nothing.
    reconfigure("v");
    reconfigure("r");
    edit("undo:");
    settle();
    ASSERT_EQ(editMenuItem("undo:"), "Undo Update Git-Flow Configuration");
    ASSERT_EQ(editMenuItem("redo:"), "Redo Update Git-Flow Configuration");

    chooseFromFlowMenu("Start Feature…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    sheet->findChild<QLineEdit*>("nameField")->setText("login");
    submit(sheet, "Start Feature");
    EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), "feature/login");
    // The suffix is how editMenuItem() marks an item that is switched off; both are, as the start
    // has cleared the steps from before it.
    EXPECT_TRUE(editMenuItem("undo:").endsWith(" (disabled)")) << editMenuItem("undo:").toStdString();
    EXPECT_TRUE(editMenuItem("redo:").endsWith(" (disabled)")) << editMenuItem("redo:").toStdString();

    folders.writeFile("repo/login.txt", "login\n");
    folders.commitAll("repo", "Log in");
    // Puts a new step into Undo for the finish to clear. Redo is already empty here, so just Undo
    // is checked afterwards.
    reconfigure("v");
    ASSERT_EQ(editMenuItem("undo:"), "Undo Update Git-Flow Configuration");
    chooseFromFlowMenu("Finish Feature…");
    sheet = shownSheet();
    ASSERT_TRUE(sheet);
    submit(sheet, "Finish Feature");
    EXPECT_EQ(git({"branch", "--list", "feature/*"}), "");
    EXPECT_TRUE(editMenuItem("undo:").endsWith(" (disabled)")) << editMenuItem("undo:").toStdString();
}

// The script reads a release's tag name, its version tag prefix and its name, as shell code when it
// tags it: the finish sheet refuses a release branch named in a terminal to run a command, or a
// prefix set there to, and the repository stays as it was.
TEST_F(GitFlowWindowTest, aReleaseWhoseTagTheScriptsShellWouldRunIsRefusedAndNothingChanges)
{
    struct Case {
        QString name;
        QString versionTagPrefix;
        QString refusal;
    };
    enable();
    // A file that appears if a shell runs the text in the name or the prefix. Its absence at the
    // end is the proof that nothing was run.
    const QString marker = folders.path("ran");
    // A branch name cannot hold a space, so "${IFS}" takes its place; a shell would expand it to
    // white space. The first case has the command in the release's name, the second in the version
    // tag prefix, and each message names the character that was found first.
    const Case cases[] = {
        {"1.0;touch${IFS}" + marker, "",
         "The character “;” cannot be used with git-flow: its script would read it as a shell command"},
        {"2.0", "v$(touch${IFS}" + marker + ")",
         "The version tag prefix “v$(touch${IFS}" + marker +
             ")” holds the character “$”, which git-flow's script would read as a shell command. Change the "
             "prefix in the Git-Flow configuration, or tick “Skip tagging”."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name.toStdString());
        // Made with git directly, as a name like this can come from a terminal without passing the
        // start sheet.
        folders.git({"branch", "release/" + test.name, "develop"}, "repo");
        folders.git({"config", "gitflow.prefix.versiontag", test.versionTagPrefix}, "repo");
        settle();
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

        chooseFromFlowMenu("Finish Release…");
        // Held weakly: a finish that ran closes it.
        const QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->findChild<QComboBox*>("branchField")->currentText(), "release/" + test.name);
        sheet->findChild<QPlainTextEdit*>("tagMessageField")->setPlainText("Release");
        QTest::mouseClick(button(sheet, "Finish Release"), Qt::LeftButton);
        drainMainQueue();
        // The sheet must still be open and show the reason; had the finish gone ahead, the weak
        // pointer could be null.
        ASSERT_TRUE(sheet && shows(sheet, test.refusal));
        QTest::mouseClick(button(sheet, "Cancel"), Qt::LeftButton);
        settle();
        EXPECT_FALSE(QFile::exists(marker));
        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        EXPECT_EQ(after, before) << before.differences(after).join('\n').toStdString();
        // Removes the release, so that the next case's branch is the one release the finish sheet
        // can choose.
        folders.git({"branch", "-D", "release/" + test.name}, "repo");
    }
}

// A git-flow hook that refuses the finish is named with its own words, and nothing has changed.
TEST_F(GitFlowWindowTest, aFinishThatAHookRefusesSaysTheHooksReasonAndChangesNothing)
{
    startFeatureLoginWithACommit();
    // The words go to the error output and the exit status 1 is what refuses the finish; the alert
    // has to connect the two with the hook's name.
    writeFeatureFinishHook("#!/bin/sh\necho 'Features need a ticket number' >&2\nexit 1\n");
    settle();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

    chooseFromFlowMenu("Finish Feature…");
    // Held weakly: an alert made once the sheet is gone may take its address.
    const QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QPushButton* finish = button(sheet, "Finish Feature");
    ASSERT_TRUE(finish);
    // Clicked without submit(), because the alert has to be read first and submit() would go on to
    // settle().
    QTest::mouseClick(finish, Qt::LeftButton);
    QWidget* alert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        alert = shownSheet();
        return alert && alert != sheet && !button(alert, "Finish Feature");
    }));
    QStringList shown;
    for (QLabel* label : alert->findChildren<QLabel*>())
        shown.append(label->text());
    // Compares whole labels, so nothing from the script's output may stand before or after the
    // hook's reason in that text.
    EXPECT_TRUE(
        shown.contains("Git said: The “pre-flow-feature-finish” hook refused: Features need a ticket number"))
        << shown.join(u'|').toStdString();
    alert->close();
    settle();
    // The hook runs before the finish does anything, so head, branches and files must all be as
    // they were.
    EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before);
}

// A hook that refuses the commit of a finish's merge leaves that merge in progress on the branch it
// goes into, nothing else changed: the alert says the hook's words and where the finish stopped.
TEST_F(GitFlowWindowTest, aFinishWhoseMergeAHookRefusesSaysTheHooksWordsAndWhereTheMergeStopped)
{
    struct Case {
        VLGitFlowBranchKind kind;
        const char* name;
        const char* branch;
        const char* menuItem;
        const char* button;
        const char* hook;
        const char* mergedInto;
    };
    // Each kind is tried with two hooks that can both stop a merge's commit. mergedInto is the
    // branch the first merge goes to: develop for a feature, main for a release or a hotfix, so
    // that is where the alert must say the finish stopped.
    const Case cases[] = {
        {VLGitFlowBranchKind::Feature, "login", "feature/login", "Finish Feature…", "Finish Feature",
         "pre-merge-commit", "develop"},
        {VLGitFlowBranchKind::Feature, "login", "feature/login", "Finish Feature…", "Finish Feature",
         "commit-msg", "develop"},
        {VLGitFlowBranchKind::Release, "1.0", "release/1.0", "Finish Release…", "Finish Release",
         "pre-merge-commit", "main"},
        {VLGitFlowBranchKind::Release, "1.0", "release/1.0", "Finish Release…", "Finish Release",
         "commit-msg", "main"},
        {VLGitFlowBranchKind::Hotfix, "1.0.1", "hotfix/1.0.1", "Finish Hotfix…", "Finish Hotfix",
         "pre-merge-commit", "main"},
        {VLGitFlowBranchKind::Hotfix, "1.0.1", "hotfix/1.0.1", "Finish Hotfix…", "Finish Hotfix",
         "commit-msg", "main"},
    };
    enable();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.menuItem) + " " + c.hook);
        commands().startBranchWithName(c.kind, c.name,
                                       c.kind == VLGitFlowBranchKind::Hotfix ? "main" : "develop");
        settle();
        folders.writeFile(QStringLiteral("repo/%1.txt").arg(c.name), "work\n");
        folders.commitAll("repo", "Work");
        // Develop moved on, so the feature's merge makes a commit for the hook to refuse.
        folders.git({"checkout", "-q", "develop"}, "repo");
        // The text holds the name and the hook, as in "login pre-merge-commit" and "login
        // commit-msg". It is thus new in each round, and there is something to commit.
        folders.writeFile("repo/develop.txt", QStringLiteral("%1 %2\n").arg(c.name, c.hook).toUtf8());
        folders.commitAll("repo", "Develop");
        folders.git({"checkout", "-q", QString::fromUtf8(c.branch)}, "repo");
        const QString hook = folders.path(QStringLiteral("repo/.git/hooks/%1").arg(c.hook));
        // Written after the commits above: commit-msg runs for ordinary commits too and would have
        // refused them.
        folders.writeFile(QStringLiteral("repo/.git/hooks/%1").arg(c.hook),
                          "#!/bin/sh\necho 'Merges need a ticket number' >&2\nexit 1\n");
        QFile::setPermissions(hook, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        settle();
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

        chooseFromFlowMenu(c.menuItem);
        const QPointer<QWidget> sheet = shownSheet();
        ASSERT_TRUE(sheet);
        if (auto* tagMessage = sheet->findChild<QPlainTextEdit*>("tagMessageField"))
            tagMessage->setPlainText("Version");
        QTest::mouseClick(button(sheet, c.button), Qt::LeftButton);
        QWidget* alert = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            alert = shownSheet();
            return alert && alert != sheet && !button(alert, c.button);
        }));
        QStringList shown;
        for (QLabel* label : alert->findChildren<QLabel*>())
            shown.append(label->text());
        EXPECT_TRUE(shown.join(u'\n').contains(
            QStringLiteral(
                "Git said: Merges need a ticket number\n\ngit-flow had checked out “%1” to merge into "
                "it.\n\nThe merge stopped and is still in progress. Continue it, or abort the merge.")
                .arg(c.mergedInto)))
            << shown.join(u'|').toStdString();
        EXPECT_TRUE(shown.join(u'\n').contains(
            QStringLiteral("When that is done, finish “%1” again to end the").arg(c.name)))
            << shown.join(u'|').toStdString();
        alert->close();
        settle();

        const RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        // HEAD is on the branch being merged into and the merge is still open, but no branch or
        // tag has moved: the refused commit was the first thing that would have changed one.
        EXPECT_EQ(after.head, QStringLiteral("ref: refs/heads/%1").arg(c.mergedInto));
        EXPECT_EQ(after.operationsInProgress, QStringList{"merge"});
        EXPECT_EQ(after.refs, before.refs);

        // Cleared for the next case: the merge aborted, the branch and hook gone.
        QFile::remove(hook);
        folders.git({"merge", "--abort"}, "repo");
        folders.git({"checkout", "-q", "develop"}, "repo");
        folders.git({"branch", "-D", QString::fromUtf8(c.branch)}, "repo");
        settle();
    }
}

// A colleague pushed to develop since it was pulled: the script refuses, and the alert says what to do
// instead of its "And branch 'develop' may be fast-forwarded.".
TEST_F(GitFlowWindowTest, aFinishWhileTheRemoteDevelopMovedOnSaysToPullItFirst)
{
    startFeatureLoginWithACommit();
    folders.makeBareRepository("remote.git");
    folders.git({"remote", "add", "origin", folders.path("remote.git")}, "repo");
    folders.git({"checkout", "-q", "develop"}, "repo");
    folders.writeFile("repo/colleague.txt", "theirs\n");
    folders.commitAll("repo", "A colleague's commit");
    // Pushing also updates the local "origin/develop". Setting develop back by one commit
    // afterwards leaves it one behind, just as if someone else had pushed and the result had been
    // fetched.
    folders.git({"push", "-q", "origin", "develop"}, "repo");
    folders.git({"reset", "-q", "--hard", "HEAD~1"}, "repo");
    folders.git({"checkout", "-q", "feature/login"}, "repo");
    settle();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

    commands().finishBranchWithOptions(VLGitFlowBranchKind::Feature,
                                       record->branchForRefName("feature/login"), 0, {}, {});
    QWidget* alert = shownSheet();
    ASSERT_TRUE(alert);
    QStringList shown;
    for (QLabel* label : alert->findChildren<QLabel*>())
        shown.append(label->text());
    EXPECT_TRUE(shown.contains(
        "Git said: “develop” is behind “origin/develop”. Check out “develop” and pull, then try again."))
        << shown.join(u'|').toStdString();
    alert->close();
    settle();
    // The script compares the branches before it merges, so the refusal leaves head, branches and
    // files as they were.
    EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before);
}

// Cancel in the working copy's progress stops the script with what it runs, here a hook that waits:
// the finish does not go on behind the window's back once the hook would let it.
TEST_F(GitFlowWindowTest, aFinishCancelledWhileItsHookRunsStopsTheScriptAndChangesNothing)
{
    startFeatureLoginWithACommit();
    // A hook that waits until release() is called, which keeps the finish at a known point while
    // the test presses Cancel.
    const HeldHook hook(folders.path("repo/.git/hooks/pre-flow-feature-finish"), folders.path(""));
    settle();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

    chooseFromFlowMenu("Finish Feature…");
    QWidget* sheet = shownSheet();
    ASSERT_TRUE(sheet);
    QTest::mouseClick(button(sheet, "Finish Feature"), Qt::LeftButton);
    // Cancelling before the hook runs would test something else, and its process number is needed
    // below.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return hook.hasStarted(); }));
    const QString hookProcess = QStringLiteral("/proc/%1/stat").arg(hook.processID());
    // The panel the working copy shows while the finish runs.
    VLWorkingCopyProgressViewController progress(record);
    progress.view()->show();
    EXPECT_EQ(progress.progressMessage(), "Finishing feature branch 'login'…");
    QTest::mouseClick(button(progress.view(), "Cancel"), Qt::LeftButton);
    // Gone, or a zombie no one has reaped yet.
    const auto hookIsRunning = [&] {
        QFile stat(hookProcess);
        return stat.open(QIODevice::ReadOnly) && !stat.readAll().contains(") Z ");
    };
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !hookIsRunning(); })) << "the hook still runs";
    // Lets the hook go after the script was stopped. A script that was still alive would now carry
    // on with the finish, and the fingerprint below would differ.
    hook.release();
    settle();
    EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before);
}

// While a start waits on the question about local changes, the working copy names the branch it
// is checking out; aborting there leaves the repository as it was.
TEST_F(GitFlowWindowTest, aStartNamesTheBranchItChecksOutAndItsAbortChangesNothing)
{
    enable();
    // An uncommitted change makes the start ask what to do with it, which holds the command at a
    // point where its activity can be read.
    folders.writeFile("repo/README.md", "changed, not committed\n");
    settle();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));
    commands().startBranchWithName(VLGitFlowBranchKind::Feature, "login", "develop");
    QWidget* question = nullptr;
    // The sheet is stored inside the condition, so the pointer is the one that passed the check.
    // Looking for the Abort button makes sure that it is the question and not some other sheet.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (question = shownSheet()) && button(question, "Abort"); }));
    // The title the working copy's progress shows for the repository's current activity.
    EXPECT_EQ(VLWorkingCopyProgressViewController::titleForWorkingCopyActivity(
                  VLGitWorkingCopyActivityManager::sharedManager().currentActivityForRepository(*record).get()),
              "Checking Out Revision “feature/login”…");
    QTest::mouseClick(button(question, "Abort"), Qt::LeftButton);
    settle();
    EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before);
}

// Changes stashed for a start or a finish come back afterwards, the stash list as it was; when they
// cannot come back cleanly, they stay in the stash and the alert names it.
TEST_F(GitFlowWindowTest, changesStashedForAStartOrFinishComeBackOrTheAlertNamesTheirStash)
{
    enable();
    const struct {
        // The three cases are a start, a finish that does not touch the changed file, and a finish
        // whose feature commits that same file. In the last one the stashed change no longer fits.
        bool finishes;
        const char* featureReadme; // what the feature commits into README.md, if anything
    } cases[] = {
        {false, nullptr},
        {true, nullptr},
        {true, "feature\n"},
    };
    int number = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("f%1").arg(++number);
        SCOPED_TRACE(name.toStdString());
        // The forced checkout throws away the change to README.md that the round before brought
        // back, so each round starts from a clean develop.
        folders.git({"checkout", "-q", "-f", "develop"}, "repo");
        settle();
        if (c.finishes) {
            commands().startBranchWithName(VLGitFlowBranchKind::Feature, name, "develop");
            settle();
            folders.writeFile(QStringLiteral("repo/%1.txt").arg(name), "x\n");
            if (c.featureReadme)
                folders.writeFile("repo/README.md", c.featureReadme);
            folders.commitAll("repo", name);
            folders.git({"checkout", "-q", "develop"}, "repo");
        }
        folders.writeFile("repo/README.md", "mine\n");
        settle();
        // Taken with the local change in place, so equal files afterwards mean that the change
        // came back and equal stashes mean that none was left behind.
        const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

        if (c.finishes)
            commands().finishBranchWithOptions(VLGitFlowBranchKind::Feature,
                                               record->branchForRefName("feature/" + name), 0, {}, {});
        else
            commands().startBranchWithName(VLGitFlowBranchKind::Feature, name, "develop");
        QWidget* question = nullptr;
        ASSERT_TRUE(
            pumpMainQueueUntil([&] { return (question = shownSheet()) && button(question, "Stash Changes"); }));
        // Bringing the changes back is ticked from the start; the test leaves it so and relies on
        // it.
        auto* reapply = question->findChild<QCheckBox*>("reapplyChangesCheckBox");
        ASSERT_TRUE(reapply && reapply->isVisible());
        EXPECT_TRUE(reapply->isChecked());
        submit(question, "Stash Changes");
        EXPECT_EQ(git({"symbolic-ref", "--short", "HEAD"}), c.finishes ? "develop" : "feature/" + name);

        RepositoryFingerprint after = RepositoryFingerprint::of(folders.path("repo"));
        if (!c.featureReadme) {
            // Finishing f2 brings f2.txt into develop, which had no such file before; it is the
            // expected difference and is taken out. After a start there is no such file and the
            // call does nothing.
            after.files.remove(name + ".txt"); // the finished feature's own file
            EXPECT_EQ(after.files, before.files);
            EXPECT_EQ(after.stashes, before.stashes);
            continue;
        }
        QWidget* alert = shownSheet();
        ASSERT_TRUE(alert);
        QString shown;
        for (QLabel* label : alert->findChildren<QLabel*>())
            shown += label->text() + "\n";
        EXPECT_TRUE(shown.contains("kept in the stash “Velto Auto-Stash: ")) << shown.toStdString();
        alert->close();
        settle();
        // The conflict concerns the stashed change alone: the feature was merged and its branch
        // removed, and the user's text is still in the stash that the alert names.
        EXPECT_EQ(git({"branch", "--list", "feature/" + name}), "") << "the finish went through";
        EXPECT_TRUE(git({"stash", "list"}).contains("Velto Auto-Stash: "));
    }
}

// With both a tag in the way and local changes, the refusal has to come first. Asking to stash
// would make the user set changes aside for a finish that cannot go ahead.
TEST_F(GitFlowWindowTest, aReleaseFinishRefusedForItsTagSaysSoBeforeAskingToStashTheLocalChanges)
{
    enable();
    commands().startBranchWithName(VLGitFlowBranchKind::Release, "3.0", "develop");
    settle();
    folders.writeFile("repo/version.txt", "3.0\n");
    folders.commitAll("repo", "Version 3.0");
    // The tag has the release's version but marks a commit of develop, so it does not come from a
    // finish of this release.
    folders.git({"tag", "3.0", "develop"}, "repo");
    // Left uncommitted on purpose: without it there would be no question about local changes that
    // could come too early.
    folders.writeFile("repo/README.md", "mine\n");
    settle();
    const RepositoryFingerprint before = RepositoryFingerprint::of(folders.path("repo"));

    chooseFromFlowMenu("Finish Release…");
    // Held weakly: an alert made once the sheet is gone may take its address.
    const QPointer<QWidget> sheet = shownSheet();
    ASSERT_TRUE(sheet);
    sheet->findChild<QPlainTextEdit*>("tagMessageField")->setPlainText("Release 3.0");
    QTest::mouseClick(button(sheet, "Finish Release"), Qt::LeftButton);
    QWidget* alert = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        alert = shownSheet();
        return alert && alert != sheet && !button(alert, "Finish Release");
    }));
    // Without this button the alert is the refusal and not the question about the changes.
    EXPECT_FALSE(button(alert, "Stash Changes"));
    QStringList shown;
    for (QLabel* label : alert->findChildren<QLabel*>())
        shown.append(label->text());
    EXPECT_TRUE(shown.contains("A tag “3.0” already exists, and not from finishing “release/3.0”. Delete or "
                               "rename that tag, or finish with “Skip tagging”."))
        << shown.join(u'|').toStdString();
    alert->close();
    settle();
    // The change to README.md is still in the working copy and no stash was made.
    EXPECT_EQ(RepositoryFingerprint::of(folders.path("repo")), before);
}
