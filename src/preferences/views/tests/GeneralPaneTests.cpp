/*
 * Drives the general preferences pane as a user would and compares what its pop-ups show with what
 * UserDefaults holds. A test prepares defaults or PATH, shows a window with the pane in it, finds
 * a pop-up by object name, picks an entry by hand and reads the stored value back. The order
 * matters: the pane takes up stored values when it is shown, so they have to be in place before
 * show(), and a hide and show makes it read them again. UserDefaults and the environment are
 * shared by the whole process, so changed keys and PATH are put back. The last test needs no
 * window and checks the wording of relative dates against a fixed time.
 */
#include "KDOpenPanel.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "UserDefaults.h"
#include "VLCloningDirectoryMenuController.h"
#include "VLGeneralDefaults.h"
#include "VLGitViewHelpers.h"
#include "VLHistoryItemController.h"
#include "VLOpenFileController.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLUserPreferencesGeneralViewController.h"
#include "VLWorkingCopyDefaults.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTimeZone>
#include <QVBoxLayout>

namespace {

class GeneralPaneTest : public ModelFixture {
protected:
    // The window is left hidden here, so that a test can set or register defaults first and then
    // have the pane read them on show().
    void SetUp() override
    {
        ModelFixture::SetUp();
        window = std::make_unique<QWidget>();
        pane = new VLUserPreferencesGeneralViewController(window.get());
        auto* layout = new QVBoxLayout(window.get());
        // Adding the view to the window's layout makes it a descendant of the window, which is
        // what lets popUp() find the pane's controls from there.
        layout->addWidget(pane->view());
    }
    void TearDown() override
    {
        // The window and the view inside it go first, while what the base fixture set up is still
        // in place.
        window.reset();
        ModelFixture::TearDown();
    }
    // Searches the whole window by object name. The callers use the result at once, so the name
    // has to be that of an existing combo box.
    QComboBox* popUp(const char* name) const
    {
        return window->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    // Entries come in list order. One without text, as a separator is, gives an empty string, so
    // the lists compared in the tests hold "" at that place.
    QStringList texts(const char* name) const
    {
        QStringList all;
        for (int index = 0; index < popUp(name)->count(); ++index)
            all.append(popUp(name)->itemText(index));
        return all;
    }

    std::unique_ptr<QWidget> window;
    VLUserPreferencesGeneralViewController* pane = nullptr;
};

} // namespace

TEST_F(GeneralPaneTest, eachChoiceIsStoredUnderItsKeyAndShownAgain)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // Registered and not set: 12.0 has to select "Medium" though no choice was made.
    defaults.registerDefaults({{QString::fromLatin1(VLUserDefaultsWorkingCopyFilePathFontSize), 12.0}});
    window->show();
    EXPECT_EQ(popUp("workingCopyFontSizePopUp")->currentText(), "Medium") << "the registered size is Medium";
    struct Case {
        const char* popUp;
        const char* choice;
        const char* key;
        QVariant stored;
    };
    // The rows run in order over the same defaults: the auto-fetch key goes to 0 and then to 3600,
    // and the commits row leaves the 500 that is looked for after the pane is shown again.
    const QList<Case> cases = {
        {"autoFetchIntervalPopUp", "Never (only manually)", VLUserDefaultsAutoFetchTimeInterval, 0},
        {"autoFetchIntervalPopUp", "Every hour", VLUserDefaultsAutoFetchTimeInterval, 3600},
        {"workingCopyTruncationPopUp", "Truncate middle", VLUserDefaultsWorkingCopyLineBreakMode, 5},
        {"historyMergeDiffModePopUp", "Merged file paths", VLUserDefaultsHistoryMergeDiffMode, 2},
        {"historyNumberOfCommitsPopUp", "500 commits", VLUserDefaultsNumberOfCommitsInHistory, 500},
        {"doubleClickActionPopUp", "Open Diff tool", VLUserDefaultsWorkingCopyFileStatusDoubleClickAction,
         QString::fromLatin1(VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenDiff)},
        {"spacebarActionPopUp", "Preview", VLUserDefaultsWorkingCopySpacebarAction, 0},
        {"dateFormatPopUp", "3 days ago", VLUserDefaultsDateFormat,
         QString::fromLatin1(VLUserDefaultsDateFormatRelative)},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.choice);
        QComboBox* shown = popUp(entry.popUp);
        const int index = shown->findText(QString::fromLatin1(entry.choice));
        // findText() gives -1 for a missing entry. The test stops there and prints the entries the
        // pop-up does have.
        ASSERT_GE(index, 0) << texts(entry.popUp).join('|').toStdString();
        shown->setCurrentIndex(index);
        // Qt emits activated() for a user's pick and not for setCurrentIndex(), so the signal is
        // sent by hand, after the index has moved as it would have in a real pick.
        shown->activated(index);
        // Compared as text, so the type a number is kept in does not matter. A value that is
        // absent reads as an empty string and so still differs from "0".
        EXPECT_EQ(defaults.value(QString::fromLatin1(entry.key)).toString(), entry.stored.toString());
    }
    // Shown again from the stored values.
    window->hide();
    // Moves the hidden pop-up to its first entry with no activated(), so the 500 in the defaults
    // stands and the next show has to bring "500 commits" back.
    popUp("historyNumberOfCommitsPopUp")->setCurrentIndex(0);
    window->show();
    EXPECT_EQ(popUp("historyNumberOfCommitsPopUp")->currentText(), "500 commits");
    EXPECT_EQ(popUp("dateFormatPopUp")->currentText(), "3 days ago");
    // The first date format is named by an example: the date three days ago in the locale's short
    // form, the same day that the relative entry calls "3 days ago".
    EXPECT_EQ(texts("dateFormatPopUp").first(),
              QLocale().toString(QDate::currentDate().addDays(-3), QLocale::ShortFormat));
    // The font size key is not among these, as it was registered and not set.
    for (const char* key : {VLUserDefaultsAutoFetchTimeInterval, VLUserDefaultsWorkingCopyLineBreakMode,
                            VLUserDefaultsHistoryMergeDiffMode, VLUserDefaultsNumberOfCommitsInHistory,
                            VLUserDefaultsWorkingCopyFileStatusDoubleClickAction,
                            VLUserDefaultsWorkingCopySpacebarAction, VLUserDefaultsDateFormat})
        defaults.removeObject(QString::fromLatin1(key));
}

