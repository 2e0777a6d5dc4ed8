#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "SSHKeyPair.h"
#include "SheetPlacement.h"
#include "TemporaryGPGHome.h"
#include "UserDefaults.h"
#include "VLCompareToolController.h"
#include "VLCompareToolLoader.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyManager.h"
#include "VLGitGlobalConfigInitializer.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitUser.h"
#include "VLGitUserProfileManager.h"
#include "VLUserPreferencesDefaults.h"
#include "VLUserPreferencesGitConfigViewController.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <functional>
#include <optional>
#include <sys/stat.h>

namespace {

// The pane in a window of its own over a global configuration file of the test's own.
class GitConfigPaneTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        m_previousGlobal = qgetenv("GIT_CONFIG_GLOBAL");
        qputenv("GIT_CONFIG_GLOBAL", QFile::encodeName(globalPath()));
        VLUserPreferencesDefaults::registerDefaults();
        setGlobal(QStringLiteral("user.name"), QStringLiteral("Ada Lovelace"));
        setGlobal(QStringLiteral("user.email"), QStringLiteral("ada@example.com"));
        ASSERT_TRUE(globalConfig.initialize(nullptr));
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath(home.gpgPath()));
        VLGPGKeyManager::sharedManager().setKeyAlgorithm(QStringLiteral("ed25519"));
    }
    void TearDown() override
    {
        window.reset();
        // A write still running (closing the window writes a pending edit) would land in the next
        // test's configuration.
        waitForWrites();
        if (m_compareToolSearchPaths) {
            VLCompareToolLoader& loader = VLCompareToolLoader::sharedInstance();
            loader.setSearchPaths(*m_compareToolSearchPaths);
            loader.reloadCompareToolConfigurations();
            for (const char* key : {VLUserDefaultsDiffToolIdentifier, VLUserDefaultsMergeToolIdentifier,
                                    VLUserDefaultsDiffToolCompareDirectory})
                UserDefaults::standardUserDefaults().removeObject(QString::fromLatin1(key));
        }
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr);
        globalConfig.uninitialize();
        qputenv("GIT_CONFIG_GLOBAL", m_previousGlobal);
        ModelFixture::TearDown();
    }
    QString globalPath() const { return m_globalFolder.filePath(QStringLiteral("gitconfig")); }
    void setGlobal(const QString& key, const QString& value) const
    {
        folders.git({QStringLiteral("config"), QStringLiteral("--global"), key, value});
    }
    QString global(const char* key) const
    {
        return QString::fromUtf8(
            folders.git({QStringLiteral("config"), QStringLiteral("--global"), QString::fromLatin1(key)})
                .trimmed());
    }
    // Git writes by renaming a new file over the old one, which has a change time of its own (the
    // inode alone may be the one just freed).
    std::pair<ino_t, qint64> globalInode() const
    {
        struct stat info {};
        if (::stat(QFile::encodeName(globalPath()).constData(), &info) != 0)
            return {};
        return {info.st_ino, qint64(info.st_ctim.tv_sec) * 1000000000 + info.st_ctim.tv_nsec};
    }
    bool hasGlobal(const char* key) const
    {
        return folders.gitStatus(
                   {QStringLiteral("config"), QStringLiteral("--global"), QString::fromLatin1(key)}) == 0;
    }
    // Every write asked for so far has run once a reload queued after them has.
    void waitForWrites() const
    {
        bool done = false;
        VLGitGlobalConfigManager::sharedManager().reloadGlobalConfigWithCompletionHandler(
            [&](const ErrorPtr&) { done = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }));
        drainMainQueue();
    }
    void showPane()
    {
        window = std::make_unique<QWidget>();
        pane = new VLUserPreferencesGitConfigViewController(window.get());
        auto* layout = new QVBoxLayout(window.get());
        layout->addWidget(pane->view());
        window->resize(750, 513);
        window->show();
        ASSERT_TRUE(pumpMainQueueUntil(
            [&] { return field("gitGlobalUsernameTextField")->text() == "Ada Lovelace"; }));
        waitForWrites();
    }
    template <class T = QLineEdit> T* child(const char* name) const
    {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    QLineEdit* field(const char* name) const { return child<QLineEdit>(name); }
    // Replaces the field's text as typed and ends the edit with Tab.
    void type(const char* name, const QString& text) const
    {
        QLineEdit* edit = field(name);
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        // QTest types ASCII alone.
        edit->insert(text);
        QTest::keyClick(edit, Qt::Key_Tab);
    }
    QStringList popUpTexts(const char* name) const
    {
        QStringList texts;
        auto* popUp = child<QComboBox>(name);
        for (int index = 0; index < popUp->count(); ++index)
            texts.append(popUp->itemText(index));
        return texts;
    }
    QStringList menuTexts() const
    {
        QStringList texts;
        for (QAction* item : child<QMenu>("userProfilesMenu")->actions())
            if (!item->isSeparator())
                texts.append(item->text() + (item->isEnabled() ? QString() : QStringLiteral(" [off]")));
        return texts;
    }
    struct CompareToolDefinition {
        const char* identifier;
        const char* name;
        const char* program;
    };
    // Points the tool loader at these definitions alone, each launched by an empty tool.sh, until the
    // test ends, which also forgets the tools chosen. The loader reads them at its next reload.
    void useCompareToolDefinitions(const QList<CompareToolDefinition>& definitions)
    {
        QString entries;
        for (const CompareToolDefinition& tool : definitions)
            entries += QStringLiteral("<dict><key>Identifier</key><string>%1</string><key>DisplayName</key>"
                                      "<string>%2</string><key>ApplicationName</key><string>%3</string><key>"
                                      "LaunchScript</key><string>tool.sh</string><key>SupportsMergeTool</key>"
                                      "<true/></dict>")
                           .arg(QString::fromLatin1(tool.identifier), QString::fromLatin1(tool.name),
                                QString::fromLatin1(tool.program));
        QFile file(m_compareTools.filePath(QStringLiteral("CompareTools.plist")));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(("<plist><array>" + entries + "</array></plist>").toUtf8());
        file.close();
        QFile script(m_compareTools.filePath(QStringLiteral("tool.sh")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.setPermissions(script.permissions() | QFile::ExeOwner);
        script.close();
        VLCompareToolLoader& loader = VLCompareToolLoader::sharedInstance();
        m_compareToolSearchPaths = loader.searchPaths();
        loader.setSearchPaths({m_compareTools.path()});
    }
    void activate(const char* popUpName, const QString& text) const
    {
        auto* popUp = child<QComboBox>(popUpName);
        const int index = popUp->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        popUp->setCurrentIndex(index);
        popUp->activated(index);
    }

    TemporaryGPGHome home;
    VLGitGlobalConfigInitializer globalConfig;
    std::unique_ptr<QWidget> window;
    VLUserPreferencesGitConfigViewController* pane = nullptr;

private:
    QTemporaryDir m_globalFolder;
    QByteArray m_previousGlobal;
    QTemporaryDir m_compareTools;
    std::optional<QStringList> m_compareToolSearchPaths;
};

} // namespace

TEST_F(GitConfigPaneTest, editsOfTheIdentityWriteOnlyWhatGitWouldTakeAsAChange)
{
    showPane();
    struct Case {
        const char* field;
        QString typed;
        bool writes;
        QString stored; // user.name or user.email afterwards
        const char* error;
    };
    const QList<Case> cases = {
        {"gitGlobalUsernameTextField", QStringLiteral("Ada Lovelace"), false, QStringLiteral("Ada Lovelace"),
         ""},
        {"gitGlobalUsernameTextField", QStringLiteral("ada lovelace"), true, QStringLiteral("ada lovelace"),
         ""},
        {"gitGlobalUsernameTextField", QString(), false, QStringLiteral("ada lovelace"), "needs a name"},
        {"gitGlobalUsernameTextField", QStringLiteral("Ada <x>"), false, QStringLiteral("ada lovelace"),
         "cannot hold"},
        // git drops these at the ends: it refuses the name and commits with an empty e-mail.
        {"gitGlobalUsernameTextField", QStringLiteral(" . "), false, QStringLiteral("ada lovelace"),
         "punctuation and spaces alone"},
        {"gitGlobalUsernameTextField", QStringLiteral("Zoë: Ünïcode"), true, QStringLiteral("Zoë: Ünïcode"),
         ""},
        {"gitGlobalEmailTextField", QStringLiteral("<.>"), false, QStringLiteral("ada@example.com"),
         "punctuation and spaces alone"},
        {"gitGlobalEmailTextField", QStringLiteral("zoe@example.org"), true,
         QStringLiteral("zoe@example.org"), ""},
    };
    for (const Case& edit : cases) {
        SCOPED_TRACE(edit.typed.toStdString());
        const auto before = globalInode();
        type(edit.field, edit.typed);
        waitForWrites();
        EXPECT_EQ(globalInode() != before, edit.writes);
        const bool isName = QByteArray(edit.field).contains("Username");
        EXPECT_EQ(global(isName ? "user.name" : "user.email"), edit.stored);
        EXPECT_TRUE(pane->errorText().contains(QLatin1String(edit.error))) << pane->errorText().toStdString();
        if (*edit.error) {
            EXPECT_EQ(field(edit.field)->text(), edit.typed) << "a refused edit stays to be mended";
        }
    }
}

// Closing the window on a refused edit and opening it again, or coming back to it from another
// window, shows the edit as typed with the reason it was not written; the fields had gone back to
// what is stored under the stale reason.
TEST_F(GitConfigPaneTest, aRefusedEditComesBackAsTypedWhenThePaneIsShownAgain)
{
    showPane();
    type("gitGlobalUsernameTextField", QStringLiteral("Ada <x>"));
    waitForWrites();
    window->hide();
    window->show();
    QApplication::setActiveWindow(window.get());
    waitForWrites();
    EXPECT_EQ(field("gitGlobalUsernameTextField")->text().toStdString(), "Ada <x>");
    EXPECT_TRUE(pane->errorText().contains(QLatin1String("cannot hold"))) << pane->errorText().toStdString();
    EXPECT_EQ(global("user.name"), "Ada Lovelace");
}

// The reason is git's own, and the file stays as it was.
TEST_F(GitConfigPaneTest, aWriteThatFailsSaysGitsReasonAndTheFieldsShowWhatIsStored)
{
    showPane();
    const auto fileContents = [&] {
        QFile file(globalPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray stored = fileContents();
    const QString lock = globalPath() + QStringLiteral(".lock");
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> undo;
        const char* said;
    };
    const QList<Case> cases = {
        {"a line git cannot parse",
         [&] {
             QFile file(globalPath());
             ASSERT_TRUE(file.open(QIODevice::Append));
             file.write("[broken\n");
         },
         [&] {
             QFile file(globalPath());
             ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
             file.write(stored);
         },
         "bad config line"},
        {"another writer's lock", [&] { ASSERT_TRUE(QFile(lock).open(QIODevice::WriteOnly)); },
         [&] { QFile::remove(lock); }, "could not lock config file"},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.name);
        failure.make();
        const QByteArray before = fileContents();
        type("gitGlobalEmailTextField", QStringLiteral("new@example.com"));
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !pane->errorText().isEmpty(); }));
        EXPECT_TRUE(pane->errorText().contains(QLatin1String(failure.said)))
            << pane->errorText().toStdString();
        EXPECT_EQ(field("gitGlobalEmailTextField")->text(), "ada@example.com");
        EXPECT_EQ(VLGitUser::globalUser()->email(), "ada@example.com");
        EXPECT_EQ(fileContents(), before);
        failure.undo();
    }
    ASSERT_TRUE(QFile::remove(globalPath()));
    ASSERT_TRUE(QDir().mkpath(globalPath()));
    type("gitGlobalEmailTextField", QStringLiteral("new@example.com"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !pane->errorText().isEmpty(); }));
    EXPECT_EQ(field("gitGlobalEmailTextField")->text(), "ada@example.com");
}

