#include "GitRunner.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "SheetPlacement.h"
#include "TemporaryGPGHome.h"
#include "TextContrast.h"
#include "UserDefaults.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGitBinary.h"
#include "VLGitBinaryController.h"
#include "VLGitBinaryManager.h"
#include "VLGitGlobalConfigInitializer.h"
#include "VLGitGlobalConfigManager.h"
#include "VLUserPreferencesGitConfigViewController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>
#include <QVBoxLayout>

namespace {

// The executables' pop-ups of the Git Config pane, over a PATH and a global file of the test's own.
class ExecutablesTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_previousPath = qgetenv("PATH");
        for (const QString& program :
             {QStringLiteral("git"), QStringLiteral("gpg"), QStringLiteral("gpgconf")})
            m_realPrograms.insert(program, QStandardPaths::findExecutable(program));
        m_previousGlobal = qgetenv("GIT_CONFIG_GLOBAL");
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(m_folder.filePath(QStringLiteral("gitconfig"))));
        setGlobal(QStringLiteral("user.name"), QStringLiteral("Ada Lovelace"));
        setGlobal(QStringLiteral("user.email"), QStringLiteral("ada@example.com"));
        VLGPGBinaryManager::sharedManager().removeAllGPGBinaries();
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr);
        useSystemGit();
    }
    void TearDown() override
    {
        window.reset();
        drainMainQueue();
        globalConfig.uninitialize();
        VLGPGBinaryManager::sharedManager().removeAllGPGBinaries();
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr);
        useSystemGit();
        UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(VLUserDefaultsGitBinary));
        qputenv("PATH", m_previousPath);
        qputenv("GIT_CONFIG_GLOBAL", m_previousGlobal);
        ModelFixture::TearDown();
    }
    // The manager checks the default it is given at once; the pane checks it first off the main
    // thread.
    static void useSystemGit()
    {
        const GitRunner::MainThreadPermission permission;
        VLGitBinaryManager::sharedManager().setDefaultGitBinary(VLGitBinary::systemGitBinary());
    }
    void setGlobal(const QString& key, const QString& value) const
    {
        folders.git({QStringLiteral("config"), QStringLiteral("--global"), key, value});
    }
    // A folder of the test holding the executables named, linked to the real ones.
    QString binFolder(const QStringList& programs, const QString& name = QStringLiteral("bin")) const
    {
        const QString bin = m_folder.filePath(name);
        QDir().mkpath(bin);
        for (const QString& program : programs)
            QFile::link(m_realPrograms.value(program), bin + QLatin1Char('/') + program);
        return bin;
    }
    QString script(const QString& name, const QByteArray& body, bool executable = true) const
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write("#!/bin/sh\n" + body);
        file.close();
        if (executable)
            file.setPermissions(file.permissions() | QFile::ExeOwner);
        return path;
    }
    void showPane()
    {
        ASSERT_TRUE(globalConfig.initialize(nullptr));
        window = std::make_unique<QWidget>();
        pane = new VLUserPreferencesGitConfigViewController(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(pane->view());
        window->show();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return !texts("gitBinariesPopUp").contains("Loading…") &&
                   !texts("gpgBinariesPopUp").contains("Loading…");
        }));
    }
    QComboBox* popUp(const char* name) const
    {
        return window->findChild<QComboBox*>(QString::fromLatin1(name));
    }
    QStringList texts(const char* name) const
    {
        QStringList all;
        for (int index = 0; index < popUp(name)->count(); ++index)
            all.append(popUp(name)->itemText(index));
        return all;
    }
    void activate(const char* name, const QString& text) const
    {
        const int index = popUp(name)->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        popUp(name)->setCurrentIndex(index);
        popUp(name)->activated(index);
    }
    QMessageBox* shownAlert(QWidget* over) const
    {
        for (QMessageBox* alert : over->findChildren<QMessageBox*>())
            if (alert->isVisible())
                return alert;
        return nullptr;
    }

    TemporaryGPGHome home;
    VLGitGlobalConfigInitializer globalConfig;
    std::unique_ptr<QWidget> window;
    VLUserPreferencesGitConfigViewController* pane = nullptr;

private:
    QTemporaryDir m_folder;
    QByteArray m_previousPath;
    QMap<QString, QString> m_realPrograms;
    QByteArray m_previousGlobal;
};

} // namespace

