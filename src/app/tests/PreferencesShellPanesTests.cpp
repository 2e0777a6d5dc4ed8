/*
 * Drives the preferences panes for the command line tool and for updates through their widgets,
 * against real controllers. The fixture points HOME at a temporary folder before it installs the
 * preferences services, so an install lands there and not in the account of whoever runs the
 * tests. Each test puts one pane in a bare window, finds its controls by object name, acts on them
 * and reads back labels, files or stored defaults. The user defaults are shared by the whole
 * process, so tests that write them remove their keys at the end.
 */
#include "MainQueuePump.h"
#include "UserDefaults.h"
#include "VLAreaInitializers.h"
#include "VLCommandLineToolController.h"
#include "VLUpdatesController.h"
#include "VLUserPreferencesIntegrationViewController.h"
#include "VLUserPreferencesUpdatesViewController.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// The panes over the shell's real controllers, in a home folder of the test's own.
class ShellPanesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_home = qgetenv("HOME");
        qputenv("HOME", QFile::encodeName(m_dir.path()));
        VLAreaInitializers::installPreferencesServices();
        window = std::make_unique<QWidget>();
        new QVBoxLayout(window.get());
    }
    void TearDown() override
    {
        // The pane goes while HOME still names the temporary folder, so nothing it does on its way
        // out meets the real one.
        window.reset();
        qputenv("HOME", m_home);
    }
    template <class Pane> Pane* show()
    {
        auto* pane = new Pane(window.get());
        window->layout()->addWidget(pane->view());
        window->show();
        // Work the pane queued while it was being shown runs here, so callers can read its widgets
        // at once.
        drainMainQueue();
        return pane;
    }
    template <class T> T* child(const char* name) const
    {
        // Searches all descendants and gives null when no widget of that type has the name; the
        // callers dereference the result unchecked, so renaming a widget crashes a test rather
        // than failing it.
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QString status() const { return child<QLabel>("installationStatusLabel")->text(); }
    // isVisibleTo asks whether the button would show with the window, so the answer holds even
    // while the window itself is hidden.
    bool offersUpdate() const { return child<QPushButton>("UpdateCLITool")->isVisibleTo(window.get()); }

    QTemporaryDir m_dir;
    QByteArray m_home;
    std::unique_ptr<QWidget> window;
};

} // namespace

TEST_F(ShellPanesTest, theIntegrationPaneInstallsUpdatesAnOlderToolAndUninstalls)
{
    show<VLUserPreferencesIntegrationViewController>();
    auto* install = child<QPushButton>("InstallCLITool");
    EXPECT_EQ(install->text(), "Install");
    EXPECT_EQ(status(), "");
    install->click();
    EXPECT_EQ(install->text(), "Uninstall");
    EXPECT_EQ(status(), "Installed at ~/.local/bin/gitvelto");
    EXPECT_TRUE(QFileInfo(m_dir.filePath(QStringLiteral(".local/bin/gitvelto"))).isExecutable());
    EXPECT_FALSE(offersUpdate());

    // An older tool: Update is offered after the check when the pane shows again, and replaces it.
    const QString installed = m_dir.filePath(QStringLiteral(".local/bin/gitvelto"));
    // Removed rather than overwritten: if the path were a symbolic link, opening it for writing
    // would change the link's target.
    QFile::remove(installed);
    QFile old(installed);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("#!/bin/sh\n[ \"$1\" = -v ] && echo 0.0.1 || echo 1\n");
    old.close();
    old.setPermissions(old.permissions() | QFile::ExeOwner);
    window->hide();
    window->show();
    // The offer comes some time after the pane shows, hence the wait; the clicks on either side of
    // it are checked without one.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return offersUpdate(); }, 30000));
    child<QPushButton>("UpdateCLITool")->click();
    EXPECT_FALSE(offersUpdate());
    EXPECT_EQ(VLCommandLineToolController::versionStringOfToolAtPath(installed),
              VLCommandLineToolController::versionStringOfToolAtPath(
                  VLCommandLineToolController::sharedController().shippedToolPath()));

    // The same button that installed now uninstalls.
    install->click();
    EXPECT_EQ(install->text(), "Install");
    EXPECT_EQ(status(), "");
    EXPECT_FALSE(QFile::exists(installed));
}