// Leaving a field as it was writes nothing, so what the last write or read said stays: the line
// that went took the controls below it from under the click that left the field.
TEST_F(GitConfigPaneTest, leavingAFieldAsItWasKeepsWhatTheLastWriteOrReadSaid)
{
    showPane();
    const QString lock = globalPath() + QStringLiteral(".lock");
    QFile file(globalPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    const auto writeStored = [&] {
        QFile rewritten(globalPath());
        ASSERT_TRUE(rewritten.open(QIODevice::WriteOnly | QIODevice::Truncate));
        rewritten.write(stored);
    };
    struct Case {
        const char* name;
        std::function<void()> make;
        std::function<void()> undo;
        const char* said;
    };
    const QList<Case> cases = {
        {"a write another writer's lock refused",
         [&] {
             ASSERT_TRUE(QFile(lock).open(QIODevice::WriteOnly));
             type("gitGlobalEmailTextField", QStringLiteral("new@example.com"));
         },
         [&] { QFile::remove(lock); }, "could not lock config file"},
        {"a read of a line git cannot parse",
         [&] {
             QFile broken(globalPath());
             ASSERT_TRUE(broken.open(QIODevice::Append));
             broken.write("[broken\n");
             broken.close();
             window->hide();
             window->show();
             QApplication::setActiveWindow(window.get());
         },
         writeStored, "bad config line"},
    };
    for (const Case& failure : cases) {
        SCOPED_TRACE(failure.name);
        failure.make();
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return pane->errorText().contains(QLatin1String(failure.said));
        })) << pane->errorText().toStdString();
        type("gitGlobalUsernameTextField", QStringLiteral("Ada Lovelace"));
        waitForWrites();
        EXPECT_TRUE(pane->errorText().contains(QLatin1String(failure.said)))
            << pane->errorText().toStdString();
        failure.undo();
    }
}

