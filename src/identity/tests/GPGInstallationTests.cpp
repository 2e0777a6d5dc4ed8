/*
 * Exercises the GPG support with a real gpg in a temporary home: how an installation is judged,
 * what the report gives away, and how key records are backed up and restored. The fixture
 * registers that gpg with the shared managers before each test and clears them afterwards. Tests
 * swap the default gpgconf between shell scripts with chosen output and the machine's own program.
 * The last two tests belong together: one prepares a private session bus, the other does its
 * checking on it.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "PropertyList.h"
#include "ScopedEnvironmentVariable.h"
#include "TemporaryGPGHome.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGConfBinary.h"
#include "VLGPGConfBinaryManager.h"
#include "VLGPGConfCommand.h"
#include "VLGPGInstallationValidator.h"
#include "VLGPGKey.h"
#include "VLGPGKeyManager.h"
#include "VLGPGReportCreator.h"
#include "VLGitGPGConfig.h"
#include "VLGitGlobalConfigInitializer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

// Real gpg in a home of the test's own, its records in the test's store, and a folder for
// stand-in gpgconf scripts.
class GPGInstallationTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        ASSERT_TRUE(globalConfig.initialize(nullptr));
        auto& binaries = VLGPGBinaryManager::sharedManager();
        binaries.addGPGBinaries({VLGPGBinary::binaryWithPath(home.gpgPath())});
        binaries.setDefaultGPGBinary(binaries.gpgBinaryForPath(home.gpgPath()));
        // A backup path in the test's folder keeps its reloads away from any real backup file.
        VLGPGKeyManager::sharedManager().setBackupFilePath(folders.path("gpg-keys.plist"));
    }
    void TearDown() override
    {
        // The managers are singletons, so what stays in them would reach the next test. The base
        // fixture was set up first and is torn down last.
        VLGPGKeyManager::sharedManager().setBackupFilePath(QString());
        VLGPGConfBinaryManager::sharedManager().setDefaultGPGConfBinary(nullptr);
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr);
        VLGPGBinaryManager::sharedManager().removeAllGPGBinaries();
        globalConfig.uninitialize();
        ModelFixture::TearDown();
    }
    // A gpgconf that prints its version and, asked for its check, the lines, exiting 2 as gpgconf
    // does when any program fails.
    QString fakeGPGConf(const QString& name, const QByteArray& version, const QByteArray& programs)
    {
        // The script answers --version with the given text and any other call with the programs.
        // Rows spell a line break as a backslash and n, which the shell's printf turns into a real
        // one.
        folders.writeFile(name, "#!/bin/sh\nif [ \"$1\" = --version ]; then echo '" + version +
                                    "'; exit 0; fi\nprintf '" + programs + "'\nexit 2\n");
        const QString path = folders.path(name);
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    static QString validationMessage()
    {
        ErrorPtr error;
        VLGPGInstallationValidator validator;
        // One string for both outcomes lets a row state its result directly. A refusal must come
        // with an error, since its reason is read without a check.
        return validator.validate(&error) ? QStringLiteral("passes") : error->localizedFailureReason();
    }
    QList<std::shared_ptr<VLGPGKey>> keys()
    {
        // Work waiting on the main queue runs first, so the fetch comes after changes posted
        // there. A failed fetch counts as no keys.
        drainMainQueue();
        return VLGPGKey::fetchAllGPGKeysSortedByCreationDate(mainContext(), nullptr)
            .value_or(QList<std::shared_ptr<VLGPGKey>>());
    }

    TemporaryGPGHome home;
    VLGitGlobalConfigInitializer globalConfig;
};

} // namespace

TEST_F(GPGInstallationTest, signingIsJudgedByWhatGitRunsAndWhatItsGpgconfReports)
{
    const QByteArray version = "gpgconf (GnuPG) 2.2.40";
    // The fields are name, description, path, available and configuration valid. The smartcard
    // daemon ends in 0:0 even here, and the script exits 2, yet validation must pass: what counts
    // is the programs that signing needs.
    const QByteArray sound =
        "gpg:OpenPGP:/usr/bin/gpg:1:1:\\ngpg-agent:Private Keys:/usr/bin/gpg-agent:1:1:\\n"
        "scdaemon:Smartcards:/usr/lib/gnupg/scdaemon:0:0:\\n"
        "pinentry:Passphrase Entry:/usr/bin/pinentry:1:1:\\n";
    const QString invalidGPGConf =
        QStringLiteral("Invalid gpgconf binary at path '%1'. It either does not exist or "
                       "does not match the required version.");
    // The agent row ending in 1:0 is found but has a bad configuration, the one ending in 0:0 is
    // not available at all; each gives its own message. The last two rows repeat the sound
    // programs, so the version text alone must fail them: 2.0.30 is too old, and "gpg" with 2.2.40
    // is the wrong program.
    const struct {
        const char* name;
        QByteArray version;
        QByteArray programs;
        QString message; // %1: the script's path
    } cases[] = {
        {"sound", version, sound, "passes"},
        {"without-pinentry", version,
         "gpg:OpenPGP:/usr/bin/gpg:1:1:\\ngpg-agent:Keys:/usr/bin/gpg-agent:1:1:\\n",
         "Could not find required programs: pinentry"},
        {"agent-config", version,
         "gpg:OpenPGP:/usr/bin/gpg:1:1:\\ngpg-agent:Keys%3a all:/usr/bin/gpg-agent:1:0:\\n",
         "Config file of program 'gpg-agent' at path '/usr/bin/gpg-agent' is invalid."},
        {"agent-missing", version, "gpg-agent:Keys:/opt/gpg-agent:0:0:\\n",
         "Program 'gpg-agent' is not available at path '/opt/gpg-agent'."},
        {"old", "gpgconf (GnuPG) 2.0.30", sound, invalidGPGConf},
        {"gpg", "gpg (GnuPG) 2.2.40", sound, invalidGPGConf},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString path =
            fakeGPGConf(QString::fromLatin1(testCase.name), testCase.version, testCase.programs);
        VLGPGConfBinaryManager::sharedManager().setDefaultGPGConfBinary(
            std::make_shared<VLGPGConfBinary>(path));
        // arg is used just for messages with a place for the path, since QString::arg warns about
        // a string without one. For "old" the %1 becomes the path of the script named old.
        EXPECT_EQ(validationMessage(), testCase.message.contains(QLatin1String("%1"))
                                           ? testCase.message.arg(path)
                                           : testCase.message);
    }

    // This machine's gpgconf fails its check for the smartcard daemon, which signing does not need.
    const QString gpgConf = VLGPGConfBinary::gpgConfPathForGPGPath(home.gpgPath());
    ASSERT_FALSE(gpgConf.isEmpty());
    VLGPGConfBinaryManager::sharedManager().setDefaultGPGConfBinary(
        std::make_shared<VLGPGConfBinary>(gpgConf));
    EXPECT_EQ(validationMessage(), "passes");
    // A configured program that is not the default is what git would fail to run.
    VLGitGPGConfig::globalConfig()->setProgramPath(QStringLiteral("/nowhere/gpg"));
    EXPECT_EQ(validationMessage(),
              "Invalid gpg binary at path '/nowhere/gpg'. It either does not exist or does not "
              "match the required version.");
    VLGitGPGConfig::globalConfig()->setProgramPath(QStringLiteral("gpg"));
    EXPECT_EQ(validationMessage(), "passes") << "a bare name goes through PATH, as git takes it";
    VLGPGConfBinaryManager::sharedManager().setDefaultGPGConfBinary(nullptr);
    EXPECT_EQ(validationMessage(), "No gpgconf binary found.");
    VLGPGBinaryManager::sharedManager().removeAllGPGBinaries();
    // Now both are missing and the message is about gpg, which shows that gpg is judged before
    // gpgconf.
    EXPECT_EQ(validationMessage(), "GPG is not installed. Please download and install the GPG tools.");
    mainContext().rollback();
}

TEST_F(GPGInstallationTest, theReportNamesExecutablesProgramsAndKeysButNoNameOrAddress)
{
    // "Secret" with a capital occurs in the name, "ada.secret" in the address, so the two searches
    // at the end tell which one leaked.
    const QString fingerprint = home.makeKey(QStringLiteral("Ada Secret <ada.secret@example.com>"));
    ErrorPtr error;
    ASSERT_TRUE(VLGPGKeyManager::sharedManager().reload(&error));
    ASSERT_EQ(keys().size(), 1);
    const QString gpgConf = VLGPGConfBinary::gpgConfPathForGPGPath(home.gpgPath());
    VLGPGConfBinaryManager::sharedManager().setDefaultGPGConfBinary(
        std::make_shared<VLGPGConfBinary>(gpgConf));

    const QVariantMap section = VLGPGReportCreator(makeRecord("")).createReport().value("gpg").toMap();
    EXPECT_EQ(section.value("defaultGPGBinary").toMap().value("path"), home.gpgPath());
    EXPECT_FALSE(section.value("defaultGPGBinary").toMap().value("version").toString().isEmpty());
    EXPECT_EQ(section.value("defaultGPGConfBinary").toMap().value("path"), gpgConf);
    const QVariantList keyEntries = section.value("gpgKeys").toList();
    ASSERT_EQ(keyEntries.size(), 1);
    // Fixed texts stand in for name and e-mail, telling that they are set; the fingerprint is
    // passed on as it is.
    EXPECT_EQ(keyEntries.first().toMap(), (QVariantMap{{"username", "Username Configured"},
                                                       {"email", "Email Configured"},
                                                       {"fingerprint", fingerprint}}));
    QStringList programs;
    for (const QVariant& program : section.value("gpgPrograms").toList())
        programs << program.toMap().value("name").toString();
    EXPECT_TRUE(programs.contains("gpg-agent")) << programs.join(',').toStdString();
    // The whole section is searched in its written form, so a name in any nested entry would be
    // found.
    const QByteArray written = PropertyList::serialize(section, nullptr);
    EXPECT_FALSE(written.contains("Secret")) << "the report is sent: no name";
    EXPECT_FALSE(written.contains("ada.secret")) << "nor an address";

    VLGPGConfBinaryManager::sharedManager().setDefaultGPGConfBinary(nullptr);
    const QVariantMap withoutGPGConf = VLGPGReportCreator(makeRecord("")).createReport().value("gpg").toMap();
    EXPECT_FALSE(withoutGPGConf.contains("defaultGPGConfBinary"));
    EXPECT_TRUE(withoutGPGConf.value("gpgPrograms").toList().isEmpty());
}

TEST_F(GPGInstallationTest, theKeyBackupFollowsTheReloadsAndRestoresWhatItHolds)
{
    const QString fingerprint = home.makeKey(QStringLiteral("Ada Lovelace <ada@example.com>"));
    bool reloaded = false;
    // The handler sets a local by reference, so the test must not go on before it ran; pumping the
    // main queue lets it run.
    VLGPGKeyManager::sharedManager().reloadWithCompletionHandler([&](const ErrorPtr&) { reloaded = true; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
    const QString backup = folders.path("gpg-keys.plist");
    ASSERT_TRUE(QFile::exists(backup)) << "a reload that changed records writes the backup";
    QFile file(backup);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray contents = file.readAll();
    // Parsed values are compared, not bytes, so the file's layout is free, but an added or missing
    // entry fails.
    EXPECT_EQ(
        PropertyList::deserialize(contents, nullptr),
        QVariant(QVariantList{QVariantMap{
            {"username", "Ada Lovelace"}, {"email", "ada@example.com"}, {"fingerprint", fingerprint}}}));

    // A store rebuilt empty gets the records back from it.
    for (const auto& key : keys())
        mainContext().deleteObject(key);
    ASSERT_TRUE(mainContext().save(nullptr));
    // Recording starts after the reload, so the one notification counted below belongs to the
    // restore.
    notifications.record(VLGPGKeysDidUpdateNotification);
    ErrorPtr error;
    EXPECT_EQ(VLGPGKeyManager::sharedManager().restoreBackup(&error), 1);
    ASSERT_EQ(keys().size(), 1);
    EXPECT_EQ(keys().first()->fingerprint(), fingerprint);
    EXPECT_EQ(keys().first()->username(), "Ada Lovelace");
    EXPECT_EQ(notifications.named(VLGPGKeysDidUpdateNotification).size(), 1);

    // The optional tells two results apart: 0 for a property list that gives nothing to restore,
    // no value for data that cannot be read as one. In the first row the entry AB is complete, yet
    // the stray string beside it makes the whole file count as 0.
    const struct {
        const char* name;
        QByteArray contents;
        std::optional<int> restored;
    } files[] = {
        {"a foreign element",
         "<plist version=\"1.0\"><array><dict><key>fingerprint</key><string>AB</string>"
         "<key>username</key><string>A</string><key>email</key><string>a@x</string></dict>"
         "<string>stray</string></array></plist>",
         0},
        {"an entry without e-mail",
         "<plist version=\"1.0\"><array><dict><key>fingerprint</key><string>CD</string>"
         "<key>username</key><string>C</string></dict></array></plist>",
         0},
        {"not a dictionary at the top", "<plist version=\"1.0\"><dict/></plist>", 0},
        {"no property list", "gpg-keys", std::nullopt},
    };
    for (const auto& testCase : files) {
        SCOPED_TRACE(testCase.name);
        folders.writeFile("gpg-keys.plist", testCase.contents);
        ErrorPtr restoreError;
        EXPECT_EQ(VLGPGKeyManager::sharedManager().restoreBackup(&restoreError), testCase.restored);
        // Tests whether the optional holds a value, not whether it is zero: a result of 0 expects
        // no error.
        EXPECT_EQ(bool(restoreError), !testCase.restored);
        EXPECT_EQ(keys().size(), 1);
    }
}

// gpgconf's check runs pinentry, and a desktop's pinentry opens a system prompt on the session bus
// to see whether it can: the desktop's prompter window came up for a check nobody asked to see. On a
// private bus whose prompter is a stand-in that leaves a mark when it is started, the check runs
// the real gpgconf and the mark stays absent.
TEST(GPGConfCheck, startsNoPasswordPrompterOnTheSessionBus)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QTemporaryDir data;
    ASSERT_TRUE(data.isValid());
    const QString mark = data.filePath(QStringLiteral("prompter-started"));
    ASSERT_TRUE(QDir(data.path()).mkpath(QStringLiteral("dbus-1/services")));
    QFile service(data.filePath(QStringLiteral("dbus-1/services/org.gnome.keyring.SystemPrompter.service")));
    ASSERT_TRUE(service.open(QIODevice::WriteOnly));
    // A D-Bus daemon starts the Exec line when a client asks for Name while nobody owns it; taking
    // the prompter's name routes such a request to touch.
    service.write("[D-BUS Service]\nName=org.gnome.keyring.SystemPrompter\nExec=" +
                  QFile::encodeName(QStandardPaths::findExecutable(QStringLiteral("touch"))) + ' ' +
                  QFile::encodeName(mark) + '\n');
    service.close();
    // The bus daemon looks for services in the data folder it starts with.
    const ScopedEnvironmentVariable servicesFolder("XDG_DATA_HOME", QFile::encodeName(data.path()));
    QByteArray output;
    // Runs the test below on the private bus, by its name; renaming that one must change this
    // pattern too. Its output is kept for the failure message.
    EXPECT_TRUE(
        PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("GPGConfCheckOnPrivateBus.*"), &output))
        << output.constData();
    EXPECT_FALSE(QFile::exists(mark)) << "the check started the desktop's password prompter";
}

TEST(GPGConfCheckOnPrivateBus, reportsPinentry)
{
    // A run outside the private bus must not get to the check, which could open the desktop's
    // prompter.
    RUN_ONLY_ON_PRIVATE_BUS();
    const TemporaryGPGHome home;
    const QString gpgConf = VLGPGConfBinary::gpgConfPathForGPGPath(home.gpgPath());
    ASSERT_FALSE(gpgConf.isEmpty());
    VLGPGConfCommand check(gpgConf);
    check.start();
    ASSERT_FALSE(check.error()) << check.error()->debugDescription().toStdString();
    QStringList programs;
    for (const VLGPGProgramDescription& program : check.gpgProgramDescriptions())
        programs << program.name;
    // pinentry in the result shows that the check got as far as the program in question; without
    // this the absent mark would prove nothing.
    EXPECT_TRUE(programs.contains(QStringLiteral("pinentry"))) << programs.join(',').toStdString();
}