TEST_F(ExecutablesTest, theGPGPopUpAndTheInstallationWarningSayWhatIsMissing)
{
    const QString without = binFolder({"git"}, QStringLiteral("without"));
    const QString alone = binFolder({"git", "gpg"}, QStringLiteral("alone"));
    const QString whole = binFolder({"git", "gpg", "gpgconf"}, QStringLiteral("whole"));
    const QString version = VLGPGBinary(QStandardPaths::findExecutable(QStringLiteral("gpg")))
                                .gpgBinaryVersion()
                                .value_or(QString());
    const auto found = [&](const QString& folder) {
        return QStringLiteral("%1/gpg (%2)").arg(folder, version);
    };
    struct Case {
        const char* name;
        QString path;
        QString programPath;
        QStringList entries;
        QString selected;
        QString warning; // none: no warning
        bool canSign;
    };
    const QList<Case> cases = {
        {"nothing anywhere",
         without,
         QString(),
         {"No GPG Binary Found"},
         "No GPG Binary Found",
         "GPG is not installed. Please download and install the GPG tools.",
         false},
        {"a configured file that is missing",
         whole,
         QStringLiteral("/nonexistent/gpg"),
         {found(whole), "Invalid GPG Binary Configured"},
         "Invalid GPG Binary Configured",
         "Invalid gpg binary at path '/nonexistent/gpg'. It either does not exist or does not match the "
         "required version.",
         false},
        // gpg alone cannot sign: its agent and pinentry are what gpgconf reports on.
        {"gpg without its gpgconf",
         alone,
         QString(),
         {found(alone)},
         found(alone),
         "No gpgconf binary found.",
         true},
        {"found, not configured", whole, QString(), {found(whole)}, found(whole), QString(), true},
    };
    for (const Case& entry : cases) {
        SCOPED_TRACE(entry.name);
        qputenv("PATH", QFile::encodeName(entry.path));
        if (entry.programPath.isEmpty())
            folders.gitStatus({QStringLiteral("config"), QStringLiteral("--global"),
                               QStringLiteral("--unset"), QStringLiteral("gpg.program")});
        else
            setGlobal(QStringLiteral("gpg.program"), entry.programPath);
        VLGPGBinaryManager::sharedManager().removeAllGPGBinaries();
        showPane();
        // The pane looks again once the configuration read at its start has reached the records.
        EXPECT_TRUE(
            pumpMainQueueUntil([&] { return popUp("gpgBinariesPopUp")->currentText() == entry.selected; }));
        auto* warning = window->findChild<QPushButton*>(QStringLiteral("gpgInstallationWarningButton"));
        // The installation check answers from its own queue after the list is built.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return warning->toolTip() == entry.warning; }))
            << warning->toolTip().toStdString();
        drainMainQueue();
        QStringList shown = texts("gpgBinariesPopUp");
        EXPECT_EQ(shown.takeLast(), "Select GPG binary…");
        EXPECT_EQ(shown.takeLast(), "");
        EXPECT_EQ(shown, entry.entries);
        EXPECT_EQ(popUp("gpgBinariesPopUp")->currentText(), entry.selected);
        EXPECT_EQ(warning->isVisibleTo(window.get()), !entry.warning.isEmpty());
        EXPECT_EQ(window->findChild<QCheckBox*>(QStringLiteral("gpgSigningEnabledButton"))->isEnabled(),
                  entry.canSign);
        if (!entry.warning.isEmpty()) {
            warning->click();
            QMessageBox* alert = shownAlert(window.get());
            ASSERT_TRUE(alert);
            EXPECT_EQ(alert->informativeText(), entry.warning);
            EXPECT_TRUE(alert->button(QMessageBox::Help));
            EXPECT_TRUE(hangsFromTheTopOfItsWindow(alert));
            // The warning only informs: Escape closes it as OK does.
            QTest::keyClick(alert, Qt::Key_Escape);
            EXPECT_FALSE(alert->isVisible());
            warning->click();
            alert = shownAlert(window.get());
            ASSERT_TRUE(alert);
            alert->button(QMessageBox::Ok)->click();
            EXPECT_FALSE(alert->isVisible());
        }
        window.reset();
        drainMainQueue();
        globalConfig.uninitialize();
    }
}