// An edit refused and then typed back as stored leaves nothing to mend: its reason goes, and the
// pane shows again what git reads, as mended in a terminal.
TEST_F(GitConfigPaneTest, aRefusedEditTypedBackAsStoredLetsThePaneFollowGitAgain)
{
    showPane();
    type("gitGlobalUsernameTextField", QStringLiteral("Ada <x>"));
    waitForWrites();
    ASSERT_TRUE(pane->errorText().contains(QLatin1String("cannot hold"))) << pane->errorText().toStdString();
    type("gitGlobalUsernameTextField", QStringLiteral("Ada Lovelace"));
    waitForWrites();
    EXPECT_EQ(pane->errorText().toStdString(), "");
    setGlobal(QStringLiteral("user.name"), QStringLiteral("Grace Hopper"));
    window->hide();
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return field("gitGlobalUsernameTextField")->text() == QLatin1String("Grace Hopper");
    })) << field("gitGlobalUsernameTextField")->text().toStdString();
}

// A configuration git cannot read is said when the pane shows, not at the first edit, and the
// saying goes once the file is mended.
TEST_F(GitConfigPaneTest, aConfigurationGitCannotReadIsSaidUntilItIsMended)
{
    QFile file(globalPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray stored = file.readAll();
    file.close();
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("[broken\n");
    file.close();
    showPane();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !pane->errorText().isEmpty(); }));
    EXPECT_TRUE(pane->errorText().contains(QLatin1String("bad config line")))
        << pane->errorText().toStdString();
    EXPECT_EQ(field("gitGlobalUsernameTextField")->text(), "Ada Lovelace");

    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(stored);
    file.close();
    window->hide();
    window->show();
    QApplication::setActiveWindow(window.get());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return pane->errorText().isEmpty(); }))
        << pane->errorText().toStdString();
}