// An install that cannot make its folder says so under the button, naming the folder, and the
// pane still offers Install.
TEST_F(ShellPanesTest, theIntegrationPaneSaysWhichFolderAFailedInstallCouldNotMake)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral(".local")));
    // A plain file where the bin folder belongs makes creating that folder fail, even for a user
    // with every permission.
    QFile blocker(m_dir.filePath(QStringLiteral(".local/bin")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    show<VLUserPreferencesIntegrationViewController>();
    auto* install = child<QPushButton>("InstallCLITool");
    install->click();
    auto* error = child<QLabel>("errorLabel");
    EXPECT_TRUE(error->isVisibleTo(window.get()));
    EXPECT_EQ(error->text().toStdString(),
              QStringLiteral("Could Not Install Command Line Utility\nThe folder “%1” could not be created.")
                  .arg(QDir::toNativeSeparators(m_dir.filePath(QStringLiteral(".local/bin"))))
                  .toStdString());
    EXPECT_EQ(install->text(), "Install");
    EXPECT_EQ(status(), "");
}

TEST_F(ShellPanesTest, theUpdatesPaneStoresTheChannelAndTheIntervalAndSaysWhenItLastChecked)
{
    show<VLUserPreferencesUpdatesViewController>();
    auto* channels = child<QComboBox>("releaseChannelPopUp");
    QStringList titles;
    for (int index = 0; index < channels->count(); ++index)
        titles.append(channels->itemText(index));
    EXPECT_EQ(titles, QStringList({"Stable", "Beta", "Alpha", "Development"}));
    EXPECT_EQ(channels->currentText(), "Stable");
    auto* intervals = child<QComboBox>("updateIntervalPopUp");
    EXPECT_EQ(intervals->currentText(), "Hourly");
    EXPECT_EQ(child<QLabel>("lastUpdateCheckDateLabel")->text(), "Never");

    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    // Emitting the signal stands for a user's choice; setCurrentIndex would not emit activated.
    // Index 1 is Beta, stored as "beta".
    channels->activated(1);
    EXPECT_EQ(defaults.stringForKey(QString::fromLatin1(VLUserDefaultsUpdatesReleaseChannel)), "beta");
    intervals->activated(2);
    // Index 2 is the weekly choice: 7 × 86400 = 604800 seconds.
    EXPECT_EQ(defaults.integerForKey(QString::fromLatin1(VLUserDefaultsUpdatesCheckInterval)), 604800);
    for (const char* key : {VLUserDefaultsUpdatesReleaseChannel, VLUserDefaultsUpdatesCheckInterval})
        defaults.removeObject(QString::fromLatin1(key));
}

TEST_F(ShellPanesTest, anIntervalSetByHandShowsAsItStandsAndNotAsTheFirstChoice)
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    const QString key = QString::fromLatin1(VLUserDefaultsUpdatesCheckInterval);
    struct Case {
        qint64 stored;
        const char* shown;
    };
    show<VLUserPreferencesUpdatesViewController>();
    // The order of the cases matters: 0 and then 1800 show that one extra entry replaces the
    // other, the count staying at 4, and 604800 that it goes again, leaving 3.
    auto* intervals = child<QComboBox>("updateIntervalPopUp");
    // Shown again, the pane reads the interval anew.
    for (const Case& c : {Case{86400, "Daily"}, Case{0, "Never (set by hand)"},
                          Case{1800, "Every 1800 seconds (set by hand)"}, Case{604800, "Weekly"}}) {
        window->hide();
        defaults.setValue(key, c.stored);
        window->show();
        drainMainQueue();
        EXPECT_EQ(intervals->currentText(), c.shown) << c.stored;
        EXPECT_EQ(intervals->count(), QString::fromLatin1(c.shown).endsWith("(set by hand)") ? 4 : 3)
            << c.stored;
    }
    defaults.removeObject(key);
}