TEST_F(ExecutablesTest, thePanelRefusesWhatIsNoUsableGitAndCancellingKeepsTheChoice)
{
    showPane();
    const QString systemTitle = popUp("gitBinariesPopUp")->currentText();
    EXPECT_TRUE(systemTitle.startsWith(QLatin1String("/usr/bin/git (System; 2.")))
        << systemTitle.toStdString();
    EXPECT_EQ(texts("gitBinariesPopUp").count("Select Git binary…"), 1);

    activate("gitBinariesPopUp", QStringLiteral("Select Git binary…"));
    ASSERT_TRUE(pane->openPanel());
    QFileDialog* panel = pane->openPanel()->dialog();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return panel->isVisible(); }));
    EXPECT_EQ(panel->directory().absolutePath(), QStringLiteral("/usr/bin"));
    struct Refusal {
        QString path;
        const char* says;
    };
    const QList<Refusal> refusals = {
        {script(QStringLiteral("old-git"), "echo 'git version 2.20.0'\n"), "2.20.0"},
        {script(QStringLiteral("plain-file"), "exit 0\n", false), "not a valid Git binary"},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.says);
        panel->selectFile(refusal.path);
        static_cast<QDialog*>(panel)->accept();
        QMessageBox* alert = nullptr;
        ASSERT_TRUE(pumpMainQueueUntil([&] { return (alert = shownAlert(panel)); }));
        EXPECT_TRUE((alert->text() + alert->informativeText()).contains(QLatin1String(refusal.says)))
            << (alert->text() + alert->informativeText()).toStdString();
        alert->accept();
        drainMainQueue();
        EXPECT_TRUE(panel->isVisible()) << "the panel stays for another choice";
    }
    panel->reject();
    drainMainQueue();
    EXPECT_EQ(popUp("gitBinariesPopUp")->currentText(), systemTitle);
    EXPECT_EQ(VLGitBinaryManager::sharedManager().defaultGitBinary()->path(), "/usr/bin/git");

    // A git in a folder of another script and a colon is chosen, remembered and listed once more.
    const QString chosen = binFolder({"git"}, QStringLiteral("bïn:x")) + QStringLiteral("/git");
    activate("gitBinariesPopUp", QStringLiteral("Select Git binary…"));
    panel = pane->openPanel()->dialog();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return panel->isVisible(); }));
    panel->selectFile(chosen);
    static_cast<QDialog*>(panel)->accept();
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return popUp("gitBinariesPopUp")->currentText().startsWith(chosen + " ("); }));
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(QString::fromLatin1(VLUserDefaultsGitBinary)),
              chosen);
    EXPECT_EQ(VLGitBinaryManager::sharedManager().defaultGitBinary()->path(), chosen);
    EXPECT_EQ(texts("gitBinariesPopUp").count("Select Git binary…"), 1);
}

// The panel is there to browse to a git: it lists the folders and what can run, and a folder typed
// into it opens like one double-clicked.
TEST_F(ExecutablesTest, thePanelListsFoldersAndExecutablesAndOpensAFolderTypedIntoIt)
{
    const QString tools = binFolder({"git"}, QStringLiteral("tools"));
    script(QStringLiteral("tools/run-me"), "exit 0\n");
    script(QStringLiteral("tools/notes.txt"), "exit 0\n", false);
    QDir().mkpath(tools + QStringLiteral("/more"));
    showPane();
    activate("gitBinariesPopUp", QStringLiteral("Select Git binary…"));
    ASSERT_TRUE(pane->openPanel());
    QFileDialog* panel = pane->openPanel()->dialog();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return panel->isVisible(); }));
    panel->setDirectory(tools);
    auto* list = panel->findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_TRUE(list);
    const auto shownNames = [&] {
        QStringList names;
        for (int row = 0; row < list->model()->rowCount(list->rootIndex()); ++row)
            names.append(list->model()->index(row, 0, list->rootIndex()).data().toString());
        return names;
    };
    const QStringList expected = {QStringLiteral("more"), QStringLiteral("git"), QStringLiteral("run-me")};
    EXPECT_TRUE(pumpMainQueueUntil([&] { return shownNames() == expected; }))
        << shownNames().join(QLatin1Char(',')).toStdString();

    auto* field = panel->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(field);
    field->setText(tools + QStringLiteral("/more"));
    QTest::keyClick(field, Qt::Key_Return);
    drainMainQueue();
    EXPECT_FALSE(shownAlert(panel)) << "a folder is no git to refuse";
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(panel->directory().absolutePath(), tools + QStringLiteral("/more"));
    panel->reject();
    drainMainQueue();
}

// The notes under the pop-ups are secondary, yet they read: a disabled label's grey gave 1.6 : 1.
TEST_F(ExecutablesTest, theMinimumVersionNotesReadAgainstThePane)
{
    showPane();
    for (const char* name : {"minimumRequiredGitVersionLabel", "minimumRequiredGPGVersionLabel"}) {
        auto* note = window->findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_TRUE(note && note->isVisible()) << name;
        EXPECT_FALSE(note->text().isEmpty()) << name;
        EXPECT_GE(TextContrast::ofWidget(note), 3.0) << name;
    }
}