TEST_F(GitConfigPaneTest, closingTheWindowWritesThePendingEdit)
{
    showPane();
    QLineEdit* name = field("gitGlobalUsernameTextField");
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Grace Hopper"));
    window->close();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return global("user.name") == "Grace Hopper"; }));
}

TEST_F(GitConfigPaneTest, theAvatarMenuAppliesAndAddsProfiles)
{
    ASSERT_TRUE(VLGitUserProfileManager::sharedManager().createGitUserProfile(
        {QStringLiteral("Work"), QStringLiteral("Ada Work"), QStringLiteral("ada@work.example"), QString()},
        nullptr));
    showPane();
    EXPECT_EQ(menuTexts(), QStringList({"Ada Work <ada@work.example> (No GPG Key)",
                                        "Ada Lovelace <ada@example.com> (No GPG Key) [off]",
                                        "Add User Profile “Ada Lovelace <ada@example.com> (No GPG Key)”…",
                                        "Manage User Profiles…"}));

    // Applying the profile writes its three keys; the menu then marks it and offers no add entry.
    setGlobal(QStringLiteral("user.signingkey"), QStringLiteral("DEADBEEF"));
    child<QMenu>("userProfilesMenu")->actions().first()->trigger();
    waitForWrites();
    EXPECT_EQ(global("user.name"), "Ada Work");
    EXPECT_EQ(global("user.email"), "ada@work.example");
    EXPECT_FALSE(hasGlobal("user.signingkey"));
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return field("gitGlobalUsernameTextField")->text() == "Ada Work"; }));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return menuTexts().size() == 2; }));
    EXPECT_TRUE(child<QMenu>("userProfilesMenu")->actions().first()->isChecked());

    // Another key for the same name and e-mail is still the same person: no second profile.
    setGlobal(QStringLiteral("user.signingkey"), QStringLiteral("0123ABCD"));
    waitForWrites();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return menuTexts().size() == 4; }));
    EXPECT_TRUE(menuTexts().at(2).endsWith(QLatin1String("[off]"))) << menuTexts().join('|').toStdString();
}