// A value edited into the settings file by hand, which no option has, is shown as it stands; once
// an option is chosen it goes from the list.
TEST_F(GeneralPaneTest, aValueSetByHandIsShownAsItStandsUntilAnOptionIsChosen)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // A scope guard runs however the test is left, so the values set by hand do not reach the
    // tests after it.
    const auto cleanUp = qScopeGuard([&] {
        for (const char* key : {VLUserDefaultsAutoFetchTimeInterval, VLUserDefaultsNumberOfCommitsInHistory,
                                VLUserDefaultsWorkingCopyFileStatusDoubleClickAction})
            defaults.removeObject(QString::fromLatin1(key));
    });
    struct Case {
        const char* popUp;
        const char* key;
        QVariant stored;
        const char* shown;
    };
    const QList<Case> cases = {
        {"autoFetchIntervalPopUp", VLUserDefaultsAutoFetchTimeInterval, 900, "900 (set by hand)"},
        {"historyNumberOfCommitsPopUp", VLUserDefaultsNumberOfCommitsInHistory, 50, "50 (set by hand)"},
        {"doubleClickActionPopUp", VLUserDefaultsWorkingCopyFileStatusDoubleClickAction, "revealInFiles",
         "revealInFiles (set by hand)"},
    };
    // All three are stored before the first show, which has to add an entry to each pop-up: 900
    // matches no interval on offer and becomes "900 (set by hand)".
    for (const Case& entry : cases)
        defaults.setValue(QString::fromLatin1(entry.key), entry.stored);
    window->show();
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.popUp);
        EXPECT_EQ(popUp(entry.popUp)->currentText().toStdString(), entry.shown);
        // Entry 0 has to be a real option. Were it the value set by hand, picking it would keep
        // that value and the checks after the next show would fail.
        popUp(entry.popUp)->setCurrentIndex(0);
        popUp(entry.popUp)->activated(0);
    }
    window->hide();
    window->show();
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.popUp);
        EXPECT_EQ(popUp(entry.popUp)->currentIndex(), 0);
        EXPECT_FALSE(texts(entry.popUp).join('|').contains("set by hand"))
            << texts(entry.popUp).join('|').toStdString();
    }
}

