/*
 * Tests the dialogues and the first-start page for choosing compare tools, and the dialogue for
 * comparing two revisions. The tool tests write their own property list and script into a
 * temporary folder, point the shared loader at it, and drive the controls by keys or calls before
 * they read the user defaults. Loader and defaults are shared by the whole process, so each tool
 * test starts from freshly loaded definitions and no stored choice. Results that arrive later are
 * awaited by pumping the main queue. The revision test works on a small git repository instead.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "UserDefaults.h"
#include "VLCompareRevisionsViewController.h"
#include "VLCompareToolController.h"
#include "VLCompareToolLoader.h"
#include "VLDiffInitializer.h"
#include "VLGettingStartedGitViewController.h"
#include "VLSelectCompareToolDialogueViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Definitions of a tool whose program is on PATH (sh), one whose program is not, and one that
// only compares.
class SelectCompareToolTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        removeChoices();
        // Builds one property list entry. With merges true the last placeholder becomes an empty
        // true element, so the tool is offered for merging as well as for diffs.
        const auto entry = [](const char* identifier, const char* name, const char* program, bool merges) {
            return QStringLiteral(
                       "<dict><key>Identifier</key><string>%1</string><key>DisplayName</key><string>%2"
                       "</string><key>ApplicationName</key><string>%3</string><key>LaunchScript</key>"
                       "<string>tool.sh</string><key>SupportsMergeTool</key><%4/></dict>")
                .arg(QString::fromLatin1(identifier), QString::fromLatin1(name), QString::fromLatin1(program),
                     merges ? QStringLiteral("true") : QStringLiteral("false"));
        };
        QFile definitions(folder.filePath("CompareTools.plist"));
        ASSERT_TRUE(definitions.open(QIODevice::WriteOnly));
        definitions.write(("<plist><array>" + entry("here", "Here", "sh", true) +
                           entry("gone", "Gone", "velto-no-such-program", true) +
                           entry("diffonly", "Diff Only", "sh", false) + "</array></plist>")
                              .toUtf8());
        definitions.close();
        QFile script(folder.filePath("tool.sh"));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\n");
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        script.close();
        // With the temporary folder as the only search path, the lists below hold just the tools
        // defined here, whatever else the machine has.
        VLCompareToolLoader::sharedInstance().setSearchPaths({folder.path()});
        VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
    }

    void TearDown() override { removeChoices(); }
    // Defaults outlive the fixture, so this runs before and after each test; otherwise a tool
    // stored by one test would be preselected in the next.
    static void removeChoices()
    {
        for (const char* key : {VLUserDefaultsDiffToolIdentifier, VLUserDefaultsMergeToolIdentifier,
                                VLUserDefaultsDiffToolCompareDirectory})
            UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(key));
    }

    // "Changes" takes a changeset file by file, "Files" does not.
    void defineChangesetAndFileTools()
    {
        // Replaces the definitions of SetUp(), as opening with WriteOnly truncates the file. The
        // entry for Files leaves out SupportsDiffChangeset, which counts as false.
        QFile definitions(folder.filePath("CompareTools.plist"));
        ASSERT_TRUE(definitions.open(QIODevice::WriteOnly));
        definitions.write(
            "<plist><array><dict><key>Identifier</key><string>changes</string><key>DisplayName</key>"
            "<string>Changes</string><key>ApplicationName</key><string>sh</string><key>LaunchScript"
            "</key><string>tool.sh</string><key>SupportsDiffChangeset</key><true/></dict>"
            "<dict><key>Identifier</key><string>files</string><key>DisplayName</key><string>Files"
            "</string><key>ApplicationName</key><string>sh</string><key>LaunchScript</key>"
            "<string>tool.sh</string></dict></array></plist>");
        definitions.close();
        VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
    }

    // Lists the rows as the user sees them, with " [off]" after each that can't be chosen, so one
    // comparison checks names, order and availability.
    static QStringList items(QComboBox* box)
    {
        QStringList texts;
        const auto* model = qobject_cast<QStandardItemModel*>(box->model());
        for (int row = 0; row < box->count(); ++row)
            texts.append(box->itemText(row) + (model->item(row)->isEnabled() ? "" : " [off]"));
        return texts;
    }

    // Declared before outside, which takes its path: members are initialized in the order of
    // declaration.
    QTemporaryDir folder;
    // Not a repository: no tool of git's configuration is read.
    const ZODivRepository outside = ZODivRepository::repositoryAtPath(folder.path());
};

class CompareRevisionsDialogueTest : public ModelFixture {};

} // namespace

TEST_F(SelectCompareToolTest, theFirstStartPageStoresEachToolChosenAndOnNextHowFoldersCompare)
{
    VLDiffInitializer::install();
    VLGettingStartedGitViewController page;
    page.view()->show();
    auto* diffTools = page.view()->findChild<QComboBox*>("diffToolPopUp");
    auto* mergeTools = page.view()->findChild<QComboBox*>("mergeToolPopUp");
    ASSERT_TRUE(diffTools && mergeTools);
    // Sorted by name, not in the order of the definitions, which is Here, Gone, Diff Only.
    EXPECT_EQ(items(diffTools), (QStringList{"Diff Only", "Gone (not installed) [off]", "Here"}));
    // Diff Only is missing, as its entry has SupportsMergeTool false.
    EXPECT_EQ(items(mergeTools), (QStringList{"Gone (not installed) [off]", "Here"}));
    EXPECT_FALSE(diffTools->itemIcon(1).isNull()) << "a tool not installed shows the not-installed image";
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    EXPECT_FALSE(defaults.contains(VLUserDefaultsDiffToolIdentifier)) << "showing the page chooses nothing";

    // The arrow skips the tool not installed.
    diffTools->setFocus();
    // From row 0, Diff Only, past row 1, Gone, to row 2, Here; the page stores the choice at once,
    // without a button.
    QTest::keyClick(diffTools, Qt::Key_Down);
    EXPECT_EQ(defaults.stringForKey(VLUserDefaultsDiffToolIdentifier), "here");
    // Here is already shown, since row 0 is off, and it is the last row: the key changes nothing
    // and so stores nothing.
    QTest::keyClick(mergeTools, Qt::Key_Down);
    EXPECT_FALSE(defaults.contains(VLUserDefaultsMergeToolIdentifier)) << "nothing below the last";
    // Here has no SupportsDiffChangeset entry, so Next turns comparing by folders on.
    page.didTriggeredNext();
    EXPECT_TRUE(defaults.boolForKey(VLUserDefaultsDiffToolCompareDirectory))
        << "a tool that takes no changeset compares folders";
}

// Nothing chosen yet, the page starts at the tool the user's git configuration names: "merge.tool"
// for both, as git's difftool falls back to it. Showing it stores nothing.
TEST_F(SelectCompareToolTest, theFirstStartPageStartsAtTheToolTheUsersGitConfigurationNames)
{
    ASSERT_EQ(QProcess::execute("git", {"config", "--global", "merge.tool", "here"}), 0);
    // The setting is global, so it is removed however the test ends, also when an ASSERT returns
    // early.
    const auto unset = qScopeGuard([] {
        QProcess::execute("git", {"config", "--global", "--unset", "merge.tool"});
    });
    VLDiffInitializer::install();
    VLGettingStartedGitViewController page;
    page.view()->show();
    auto* diffTools = page.view()->findChild<QComboBox*>("diffToolPopUp");
    ASSERT_TRUE(diffTools);
    // The name from git's configuration may not be there at once: the pop-up moves to it when the
    // queued work has run.
    EXPECT_TRUE(pumpMainQueueUntil([&] { return diffTools->currentText() == "Here"; }))
        << diffTools->currentText().toStdString();
    EXPECT_EQ(page.view()->findChild<QComboBox*>("mergeToolPopUp")->currentText(), "Here");
    EXPECT_FALSE(UserDefaults::standardUserDefaults().contains(VLUserDefaultsDiffToolIdentifier));
}

TEST_F(SelectCompareToolTest, withNoToolInstalledThePageNamesNoneAsChosen)
{
    // The one program in these definitions does not exist, though its tool could both diff and
    // merge, so both pop-ups list it switched off.
    QFile definitions(folder.filePath("CompareTools.plist"));
    ASSERT_TRUE(definitions.open(QIODevice::WriteOnly));
    definitions.write("<plist><array><dict><key>Identifier</key><string>gone</string><key>DisplayName</key>"
                      "<string>Gone</string><key>ApplicationName</key><string>velto-no-such-program</string>"
                      "<key>LaunchScript</key><string>tool.sh</string><key>SupportsMergeTool</key><true/>"
                      "</dict></array></plist>");
    definitions.close();
    VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
    VLGettingStartedGitViewController page;
    page.view()->show();
    for (const char* name : {"diffToolPopUp", "mergeToolPopUp"}) {
        auto* tools = page.view()->findChild<QComboBox*>(name);
        ASSERT_TRUE(tools);
        EXPECT_EQ(items(tools), QStringList{"Gone (not installed) [off]"}) << name;
        // The row is listed but is not current, so the box is left to show its placeholder.
        EXPECT_EQ(tools->currentText(), "") << name;
        EXPECT_EQ(tools->placeholderText(), "No tool installed") << name;
    }
    // Next goes through without a tool and must not store one.
    page.didTriggeredNext();
    EXPECT_FALSE(UserDefaults::standardUserDefaults().contains(VLUserDefaultsDiffToolIdentifier));
}

TEST_F(SelectCompareToolTest, theDialogueListsTheToolsAndStoresTheChoiceOnlyWhenSubmitted)
{
    VLSelectCompareToolDialogueViewController diff(VLSelectCompareToolDialogueViewController::Kind::DiffTool,
                                                   outside);
    diff.view()->show();
    EXPECT_EQ(diff.messageTitle(), "Configure Diff Tool");
    EXPECT_EQ(diff.messageText(),
              "Please select the external application you want to use for viewing diffs.");
    EXPECT_EQ(items(diff.toolPopUpButton()),
              (QStringList{"Diff Only", "Gone (not installed) [off]", "Here"}));
    EXPECT_EQ(diff.submitButton()->text(), "Select");
    // Row 2 is Here. Both controls are moved before cancel(), so a value stored too early would
    // show up below.
    diff.toolPopUpButton()->setCurrentIndex(2);
    diff.compareDirectoryCheckBox()->setChecked(true);
    diff.cancel();
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    EXPECT_FALSE(defaults.contains(VLUserDefaultsDiffToolIdentifier));
    EXPECT_FALSE(defaults.boolForKey(VLUserDefaultsDiffToolCompareDirectory)) << "cancelling changes nothing";

    // The same dialogue still holds row 2 and the ticked box, so submitting now stores both.
    diff.submit();
    EXPECT_EQ(defaults.stringForKey(VLUserDefaultsDiffToolIdentifier), "here");
    EXPECT_TRUE(defaults.boolForKey(VLUserDefaultsDiffToolCompareDirectory));
    EXPECT_EQ(VLCompareToolController::configuredDiffTool()->displayName, "Here");

    VLSelectCompareToolDialogueViewController merge(
        VLSelectCompareToolDialogueViewController::Kind::MergeTool, outside);
    merge.view()->show();
    EXPECT_EQ(merge.messageTitle(), "Configure Merge Tool");
    EXPECT_EQ(merge.messageText(),
              "Select the merge tool you would like to use for viewing merges in Velto.");
    EXPECT_EQ(items(merge.toolPopUpButton()), (QStringList{"Gone (not installed) [off]", "Here"}));
    // Only the diff tool's dialogue creates the box, so the accessor gives null here.
    EXPECT_FALSE(merge.compareDirectoryCheckBox());
    // No row is picked first: Here is shown as the only tool that can be chosen.
    merge.submit();
    EXPECT_EQ(defaults.stringForKey(VLUserDefaultsMergeToolIdentifier), "here");
}

// The folder switch belongs to a tool: with none installed it is off, as Select is.
TEST_F(SelectCompareToolTest, theFolderSwitchIsOffWhileNoToolIsInstalled)
{
    VLSelectCompareToolDialogueViewController diff(VLSelectCompareToolDialogueViewController::Kind::DiffTool,
                                                   outside);
    diff.view()->show();
    QCheckBox* folders = diff.compareDirectoryCheckBox();
    EXPECT_EQ(folders->text(), "Compare folders instead of file by file");
    // Three definitions are loaded at this point and two can be used, so a tool is selected.
    EXPECT_TRUE(folders->isEnabled());

    QFile definitions(folder.filePath("CompareTools.plist"));
    ASSERT_TRUE(definitions.open(QIODevice::WriteOnly));
    definitions.write("<plist><array><dict><key>Identifier</key><string>gone</string><key>DisplayName</key>"
                      "<string>Gone</string><key>ApplicationName</key><string>velto-no-such-program</string>"
                      "<key>LaunchScript</key><string>tool.sh</string></dict></array></plist>");
    definitions.close();
    VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
    VLSelectCompareToolDialogueViewController none(VLSelectCompareToolDialogueViewController::Kind::DiffTool,
                                                   outside);
    none.view()->show();
    EXPECT_EQ(items(none.toolPopUpButton()), QStringList{"Gone (not installed) [off]"});
    EXPECT_FALSE(none.compareDirectoryCheckBox()->isEnabled());
    EXPECT_FALSE(none.submitButton()->isEnabled());
}

// Picking a tool sets the folder switch as the tool needs it: off for one that takes a changeset
// file by file, on for one that does not; the user may still change it before Select.
TEST_F(SelectCompareToolTest, pickingADiffToolSetsWhetherFoldersCompareAsTheToolNeeds)
{
    defineChangesetAndFileTools();
    // Stored as true so that the false expected at the end has to come from the submit.
    UserDefaults::standardUserDefaults().setValue(VLUserDefaultsDiffToolCompareDirectory, true);
    VLSelectCompareToolDialogueViewController diff(VLSelectCompareToolDialogueViewController::Kind::DiffTool,
                                                   outside);
    diff.view()->show();
    QComboBox* tools = diff.toolPopUpButton();
    ASSERT_EQ(items(tools), (QStringList{"Changes", "Files"}));
    tools->setFocus();
    // Starts at Changes in row 0. Down gives Files and ticks the box, Up gives Changes and clears
    // it, and the second Down shows that each pick sets the box again.
    for (const auto& [key, tool, comparesFolders] :
         {std::tuple{Qt::Key_Down, "Files", true}, std::tuple{Qt::Key_Up, "Changes", false},
          std::tuple{Qt::Key_Down, "Files", true}}) {
        QTest::keyClick(tools, key);
        EXPECT_EQ(tools->currentText(), tool);
        EXPECT_EQ(diff.compareDirectoryCheckBox()->isChecked(), comparesFolders) << tool;
    }
    // Back to Changes, which clears the box, so false replaces the stored true.
    QTest::keyClick(tools, Qt::Key_Up);
    diff.submit();
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(VLUserDefaultsDiffToolCompareDirectory));
}

// Opened before any tool is chosen, the dialogue shows a tool that Select stores as it stands:
// the folder switch is that tool's, not the one registered for no tool. A chosen tool keeps the
// switch the user left.
TEST_F(SelectCompareToolTest, theToolShownBeforeAnyIsChosenSetsTheFolderSwitchAsIfPicked)
{
    defineChangesetAndFileTools();
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // With nothing chosen, Changes is shown and its own need, off, beats the stored true. With
    // Changes chosen, the stored true stays although the tool takes changesets; with Files chosen,
    // the stored false stays although it does not.
    for (const auto& [chosen, foldersStored, shown, foldersShown] :
         {std::tuple{"", true, "Changes", false}, std::tuple{"changes", true, "Changes", true},
          std::tuple{"files", false, "Files", false}}) {
        SCOPED_TRACE(std::string(chosen) + " / " + shown);
        // The submit of the pass before left a tool and a switch behind.
        removeChoices();
        if (*chosen)
            defaults.setValue(VLUserDefaultsDiffToolIdentifier, QString::fromLatin1(chosen));
        defaults.setValue(VLUserDefaultsDiffToolCompareDirectory, foldersStored);
        VLSelectCompareToolDialogueViewController diff(
            VLSelectCompareToolDialogueViewController::Kind::DiffTool, outside);
        diff.view()->show();
        EXPECT_EQ(diff.toolPopUpButton()->currentText(), shown);
        EXPECT_EQ(diff.compareDirectoryCheckBox()->isChecked(), foldersShown);
        diff.submit();
        // Submitting without touching anything stores the switch just as shown: in the first case
        // true becomes false.
        EXPECT_EQ(defaults.boolForKey(VLUserDefaultsDiffToolCompareDirectory), foldersShown);
    }
}

TEST_F(SelectCompareToolTest, theDialogueOffersAToolDefinedSinceTheDefinitionsWereRead)
{
    // The merge tool's dialogue has no folder switch to set for the tool found.
    for (const auto kind : {VLSelectCompareToolDialogueViewController::Kind::DiffTool,
                            VLSelectCompareToolDialogueViewController::Kind::MergeTool}) {
        SCOPED_TRACE(int(kind));
        // Brings the loader to a state without Later: the first pass reads the three tools of
        // SetUp(), the second finds the file removed.
        VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
        QFile definitions(folder.filePath("CompareTools.plist"));
        ASSERT_TRUE(definitions.open(QIODevice::WriteOnly));
        definitions.write(
            "<plist><array><dict><key>Identifier</key><string>later</string><key>DisplayName</key>"
            "<string>Later</string><key>ApplicationName</key><string>sh</string><key>LaunchScript"
            "</key><string>tool.sh</string><key>SupportsMergeTool</key><true/></dict></array></plist>");
        definitions.close();
        // The loader is not told of the new file, so only the reload that the dialogue starts
        // itself can find Later.
        VLSelectCompareToolDialogueViewController dialogue(kind, outside);
        dialogue.view()->show();
        // That reload ends through the main queue, so the list is checked repeatedly; on failure
        // the message shows the rows last seen.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return items(dialogue.toolPopUpButton()) == QStringList{"Later"};
        })) << items(dialogue.toolPopUpButton()).join(", ").toStdString();
        EXPECT_TRUE(dialogue.submitButton()->isEnabled());
        // Removed so that the next pass can't find Later before its dialogue opens.
        ASSERT_TRUE(QFile::remove(folder.filePath("CompareTools.plist")));
    }
}

TEST_F(CompareRevisionsDialogueTest, compareIsEnabledOnlyWhileBothFieldsNameCommits)
{
    // Two commits on main, with topic on the first, give several names that resolve: main, topic
    // and HEAD~1.
    folders.makeRepository("repo", false);
    folders.writeFile("repo/file.txt", "one\n");
    folders.commitAll("repo", "root");
    folders.writeFile("repo/file.txt", "two\n");
    folders.commitAll("repo", "Second commit");
    folders.git({"branch", "topic", "HEAD~1"}, "repo");
    const auto repository = makeRecord("repo");
    drainMainQueue();
    VLCompareRevisionsViewController dialogue(repository);
    dialogue.view();
    EXPECT_FALSE(dialogue.submitButton()->isEnabled());

    struct Case {
        QString starting;
        QString ending;
        bool enabled;
    };
    // A range such as topic..main and an option such as --all may mean something to git, but
    // neither names one commit. Each side also gets an empty case.
    const Case cases[] = {
        {"main", "", false},      {"main", "topic", true},
        {"main", "HEAD~1", true}, {"main", "no-such-revision", false},
        {"main", "--all", false}, {"topic..main", "main", false},
        {"", "main", false},
    };
    for (const Case& c : cases) {
        QComboBox* starting = dialogue.startingRevisionField();
        // Cleared, then typed key by key, so the dialogue sees the edits a user would make.
        starting->setCurrentText(QString());
        QTest::keyClicks(starting, c.starting);
        dialogue.endingRevisionField()->setCurrentText(QString());
        QTest::keyClicks(dialogue.endingRevisionField(), c.ending);
        // The check of the names takes time: the button is read only once it has ended and its
        // queued results are delivered.
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !dialogue.isVerifying(); }));
        drainMainQueue();
        // The text is kept as typed, also where it names no commit.
        EXPECT_EQ(dialogue.startingRevision(), c.starting);
        EXPECT_EQ(dialogue.submitButton()->isEnabled(), c.enabled)
            << c.starting.toStdString() << " " << c.ending.toStdString();
    }
}