// A profile applied while a name field holds the focus shows in the fields, and leaving the field
// writes nothing back; a name being typed stays as typed.
TEST_F(GitConfigPaneTest, aProfileAppliedWhileTheNameFieldHasTheFocusShowsUnlessANameIsBeingTyped)
{
    ASSERT_TRUE(VLGitUserProfileManager::sharedManager().createGitUserProfile(
        {QStringLiteral("Work"), QStringLiteral("Ada Work"), QStringLiteral("ada@work.example"), QString()},
        nullptr));
    showPane();
    QApplication::setActiveWindow(window.get());
    QLineEdit* name = field("gitGlobalUsernameTextField");
    struct Case {
        QString typed;
        QString shown; // the name field once the profile is applied, and user.name once it is left
    };
    const QList<Case> cases = {{QString(), QStringLiteral("Ada Work")},
                               {QStringLiteral(" Byron"), QStringLiteral("Ada Lovelace Byron")}};
    for (const Case& edit : cases) {
        SCOPED_TRACE(edit.typed.toStdString());
        setGlobal(QStringLiteral("user.name"), QStringLiteral("Ada Lovelace"));
        setGlobal(QStringLiteral("user.email"), QStringLiteral("ada@example.com"));
        QLineEdit* email = field("gitGlobalEmailTextField");
        email->setFocus();
        waitForWrites();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return name->text() == "Ada Lovelace"; }));
        name->setFocus();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return name->hasFocus(); }));
        name->end(false);
        QTest::keyClicks(name, edit.typed);

        child<QMenu>("userProfilesMenu")->actions().first()->trigger();
        // The write's notice has the pane reload the configuration; the second wait covers that
        // reload too.
        waitForWrites();
        waitForWrites();
        EXPECT_EQ(name->text(), edit.shown);
        email->setFocus();
        waitForWrites();
        EXPECT_EQ(global("user.name"), edit.shown);
    }
}

TEST_F(GitConfigPaneTest, theKeyPopUpFindsTheConfiguredKeyInAnyCaseAndCreatesOne)
{
    showPane();
    EXPECT_EQ(popUpTexts("gpgKeySelectionPopUp"), QStringList({"No GPG Key", "", "Create GPG Key…"}));
    EXPECT_FALSE(child<QPushButton>("keyEmailWarningButton")->isVisibleTo(window.get()));

    // Created through the sheet: selected, written, and signing can be switched on.
    activate("gpgKeySelectionPopUp", QStringLiteral("Create GPG Key…"));
    QLineEdit* password = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && (password = top->findChild<QLineEdit*>(QStringLiteral("passwordField"))))
                return true;
        return false;
    }));
    QTest::keyClicks(password, QStringLiteral("secret"));
    QLineEdit* repeated = password->window()->findChild<QLineEdit*>(QStringLiteral("repeatedPasswordField"));
    QTest::keyClicks(repeated, QStringLiteral("secret"));
    QTest::keyClick(repeated, Qt::Key_Return);
    auto* popUp = child<QComboBox>("gpgKeySelectionPopUp");
    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return popUp->currentText().startsWith(QLatin1String("Ada Lovelace <ada@example.com> (")); },
        30000))
        << pane->errorText().toStdString();
    const QString fingerprint = global("user.signingkey");
    EXPECT_TRUE(
        home.gpg({QStringLiteral("-K"), QStringLiteral("--with-colons")}).contains(fingerprint.toLatin1()));
    EXPECT_TRUE(popUp->currentText().endsWith(fingerprint.right(8) + QLatin1Char(')')));
    const auto* model = qobject_cast<QStandardItemModel*>(popUp->model());
    EXPECT_FALSE(model->item(popUp->count() - 1)->isEnabled()) << "a key for this e-mail exists";
    auto* signing = child<QCheckBox>("gpgSigningEnabledButton");
    ASSERT_TRUE(signing->isEnabled());
    signing->click();
    waitForWrites();
    ASSERT_TRUE(hasGlobal("commit.gpgsign"));
    EXPECT_EQ(global("commit.gpgsign"), "true");

    // The same key written in other letters, or named by its e-mail as gpg takes it, is still that
    // key: selected, and choosing it writes nothing.
    for (const QString& written : {fingerprint.toLower(), QStringLiteral("ada@example.com")}) {
        SCOPED_TRACE(written.toStdString());
        setGlobal(QStringLiteral("user.signingkey"), written);
        waitForWrites();
        // The change's notification has the pane read the settings again.
        waitForWrites();
        ASSERT_TRUE(popUp->currentText().endsWith(fingerprint.right(8) + ')'))
            << popUp->currentText().toStdString();
        const auto before = globalInode();
        activate("gpgKeySelectionPopUp", popUp->currentText());
        waitForWrites();
        EXPECT_EQ(globalInode(), before);
        EXPECT_EQ(global("user.signingkey"), written);
    }

    // A key gpg does not have is said; "No GPG Key" removes it.
    setGlobal(QStringLiteral("user.signingkey"), QStringLiteral("0123456789ABCDEF"));
    waitForWrites();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popUp->currentText() == "GPG Key Not Found"; }));
    activate("gpgKeySelectionPopUp", QStringLiteral("No GPG Key"));
    waitForWrites();
    EXPECT_FALSE(hasGlobal("user.signingkey"));
}