// The result follows the order of the built-in list and not that of the folder: xterm is created
// first, yet konsole comes first. The third program is just as executable but is not in the list,
// so two remain of three.
TEST_F(GeneralPaneTest, theTerminalsAreThoseOfTheListOnPathAndTheChoiceIsTheProgramStarted)
{
    const QByteArray previousPath = qgetenv("PATH");
    const QString bin = folders.path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    for (const char* program : {"xterm", "konsole", "not-a-terminal"}) {
        QFile file(bin + QLatin1Char('/') + QLatin1String(program));
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n");
        file.close();
        // A program on PATH has to be executable to be started, so the owner's execute bit is
        // added to the plain file.
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    // PATH is replaced and not extended, so terminals installed on the machine running the test do
    // not count.
    qputenv("PATH", QFile::encodeName(bin));
    const QList<VLUserPreferencesGeneralViewController::Option> terminals =
        VLUserPreferencesGeneralViewController::installedTerminalApplications();
    // Put back before the first assertion, which may leave the test early.
    qputenv("PATH", previousPath);
    ASSERT_EQ(terminals.size(), 2);
    EXPECT_EQ(terminals.at(0).title, "Konsole");
    EXPECT_EQ(terminals.at(0).value, "konsole");
    EXPECT_EQ(terminals.at(1).value, "xterm");
}

// Until the user picks one, the terminal is the first installed one, as the pop-up shows it; a
// program that is not there is never offered.
TEST_F(GeneralPaneTest, untilOneIsChosenTheTerminalIsTheFirstInstalledOne)
{
    // "installed" names the programs created on PATH, "offered" the whole pop-up from top to
    // bottom, and "shown" what the closed pop-up reads: the current entry, or the placeholder when
    // none is selected.
    struct Case {
        QStringList installed;
        QStringList offered;
        QString shown;
    };
    const QList<Case> cases = {
        {{"xterm", "konsole"}, {"Konsole", "XTerm", "", "Choose…"}, "Konsole"},
        {{}, {"", "Choose…"}, "No Terminal Found"},
    };
    const QByteArray previousPath = qgetenv("PATH");
    const QString key = QString::fromLatin1(VLUserDefaultsDefaultTerminalApplication);
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // PATH comes first, because registerDefaults() then works out the default terminal from the
    // real PATH again; the other way round it would register one from a test folder.
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", previousPath);
        VLUserPreferencesGeneralViewController::registerDefaults();
    });
    // A stored choice would take precedence over the registered default that is tested here.
    defaults.removeObject(key);
    int number = 0;
    for (const Case& testCase : cases) {
        SCOPED_TRACE(testCase.installed.join(' ').toStdString());
        // Each case gets a folder of its own, bin1 and then bin2. In a shared one the programs of
        // the first case would still be there for the second, which needs none.
        const QString bin = folders.path(QStringLiteral("bin%1").arg(++number));
        QDir().mkpath(bin);
        for (const QString& program : testCase.installed) {
            QFile file(bin + QLatin1Char('/') + program);
            file.open(QIODevice::WriteOnly);
            file.write("#!/bin/sh\n");
            file.close();
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        }
        qputenv("PATH", QFile::encodeName(bin));
        // Has to follow the change of PATH and come before the pane is made, as the default
        // depends on what is installed at the time of the call.
        VLUserPreferencesGeneralViewController::registerDefaults();
        // A new window and pane for each case, as the fixture's pane was made before PATH changed.
        QWidget shown;
        (new QVBoxLayout(&shown))->addWidget((new VLUserPreferencesGeneralViewController(&shown))->view());
        shown.show();
        drainMainQueue();
        auto* terminals = shown.findChild<QComboBox*>(QStringLiteral("terminalApplicationPopUp"));
        QStringList offered;
        for (int index = 0; index < terminals->count(); ++index)
            offered.append(terminals->itemText(index));
        EXPECT_EQ(offered, testCase.offered);
        // What the closed pop-up reads.
        EXPECT_EQ(terminals->currentIndex() >= 0 ? terminals->currentText() : terminals->placeholderText(),
                  testCase.shown);
    }
}