// A configured key that gpg keeps but will not sign with reads why, not as a key gpg does not have;
// the reason shows once gpg's keys are read, though no key offered for signing changed.
TEST_F(GitConfigPaneTest, aRevokedExpiredOrCertifyOnlySigningKeyReadsWhyGPGWillNotSignWithIt)
{
    const QString expired =
        home.makeKey(QStringLiteral("Old Key <old@example.com>"), QStringLiteral("seconds=1"));
    const QString revoked = home.makeKey(QStringLiteral("Gone Key <gone@example.com>"));
    const QString certifying = home.makeKey(QStringLiteral("Cert Only <cert@example.com>"),
                                            QStringLiteral("never"), QStringLiteral("cert"));
    QFile certificate(home.path() + QStringLiteral("/openpgp-revocs.d/") + revoked + QStringLiteral(".rev"));
    ASSERT_TRUE(certificate.open(QIODevice::ReadOnly));
    // gpg keeps the certificate's first line escaped, so that it is not imported by chance.
    home.gpg({QStringLiteral("--import")}, certificate.readAll().replace(":-----BEGIN", "-----BEGIN"));
    QThread::sleep(2); // past the short key's expiry
    setGlobal(QStringLiteral("user.signingkey"), expired);
    waitForWrites();
    showPane();
    bool reloaded = false;
    VLGPGKeyManager::sharedManager().reloadWithCompletionHandler([&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    auto* popUp = child<QComboBox>("gpgKeySelectionPopUp");
    const struct {
        QString signingKey;
        QString shown;
    } cases[] = {
        {expired, "GPG Key Expired: Old Key <old@example.com> (" + expired.right(8) + ")"},
        {revoked.toLower(), "GPG Key Revoked: Gone Key <gone@example.com> (" + revoked.right(8) + ")"},
        {certifying.right(16),
         "GPG Key Cannot Sign: Cert Only <cert@example.com> (" + certifying.right(8) + ")"},
        {QStringLiteral("0123456789ABCDEF"), QStringLiteral("GPG Key Not Found")},
    };
    for (const auto& c : cases) {
        setGlobal(QStringLiteral("user.signingkey"), c.signingKey);
        waitForWrites();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return popUp->currentText() == c.shown; }))
            << popUp->currentText().toStdString();
        EXPECT_EQ(popUpTexts("gpgKeySelectionPopUp"),
                  (QStringList{c.shown, "No GPG Key", "", "Create GPG Key…"}));
    }
}

// gpg does not sign with an expired key: signing cannot be turned on with it (each commit would
// fail), another key turns it back on, and signing on before can be turned off.
TEST_F(GitConfigPaneTest, signingCannotBeTurnedOnWithAKeyGPGDoesNotSignWith)
{
    const QString expired =
        home.makeKey(QStringLiteral("Old Key <old@example.com>"), QStringLiteral("seconds=1"));
    const QString usable = home.makeKey(QStringLiteral("New Key <new@example.com>"));
    QThread::sleep(2); // past the short key's expiry
    setGlobal(QStringLiteral("user.signingkey"), expired);
    waitForWrites();
    showPane();
    bool reloaded = false;
    VLGPGKeyManager::sharedManager().reloadWithCompletionHandler([&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    auto* signing = child<QCheckBox>("gpgSigningEnabledButton");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !signing->isEnabled(); }));
    EXPECT_EQ(signing->toolTip(), "gpg does not sign with this key: choose another one to sign commits.");

    setGlobal(QStringLiteral("user.signingkey"), usable);
    waitForWrites();
    EXPECT_TRUE(pumpMainQueueUntil([&] { return signing->isEnabled() && signing->toolTip().isEmpty(); }));

    // Turned on in a terminal, then the expired key chosen there and turned off here before the
    // pane has read that key: the key stays, and signing cannot be turned on again.
    setGlobal(QStringLiteral("commit.gpgsign"), QStringLiteral("true"));
    waitForWrites();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return signing->isChecked() && signing->isEnabled(); }));
    setGlobal(QStringLiteral("user.signingkey"), expired);
    bool clicked = false;
    // The records have read the key; the pane reads it with a reload of its own, still to come.
    VLGitGlobalConfigManager::sharedManager().reloadGlobalConfigWithCompletionHandler([&](const ErrorPtr&) {
        signing->click();
        clicked = true;
    });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return clicked; }));
    waitForWrites();
    EXPECT_EQ(global("commit.gpgsign"), "false");
    EXPECT_EQ(global("user.signingkey"), expired);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return !signing->isChecked() && !signing->isEnabled(); }));
    EXPECT_EQ(signing->toolTip(), "gpg does not sign with this key: choose another one to sign commits.");
}