// With none of the listed terminals installed, the pop-up offers the one $TERMINAL names and
// "Choose…", whose program is stored and shown.
TEST_F(GeneralPaneTest, theTerminalPopUpOffersTheEnvironmentsTerminalAndAChosenProgram)
{
    const QString bin = folders.path(QStringLiteral("bin"));
    QDir().mkpath(bin);
    for (const char* program : {"myterm", "otherterm"}) {
        QFile file(bin + QLatin1Char('/') + QLatin1String(program));
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n");
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    const QByteArray previousPath = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(bin));
    qputenv("TERMINAL", "myterm");
    const QString key = QString::fromLatin1(VLUserDefaultsDefaultTerminalApplication);
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const auto restore = qScopeGuard([&] {
        qputenv("PATH", previousPath);
        qunsetenv("TERMINAL");
        defaults.removeObject(key);
    });
    // Stored as the bare name that $TERMINAL holds, which has to select the environment's entry.
    // The program chosen later is stored with its full path and shown by its file name.
    defaults.setValue(key, QStringLiteral("myterm"));
    QWidget shown;
    auto* general = new VLUserPreferencesGeneralViewController(&shown);
    (new QVBoxLayout(&shown))->addWidget(general->view());
    shown.show();
    drainMainQueue();
    auto* terminals = shown.findChild<QComboBox*>(QStringLiteral("terminalApplicationPopUp"));
    QStringList offered;
    for (int index = 0; index < terminals->count(); ++index)
        offered.append(terminals->itemText(index));
    EXPECT_EQ(offered, (QStringList{"myterm (from $TERMINAL)", "", "Choose…"}));
    EXPECT_EQ(terminals->currentText(), "myterm (from $TERMINAL)");

    // "Choose…" is the last entry.
    terminals->setCurrentIndex(terminals->count() - 1);
    Q_EMIT terminals->activated(terminals->count() - 1);
    ASSERT_TRUE(general->terminalOpenPanel());
    QFileDialog* panel = general->terminalOpenPanel()->dialog();
    // The panel exists as soon as the entry is activated but appears later, so the test waits for
    // it before using it.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return panel->isVisible(); }));
    // The panel opens where the current terminal lives.
    EXPECT_EQ(panel->directory().absolutePath(), bin);
    panel->setDirectory(bin);
    panel->selectFile(bin + QStringLiteral("/otherterm"));
    // accept() is protected in QFileDialog and public in QDialog. The call through the base class
    // still runs the file dialog's own override.
    static_cast<QDialog*>(panel)->accept();
    drainMainQueue();
    EXPECT_EQ(defaults.stringForKey(key), bin + QStringLiteral("/otherterm"));
    EXPECT_EQ(terminals->currentText(), "otherterm");
}