// Under "gpg.format=ssh" git signs with an ssh key, which gpg's listing never holds: the pane names
// that key, warns of no other e-mail, and signing turns on with the key kept.
TEST_F(GitConfigPaneTest, anSSHSigningKeyReadsAsItsKeyAndSigningTurnsOnWithIt)
{
    const QString key = folders.path("signing");
    const QString fingerprint = SSHKeyPair(key, {}, QStringLiteral("ada@laptop")).fingerprint();
    ASSERT_TRUE(fingerprint.startsWith("SHA256:")) << fingerprint.toStdString();
    setGlobal(QStringLiteral("gpg.format"), QStringLiteral("ssh"));
    setGlobal(QStringLiteral("user.signingkey"), key + ".pub");
    home.makeKey(QStringLiteral("Ada Lovelace <ada@example.com>"));
    ASSERT_TRUE(VLGPGKeyManager::sharedManager().reload(nullptr));
    ASSERT_TRUE(globalConfig.initialize(nullptr));
    showPane();
    auto* popUp = child<QComboBox>("gpgKeySelectionPopUp");
    const QString shown = "SSH Key: signing.pub " + fingerprint.left(15) + "…";
    EXPECT_TRUE(pumpMainQueueUntil([&] { return popUp->currentText() == shown; }))
        << popUp->currentText().toStdString();
    EXPECT_FALSE(child<QPushButton>("keyEmailWarningButton")->isVisibleTo(window.get()));
    auto* signing = child<QCheckBox>("gpgSigningEnabledButton");
    ASSERT_TRUE(signing->isEnabled());
    signing->click();
    waitForWrites();
    EXPECT_EQ(global("commit.gpgsign"), "true");
    EXPECT_EQ(global("user.signingkey"), key + ".pub");
}

TEST_F(GitConfigPaneTest, aKeyOfAnotherEmailIsWarnedAboutWhileTheCheckIsOn)
{
    const QString fingerprint = home.makeKey(QStringLiteral("Ada Lovelace <ADA@example.com>"));
    setGlobal(QStringLiteral("user.signingkey"), fingerprint);
    ASSERT_TRUE(VLGPGKeyManager::sharedManager().reload(nullptr));
    ASSERT_TRUE(globalConfig.initialize(nullptr));
    showPane();
    auto* warning = child<QPushButton>("keyEmailWarningButton");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return warning->isVisibleTo(window.get()); }));
    warning->click();
    auto* alert = window->findChild<QMessageBox*>(QStringLiteral("keyEmailMismatchAlert"));
    ASSERT_TRUE(alert);
    EXPECT_TRUE(hangsFromTheTopOfItsWindow(alert));
    EXPECT_EQ(
        alert->informativeText().left(60),
        QStringLiteral(
            "The GPG key's email “ADA@example.com” does not match the Git user's email “ada@example.com”.")
            .left(60));
    alert->accept();

    child<QCheckBox>("keyEmailCheckButton")->click();
    EXPECT_FALSE(warning->isVisibleTo(window.get()));
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail)));
    child<QCheckBox>("keyEmailCheckButton")->click();
    EXPECT_TRUE(warning->isVisibleTo(window.get()));
}

// The pane lists the tools as every compare-tool pop-up does: one that cannot run is named so and
// cannot be picked; a tool picked is stored at once.
TEST_F(GitConfigPaneTest, theCompareToolPopUpsOfferOnlyToolsThatCanRun)
{
    ASSERT_NO_FATAL_FAILURE(
        useCompareToolDefinitions({{"gone", "Gone", "velto-no-such-program"}, {"here", "Here", "sh"}}));
    VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();

    showPane();
    for (const char* name : {"diffToolPopUp", "mergeToolPopUp"}) {
        auto* popUp = child<QComboBox>(name);
        ASSERT_TRUE(pumpMainQueueUntil([&] { return popUp->count() == 2; })) << name;
        const auto* model = qobject_cast<QStandardItemModel*>(popUp->model());
        EXPECT_EQ(popUpTexts(name), (QStringList{"Gone (not installed)", "Here"})) << name;
        EXPECT_FALSE(model->item(0)->isEnabled()) << name;
        EXPECT_EQ(popUp->currentText(), "Here") << name;
    }
    activate("mergeToolPopUp", QStringLiteral("Here"));
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(
                  QString::fromLatin1(VLUserDefaultsMergeToolIdentifier)),
              "here");
}

// The pane lists the definitions at once and git's configuration after a read in the background:
// the tool chosen from git's configuration is the one shown then, not the definition shown meanwhile.
TEST_F(GitConfigPaneTest, theToolsOfGitsConfigurationAreOfferedAndTheChosenOneIsShown)
{
    ASSERT_NO_FATAL_FAILURE(useCompareToolDefinitions({{"here", "Here", "sh"}}));
    setGlobal(QStringLiteral("mergetool.mine.cmd"), QStringLiteral("true \"$MERGED\""));
    setGlobal(QStringLiteral("difftool.peek.cmd"), QStringLiteral("true \"$LOCAL\""));
    UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(VLUserDefaultsMergeToolIdentifier),
                                                  QStringLiteral("git:mine"));

    showPane();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popUpTexts("diffToolPopUp").size() == 3; }))
        << popUpTexts("diffToolPopUp").join(", ").toStdString();
    EXPECT_EQ(popUpTexts("diffToolPopUp"),
              (QStringList{"Here", "mine (Git configuration)", "peek (Git configuration)"}));
    EXPECT_EQ(popUpTexts("mergeToolPopUp"), (QStringList{"Here", "mine (Git configuration)"}))
        << "a tool with only a diff command does not merge";
    EXPECT_EQ(child<QComboBox>("mergeToolPopUp")->currentText(), "mine (Git configuration)");
    activate("diffToolPopUp", QStringLiteral("peek (Git configuration)"));
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(
                  QString::fromLatin1(VLUserDefaultsDiffToolIdentifier)),
              "git:peek");
}

TEST_F(GitConfigPaneTest, theMergeBackupSwitchWritesGitsOwnSetting)
{
    showPane();
    for (const bool keep : {true, false}) {
        auto* button = child<QCheckBox>("keepBackupButton");
        if (button->isChecked() != keep)
            button->click();
        waitForWrites();
        ASSERT_TRUE(hasGlobal("mergetool.keepBackup"));
        EXPECT_EQ(global("mergetool.keepBackup"), keep ? QLatin1String("true") : QLatin1String("false"));
    }
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsKeepBackupFilesForMergeConflicts)));
}

TEST_F(GitConfigPaneTest, choosingAKeyAndSigningKeepsTheRestOfAHandKeptFileAsWritten)
{
    const QString fingerprint = home.makeKey(QStringLiteral("Ada Lovelace <ada@example.com>"));
    ASSERT_TRUE(VLGPGKeyManager::sharedManager().reload(nullptr));
    const QByteArray handKept = "# kept by hand\n"
                                "[include]\n\tpath = ~/.gitconfig-extra\n"
                                "[user]\n\tname = Ada Lovelace\n\temail = ada@example.com   ; work address\n"
                                "[alias]\n\tweird = !echo \\\"a;b#c\\\"\n";
    QFile file(globalPath());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(handKept);
    file.close();
    ASSERT_TRUE(globalConfig.initialize(nullptr));
    showPane();
    activate("gpgKeySelectionPopUp",
             QStringLiteral("Ada Lovelace <ada@example.com> (%1)").arg(fingerprint.right(8)));
    waitForWrites();
    // Set in a terminal while the pane is open: the records have not read it yet.
    setGlobal(QStringLiteral("gpg.program"), home.gpgPath());
    child<QCheckBox>("gpgSigningEnabledButton")->click();
    waitForWrites();

    EXPECT_EQ(global("user.signingkey"), fingerprint);
    EXPECT_EQ(global("commit.gpgsign"), "true");
    EXPECT_EQ(global("gpg.program"), home.gpgPath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.startsWith(handKept.left(handKept.indexOf("[alias]")))) << written.toStdString();
    EXPECT_TRUE(written.contains("[alias]\n\tweird = !echo \\\"a;b#c\\\"\n")) << written.toStdString();
}

TEST_F(GitConfigPaneTest, anIdentityKeptInAnIncludedFileIsTheOneShownAndKept)
{
    QTemporaryDir includedFolder;
    const QString included = includedFolder.filePath(QStringLiteral("identity"));
    const auto write = [](const QString& path, const QByteArray& text) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    };
    write(included, "[user]\n\temail = ada@included.example\n");
    write(globalPath(),
          "[include]\n\tpath = " + QFile::encodeName(included) + "\n[user]\n\tname = Ada Lovelace\n");
    ASSERT_TRUE(globalConfig.initialize(nullptr));
    showPane();
    EXPECT_EQ(field("gitGlobalEmailTextField")->text(), "ada@included.example");

    type("gitGlobalUsernameTextField", QStringLiteral("Ada King"));
    waitForWrites();
    EXPECT_EQ(QString::fromUtf8(folders
                                    .git({QStringLiteral("config"), QStringLiteral("--global"),
                                          QStringLiteral("--includes"), QStringLiteral("user.email")})
                                    .trimmed()),
              "ada@included.example");
}