// A path typed past the listing of executables: a file that cannot be started is refused over the
// panel, which stays for another choice, and the terminal stays as it was.
TEST_F(GeneralPaneTest, aChosenFileThatIsNoProgramIsRefusedAndTheTerminalKept)
{
    const QString notes = folders.path(QStringLiteral("notes.txt"));
    folders.writeFile("notes.txt", "not a program\n");
    const QString key = QString::fromLatin1(VLUserDefaultsDefaultTerminalApplication);
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const auto restore = qScopeGuard([&] { defaults.removeObject(key); });
    // An existing program, shown in the pop-up as "true". Its path has to be unchanged at the end.
    defaults.setValue(key, QStringLiteral("/usr/bin/true"));
    QWidget shown;
    auto* general = new VLUserPreferencesGeneralViewController(&shown);
    (new QVBoxLayout(&shown))->addWidget(general->view());
    shown.show();
    drainMainQueue();
    auto* terminals = shown.findChild<QComboBox*>(QStringLiteral("terminalApplicationPopUp"));
    terminals->setCurrentIndex(terminals->count() - 1);
    Q_EMIT terminals->activated(terminals->count() - 1);
    ASSERT_TRUE(general->terminalOpenPanel());
    QFileDialog* panel = general->terminalOpenPanel()->dialog();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return panel->isVisible(); }));
    panel->selectFile(notes);
    static_cast<QDialog*>(panel)->accept();
    QMessageBox* alert = nullptr;
    // The alert is looked for among the panel's children, as the refusal opens over the panel, and
    // it counts once it is visible.
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QMessageBox* shownAlert : panel->findChildren<QMessageBox*>())
            if (shownAlert->isVisible())
                alert = shownAlert;
        return alert != nullptr;
    }));
    EXPECT_EQ(alert->text(), "“notes.txt” Is Not a Program");
    alert->accept();
    drainMainQueue();
    EXPECT_TRUE(panel->isVisible()) << "the panel stays for another choice";
    // Cancelling stores nothing, and the pop-up has to go back from "Choose…" to the terminal it
    // showed before.
    panel->reject();
    drainMainQueue();
    EXPECT_EQ(defaults.stringForKey(key), "/usr/bin/true");
    EXPECT_EQ(terminals->currentText(), "true");
}

// Follows one pop-up through a series of states, each building on the one before: home alone, with
// "Development" present, with a stored folder as well, and with "Development" gone again.
TEST_F(GeneralPaneTest, theCloneFolderPopUpOffersHomeDevelopmentAndTheStoredFolderAndSelectChoosesAnother)
{
    const QString key = QString::fromLatin1(VLUserDefaultsDefaultCloningDirectory);
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString home = QDir::cleanPath(QDir::homePath());
    const QString homeName = QFileInfo(home).fileName();
    const auto showAgain = [&] {
        window->hide();
        window->show();
        drainMainQueue();
    };
    window->show();
    drainMainQueue();
    // The home folder is listed by its name alone. The exact list needs a home without a
    // "Development" folder, and the mkdir() below fails if there is one.
    EXPECT_EQ(texts("cloningDirectoryPopUp"), QStringList({homeName, "", "Select…"}));
    EXPECT_EQ(popUp("cloningDirectoryPopUp")->currentText(), homeName);

    // "Development" in the home folder while it exists, "Select…" once however often the pane shows.
    ASSERT_TRUE(QDir(home).mkdir(QStringLiteral("Development")));
    showAgain();
    showAgain();
    EXPECT_EQ(texts("cloningDirectoryPopUp"), QStringList({homeName, "Development", "", "Select…"}));
    popUp("cloningDirectoryPopUp")->setCurrentIndex(1);
    popUp("cloningDirectoryPopUp")->activated(1);
    EXPECT_EQ(defaults.stringForKey(key), home + "/Development");

    // A folder chosen in the panel is stored, offered and shown.
    const QString chosen = folders.path(QStringLiteral("Clones: ünïcode"));
    QDir().mkpath(chosen);
    popUp("cloningDirectoryPopUp")->activated(popUp("cloningDirectoryPopUp")->count() - 1);
    QFileDialog* panel = pane->cloningDirectoryController()->openPanel()->dialog();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return panel->isVisible(); }));
    // The panel is opened on the parent, so that the chosen folder is an entry that can be
    // selected in it.
    panel->setDirectory(QFileInfo(chosen).absolutePath());
    panel->selectFile(chosen);
    static_cast<QDialog*>(panel)->accept();
    drainMainQueue();
    EXPECT_EQ(defaults.stringForKey(key), chosen);
    EXPECT_EQ(texts("cloningDirectoryPopUp"),
              QStringList({homeName, "Development", "Clones: ünïcode", "", "Select…"}));
    EXPECT_EQ(popUp("cloningDirectoryPopUp")->currentText(), "Clones: ünïcode");

    // The entry follows the folder on disk and goes at the next show, while the chosen folder
    // stays because it is the stored one.
    ASSERT_TRUE(QDir(home).rmdir(QStringLiteral("Development")));
    showAgain();
    EXPECT_EQ(texts("cloningDirectoryPopUp"), QStringList({homeName, "Clones: ünïcode", "", "Select…"}));
    defaults.removeObject(key);
}

TEST(VLGitViewHelpers, relativeDatesSayHowLongAgoInWholeUnits)
{
    // Noon, so that 7200 seconds earlier is still the same day and reads "today" when the time is
    // left out.
    const QDateTime now(QDate(2026, 12, 28), QTime(12, 0));
    using Style = VLGitViewHelpers::DateFormatStyle;
    // Units are rounded down: 21 days are 3 weeks, and 400 days are 1 year. Without the time the
    // smallest unit is the day, so the same two hours read "2 hours ago" or "today".
    const struct {
        QDateTime date;
        bool includesTime;
        const char* text;
    } cases[] = {
        {now.addSecs(-30), true, "just now"},      {now.addSecs(-60), true, "1 minute ago"},
        {now.addSecs(-7200), true, "2 hours ago"}, {now.addSecs(-7200), false, "today"},
        {now.addDays(-1), false, "yesterday"},     {now.addDays(-3), false, "3 days ago"},
        {now.addDays(-21), false, "3 weeks ago"},  {now.addDays(-400), false, "1 year ago"},
    };
    for (const auto& entry : cases)
        EXPECT_EQ(VLGitViewHelpers::localizedStringValueFromDate(entry.date, Style::Relative,
                                                                 entry.includesTime, now),
                  entry.text);
    // A commit dated ahead of now reads as its date, not "just now"; clocks a minute apart still
    // read "just now".
    EXPECT_EQ(VLGitViewHelpers::localizedStringValueFromDate(now.addSecs(30), Style::Relative, true, now),
              "just now");
    // Expected is whatever the absolute style gives for the same date, so no date format is
    // written into the test.
    for (const auto& [ahead, includesTime] :
         {std::pair{now.addSecs(7200), true}, std::pair{now.addDays(1), false},
          std::pair{now.addDays(3 * 365), true}})
        EXPECT_EQ(VLGitViewHelpers::localizedStringValueFromDate(ahead, Style::Relative, includesTime, now),
                  VLGitViewHelpers::localizedStringValueFromDate(ahead, Style::Absolute, includesTime, now))
            << ahead.toString(Qt::ISODate).toStdString();

    // A date in another zone than now's counts the days of the user's calendar. An hour apart at the
    // turn of a day, the other zone's date is a day off.
    const int offset = now.offsetFromUtc();
    // Picks the side of midnight where an hour's shift changes the date. At UTC+2, 00:30 on 25
    // December is 23:30 on the 24th one hour further west, and counting by that date would give 4
    // days. At UTC, 23:30 becomes 00:30 on the 26th one hour further east, which would give 2.
    const QDateTime turn(now.date(), offset > 0 ? QTime(0, 30) : QTime(23, 30));
    // The shift goes towards UTC, or one hour east from UTC itself, so the new offset stays within
    // the range QTimeZone takes.
    const QDateTime elsewhere =
        turn.addDays(-3).toTimeZone(QTimeZone(offset > 0 ? offset - 3600 : offset + 3600));
    EXPECT_EQ(VLGitViewHelpers::localizedStringValueFromDate(elsewhere, Style::Relative, false, turn),
              "3 days ago");
}
