/*
 * Runs gpg in temporary homes, and small shell scripts in its place, to check how the app finds an
 * executable and lists, creates, stores and matches keys. Most tests share a fixture that makes
 * the temporary home's gpg the default one, start asynchronous work and pump the main queue until
 * the completion handler has run. In the reload tests gpg changes the key ring, a reload turns its
 * listing into records, and the test reads those records from the main context. The managers are
 * shared by the whole process, so what set-up gives them is taken back in tear-down or set anew
 * for the next test.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "OperationQueue.h"
#include "TemporaryGPGHome.h"
#include "VLCoreDataInitializer.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryController.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGCommand.h"
#include "VLGPGErrors.h"
#include "VLGPGKey.h"
#include "VLGPGKeyManager.h"
#include "VLGPGKeyObserver.h"
#include "VLGPGKeyViewHelper.h"
#include "VLGPGListPrivateKeysOutputParser.h"
#include "VLGitContextManager.h"
#include "VLGitGlobalConfigInitializer.h"
#include "VLReloadGPGKeysOperation.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

namespace {

// Writes a shell script that can be run in place of gpg. A failed ASSERT leaves just this helper:
// the test is marked as failed, yet its caller goes on.
void writeScript(const QString& path, const QByteArray& body, bool executable = true)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n" + body);
    // Closing flushes the body, so whoever runs the script next reads all of it.
    file.close();
    // The mode is set as a whole instead of adding a bit, so a script written over an earlier one
    // doesn't inherit its execute permission.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        permissions |= QFile::ExeOwner;
    QFile::setPermissions(path, permissions);
}

// The script prints its two lines whatever arguments it gets. Single quotes keep the shell from
// reading the parentheses in "gpg (GnuPG) 2.2.27", so firstLine must hold no single quote itself.
// The second line carries another version number: taken for gpg's, 1.10.1 would fall below the
// minimum and fail the cases that are to be accepted.
QByteArray versionScript(const char* firstLine)
{
    return QByteArray("echo '") + firstLine + "'\necho 'libgcrypt 1.10.1'\n";
}

// gtest builds a new fixture object for each test, so each has a home of its own, and tests can
// count on a key ring that holds just the keys they made.
class GPGTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Follows the base class's set-up, which provides the model; tear-down undoes the steps in
        // reverse.
        ASSERT_TRUE(globalConfig.initialize(nullptr));
        // Without this, reloads and key creation would not run against the temporary home whose
        // keys the tests arrange.
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath(home.gpgPath()));
        // An ed25519 key is generated quickly, where a large RSA key can take seconds.
        VLGPGKeyManager::sharedManager().setKeyAlgorithm(QStringLiteral("ed25519"));
    }
    void TearDown() override
    {
        // The manager outlives the fixture, so a binary left here would lead a later test to this
        // test's home.
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr);
        globalConfig.uninitialize();
        ModelFixture::TearDown();
    }
    // Pending main queue work is run first, because saves made in the background reach the main
    // context that way. A failed fetch gives an empty list, just as an empty store does.
    QList<std::shared_ptr<VLGPGKey>> keys()
    {
        drainMainQueue();
        const auto found = VLGPGKey::fetchAllGPGKeysSortedByCreationDate(mainContext(), nullptr);
        return found.value_or(QList<std::shared_ptr<VLGPGKey>>());
    }
    // Turns the asynchronous reload into a blocking call that returns null on success. The handler
    // writes to locals by reference, so the wait has to come before the return.
    ErrorPtr reload()
    {
        bool done = false;
        ErrorPtr result;
        VLGPGKeyManager::sharedManager().reloadWithCompletionHandler([&](const ErrorPtr& error) {
            result = error;
            done = true;
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
        return result;
    }
    // The same blocking form for key creation. The pair holds the new key's fingerprint and a null
    // error, or an empty fingerprint and the error.
    std::pair<QString, ErrorPtr> createKey(const QString& name, const QString& email)
    {
        bool done = false;
        std::pair<QString, ErrorPtr> result;
        VLGPGKeyManager::sharedManager().createRealGPGKey(
            name, email, "pass phrase", [&](const QString& fingerprint, const ErrorPtr& error) {
                result = {fingerprint, error};
                done = true;
            });
        // Generating a key can take far longer than listing keys, so this wait has a limit of its
        // own.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
        return result;
    }

    // Declared before the initializer and thus destroyed after it.
    TemporaryGPGHome home;
    VLGitGlobalConfigInitializer globalConfig;
};

} // namespace

// The versions are compared number by number: 2.0.30 is older than 2.1.0 because 0 is less than 1
// in the second place, and the 30 is not reached. bash's 5.2.15 is high enough but belongs to
// another program, so it counts as invalid, not as unsupported. "closed" prints the same text as
// "gpg" and fails for its lacking execute permission alone.
TEST(VLGPGBinary, acceptsGpgFromTheMinimumVersionOnAndFindsWhatGitRuns)
{
    QTemporaryDir folder;
    const struct {
        const char* name;
        QByteArray script;
        bool executable;
        // Empty where the executable is to be accepted.
        std::optional<VLGPGErrorCode> error;
    } cases[] = {
        {"gpg", versionScript("gpg (GnuPG) 2.2.27"), true, std::nullopt},
        {"gpg2", versionScript("gpg (GnuPG) 2.2.40"), true, std::nullopt},
        {"minimum", versionScript("gpg (GnuPG) 2.1.0"), true, std::nullopt},
        {"old", versionScript("gpg (GnuPG) 2.0.30"), true, VLGPGErrorCode::VLGPGUnsupportedBinaryError},
        {"other", versionScript("GNU bash, version 5.2.15"), true, VLGPGErrorCode::VLGPGInvalidBinaryError},
        {"closed", versionScript("gpg (GnuPG) 2.2.27"), false, VLGPGErrorCode::VLGPGInvalidBinaryError},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const QString path = folder.filePath(QString::fromLatin1(testCase.name));
        writeScript(path, testCase.script, testCase.executable);
        ErrorPtr error;
        // An empty optional negates to true, so validation must succeed exactly where the case
        // lists no error.
        EXPECT_EQ(VLGPGBinary::validateGPGBinaryAtPath(path, &error), !testCase.error);
        if (testCase.error) {
            EXPECT_TRUE(VLGPGErrors::isGPGError(error, *testCase.error))
                << error->debugDescription().toStdString();
        }
    }
    // Passes no error pointer: a caller that wants just the answer may leave it out.
    EXPECT_FALSE(VLGPGBinary::validateGPGBinaryAtPath(folder.filePath(QStringLiteral("missing")), nullptr));

    // Probes are cached by file identity: asking again runs nothing, a changed file runs again.
    const int probes = VLGPGBinary::probeCount();
    // This is a new object for a path probed above, so the unchanged count shows that the cache is
    // shared between objects.
    EXPECT_EQ(VLGPGBinary(folder.filePath(QStringLiteral("gpg"))).gpgBinaryVersion(), "2.2.27");
    EXPECT_EQ(VLGPGBinary::probeCount(), probes);
    // "2.4.1" is one character shorter than "2.2.27", so the file's size changes even if both
    // writes fall within one tick of its timestamp.
    writeScript(folder.filePath(QStringLiteral("gpg")), versionScript("gpg (GnuPG) 2.4.1"));
    EXPECT_EQ(VLGPGBinary(folder.filePath(QStringLiteral("gpg"))).gpgBinaryVersion(), "2.4.1");

    // gpg2 beside gpg: git runs "gpg" unless gpg.program names another, by path or by name.
    const QByteArray path = qgetenv("PATH");
    // The folder goes in front, so its scripts are found before an installed gpg. The rest of PATH
    // stays for whatever else has to be looked up.
    qputenv("PATH", QFile::encodeName(folder.path()) + ":" + path);
    // An empty name stands for an unset gpg.program.
    EXPECT_EQ(VLGPGBinary::resolvedProgramPath(QString()), folder.filePath(QStringLiteral("gpg")));
    EXPECT_EQ(VLGPGBinary::resolvedProgramPath(QStringLiteral("gpg2")),
              folder.filePath(QStringLiteral("gpg2")));
    // A path is handed back as given, without a search, while a bare name that PATH doesn't hold
    // gives an empty string.
    EXPECT_EQ(VLGPGBinary::resolvedProgramPath(QStringLiteral("/opt/gpg")), "/opt/gpg");
    EXPECT_EQ(VLGPGBinary::resolvedProgramPath(QStringLiteral("no-such-gpg")), "");
    // The environment belongs to the whole process, and later tests look up gpg there. The checks
    // since the change are EXPECTs, which don't leave the test, so a failed one still gets here.
    qputenv("PATH", path);
}

TEST_F(GPGTest, theDefaultExecutableIsTheOneGitSignsWith)
{
    // Drops the binary chosen in set-up, so that the update has to find one itself.
    VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr);
    bool done = false;
    std::shared_ptr<VLGPGBinary> found;
    VLGPGBinaryController::sharedController().updateDefaultGPGBinary(
        [&](const std::shared_ptr<VLGPGBinary>& binary, const ErrorPtr&) {
            found = binary;
            done = true;
        });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }));
    ASSERT_TRUE(found) << "gpg.program is unset: PATH's gpg";
    // Qt's own search of PATH gives the expected value, so the test holds wherever gpg is
    // installed.
    EXPECT_EQ(found->path(), QStandardPaths::findExecutable(QStringLiteral("gpg")));
    // Compares shared pointers: the handler must receive the very object that the manager now
    // keeps, not an equal one.
    EXPECT_EQ(VLGPGBinaryManager::sharedManager().defaultGPGBinary(), found);
}

// Separates a gpg that ran and refused from one that could not be started, since each has its own
// error code.
TEST_F(GPGTest, commandFailuresKeepTheirMeaning)
{
    const struct {
        const char* name;
        QString executable;
        QStringList options;
        VLGPGErrorCode code;
    } cases[] = {
        {"gpg refuses",
         home.gpgPath(),
         {QStringLiteral("--no-such-option")},
         VLGPGErrorCode::VLGPGCommandError},
        {"no executable", home.path() + QStringLiteral("/none"), {}, VLGPGErrorCode::VLGPGInvalidBinaryError},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        VLGPGCommand command(testCase.executable, testCase.options);
        // Runs to the end before it returns, so error() can be read on the next line.
        command.start();
        EXPECT_TRUE(VLGPGErrors::isGPGError(command.error(), testCase.code))
            << (command.error() ? command.error()->debugDescription().toStdString() : "no error");
    }
    // gpg's words decide before its status, which is 2 for nearly everything.
    home.makeKey(QStringLiteral("Ada <ada@example.com>"));
    const auto [fingerprint, error] = createKey(QStringLiteral("Ada"), QStringLiteral("ada@example.com"));
    EXPECT_TRUE(fingerprint.isEmpty());
    ASSERT_TRUE(VLGPGErrors::isGPGError(error, VLGPGErrorCode::VLGPGKeyExistsError));
    EXPECT_EQ(error->localizedFailureReason(), "A key for this user identity already exists.");
    // The key ring does hold Ada's first key, so a record here would mean that a reload had run.
    EXPECT_TRUE(keys().isEmpty()) << "a failed creation reloads nothing";
}

// Builds one key ring with the awkward cases side by side, then checks two stages: the parser
// describes each user ID it reads, and usableKeyDescriptions picks those that may become records.
TEST(VLGPGListPrivateKeysOutputParser, readsEachKeysUserIDsUnderItsPrimaryFingerprint)
{
    TemporaryGPGHome home;
    // The name holds a literal "\x3a" as well as a real colon. In its listing gpg escapes the
    // backslash as "\x5c" and the colon as "\x3a", so one pass of unescaping restores the name,
    // while a second would turn the literal text into a colon too.
    const QString first = home.makeKey(QStringLiteral("B\\x3a Two: Ünïcode (work) <b@example.com>"));
    home.gpg({QStringLiteral("--passphrase"), QString(), QStringLiteral("--quick-add-uid"), first,
              QStringLiteral("Second <second@example.com>")});
    // Else the newer self-signature makes the second user ID primary once a second has passed.
    home.gpg({QStringLiteral("--passphrase"), QString(), QStringLiteral("--quick-set-primary-uid"), first,
              QStringLiteral("B\\x3a Two: Ünïcode (work) <b@example.com>")});
    // An encryption subkey brings a fingerprint line of its own into the listing, which must not
    // replace the primary key's.
    home.gpg({QStringLiteral("--passphrase"), QString(), QStringLiteral("--quick-add-key"), first,
              QStringLiteral("cv25519"), QStringLiteral("encr"), QStringLiteral("never")});
    const QString revoked = home.makeKey(QStringLiteral("Revoked <r@example.com>"));
    // Added before the first user ID is revoked, so the key keeps a valid one.
    home.gpg({QStringLiteral("--passphrase"), QString(), QStringLiteral("--quick-add-uid"), revoked,
              QStringLiteral("Kept <kept@example.com>")});
    home.gpg({QStringLiteral("--passphrase"), QString(), QStringLiteral("--quick-revoke-uid"), revoked,
              QStringLiteral("Revoked <r@example.com>")});
    const QString expired =
        home.makeKey(QStringLiteral("Expired <e@example.com>"), QStringLiteral("seconds=1"));
    // Keys that certify only: one whose signing subkey expires, one that never had any.
    const QString certifying = home.makeKey(QStringLiteral("Subkey Expired <s@example.com>"),
                                            QStringLiteral("never"), QStringLiteral("cert"));
    // The key itself doesn't expire, just its signing subkey, after which it can certify but no
    // longer sign.
    home.gpg({QStringLiteral("--passphrase"), QString(), QStringLiteral("--quick-add-key"), certifying,
              QStringLiteral("ed25519"), QStringLiteral("sign"), QStringLiteral("seconds=1")});
    home.makeKey(QStringLiteral("Certifies Only <c@example.com>"), QStringLiteral("never"),
                 QStringLiteral("cert"));
    const QByteArray listing = home.gpg(
        {QStringLiteral("-K"), QStringLiteral("--with-colons"), QStringLiteral("--with-fingerprint")});

    // An imported secret key is of unknown trust ("-"), as on a second machine.
    TemporaryGPGHome second;
    const QByteArray exported =
        home.gpg({QStringLiteral("--passphrase"), QString(), QStringLiteral("--export-secret-keys"), first});
    // The exported key goes to the second home through gpg's standard input.
    second.gpg({QStringLiteral("--import")}, exported);
    const QByteArray imported = second.gpg(
        {QStringLiteral("-K"), QStringLiteral("--with-colons"), QStringLiteral("--with-fingerprint")});

    const auto all = VLGPGListPrivateKeysOutputParser::gpgKeyDescriptionsWithOutputData(listing);
    // Two user IDs each for the first and the revoked key and one for each of the other three make
    // 2 + 2 + 1 + 1 + 1 = 7. Nothing is filtered at this stage.
    ASSERT_EQ(all.size(), 7) << listing.toStdString();
    EXPECT_EQ(all.at(0), (VLGPGKeyDescription{first, QStringLiteral("B\\x3a Two: Ünïcode (work)"),
                                              QStringLiteral("b@example.com"), QStringLiteral("u"), true}))
        << "gpg's \\x3a for ':' is unescaped once";
    // Gives an empty description if no user ID has the name, so the comparisons below fail instead
    // of reading past the list.
    const auto named = [&](const char* name) {
        for (const auto& description : all)
            if (description.username == QLatin1String(name))
                return description;
        return VLGPGKeyDescription();
    };
    EXPECT_EQ(named("Second").fingerprint, first) << "a second user ID belongs to the same key";
    EXPECT_EQ(named("Revoked").validity, "r");
    EXPECT_EQ(named("Kept").fingerprint, revoked);

    QThread::sleep(2); // the expiry, in seconds
    // The key ring is listed anew after the wait, because gpg works out expiry at the time it
    // lists.
    const auto usable = VLGPGListPrivateKeysOutputParser::usableKeyDescriptions(
        VLGPGListPrivateKeysOutputParser::gpgKeyDescriptionsWithOutputData(home.gpg(
            {QStringLiteral("-K"), QStringLiteral("--with-colons"), QStringLiteral("--with-fingerprint")})));
    QStringList titles;
    for (const auto& description : usable)
        titles.append(description.username + QLatin1Char('|') + description.fingerprint);
    // Seven descriptions shrink to two. The first key gives one entry although both its user IDs
    // are valid, and the other key is represented by "Kept" because its first user ID is revoked.
    EXPECT_EQ(titles, (QStringList{QStringLiteral("B\\x3a Two: Ünïcode (work)|") + first,
                                   QStringLiteral("Kept|") + revoked}))
        << "revoked user IDs, expired keys and keys that can no longer sign make no record";
    // The expired key is checked by its absence from the titles, so its fingerprint is not needed.
    Q_UNUSED(expired)

    const auto importedUsable = VLGPGListPrivateKeysOutputParser::usableKeyDescriptions(
        VLGPGListPrivateKeysOutputParser::gpgKeyDescriptionsWithOutputData(imported));
    // One entry again for two user IDs. Unknown trust must not rule a key out, or keys brought
    // from another machine could not be used.
    ASSERT_EQ(importedUsable.size(), 1) << imported.toStdString();
    EXPECT_EQ(importedUsable.first().validity, "-");
}

using KeyMatchTest = ModelFixture;

// Matching works on a list of records alone, so made-up fingerprints will do and no gpg is run.
TEST_F(KeyMatchTest, aSigningKeyNamesOneKeyByFingerprintItsLongOrShortIDOrItsUserIDAsGPGReadsIt)
{
    // Its last 16 digits are 89ABCDEF89ABCDEF, the long ID, and its last 8 are 89ABCDEF, the short
    // one.
    const QString fingerprint = QStringLiteral("0123456789ABCDEF0123456789ABCDEF89ABCDEF");
    const QList<std::shared_ptr<VLGPGKey>> keys{
        VLGPGKey::gpgKeyWithFingerprint(fingerprint, QStringLiteral("A"), QStringLiteral("a@x"),
                                        mainContext()),
        // Shares the last 8 digits with the first.
        VLGPGKey::gpgKeyWithFingerprint(QStringLiteral("FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF89ABCDEF"),
                                        QStringLiteral("B"), QStringLiteral("b@x"), mainContext()),
    };
    // A null match means that no key fits or that more than one does: "@x" is part of both
    // addresses and so names neither. "=" asks for the whole user ID with its case, so "=B <b@x>"
    // fits and "=b <b@x>" does not. "*" looks for a part in any case, so "*b <" is found in "B
    // <b@x>".
    const struct {
        const char* signingKey;
        const char* match;
    } cases[] = {
        {"0123456789ABCDEF0123456789ABCDEF89ABCDEF", "A"},
        {"0123456789abcdef0123456789abcdef89abcdef", "A"},
        {"0x0123456789ABCDEF89ABCDEF", nullptr}, // 24 digits are no key ID
        {"0123456789ABCDEF89ABCDEF!", nullptr},
        {"0123456789ABCDEF", nullptr}, // not its last 16
        {"89abcdef89ABCDEF", "A"},     // its long ID
        {"0x89ABCDEF89ABCDEF!", "A"},
        {"89ABCDEF", nullptr}, // two keys end so
        {"FFFFFFFF89ABCDEF", "B"},
        {"0xFFFFFFFF89abcdef!", "B"},
        {"", nullptr},
        // gpg reads any other value as a user ID.
        {"Ada <a@x>", nullptr},
        {"a@x", "A"},
        {"<A@X>", "A"},
        {"@b", "B"},
        {"@x", nullptr}, // both
        {"=B <b@x>", "B"},
        {"=b <b@x>", nullptr},
        {"*b <", "B"},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.signingKey);
        const auto match = VLGPGKey::gpgKeyMatchingSigningKey(QString::fromLatin1(testCase.signingKey), keys);
        if (!testCase.match) {
            // Moves on before match is dereferenced below.
            EXPECT_FALSE(match);
            continue;
        }
        ASSERT_TRUE(match);
        EXPECT_EQ(match->username(), QString::fromLatin1(testCase.match));
    }
    // Drops the two records, made just for the comparison, before the fixture is torn down.
    mainContext().rollback();
}

TEST_F(GPGTest, reloadsFollowTheListingAndACreatedKeyIsTheNewOneEvenBesideAnOlderOfTheSameIdentity)
{
    EXPECT_FALSE(reload());
    EXPECT_TRUE(keys().isEmpty());
    const QString older = home.makeKey(QStringLiteral("Ada <ada@example.com>"));
    EXPECT_FALSE(reload());
    ASSERT_EQ(keys().size(), 1);
    // Remembered to tell later whether the record was kept or deleted and made again.
    const QString identifier = keys().first()->identifier();

    // gpg refuses a second key of the same user ID only in its own words; another identity is made.
    const auto [fingerprint, error] = createKey(QStringLiteral("Ada Ł"), QStringLiteral("ada@example.com"));
    ASSERT_FALSE(error) << error->debugDescription().toStdString();
    EXPECT_NE(fingerprint, older);
    // No reload() is called after createKey(), so the creation itself must have brought the new
    // key into the records.
    ASSERT_EQ(keys().size(), 2);
    // Records are sorted by creation date, so the older key comes first.
    EXPECT_EQ(keys().first()->identifier(), identifier) << "a listed key keeps its record";
    const auto created = VLGPGKey::gpgKeyMatchingSigningKey(fingerprint, keys());
    ASSERT_TRUE(created);
    // "Ł" lies outside Latin-1, so the name survives the way to gpg and back only in an encoding
    // that can hold it.
    EXPECT_EQ(created->username(), "Ada Ł");

    home.gpg({QStringLiteral("--yes"), QStringLiteral("--delete-secret-and-public-key"), older});
    // Recording starts here, so the earlier reloads don't count.
    notifications.record(VLGPGKeysDidUpdateNotification);
    EXPECT_FALSE(reload());
    ASSERT_EQ(keys().size(), 1);
    EXPECT_EQ(keys().first()->fingerprint(), fingerprint);
    EXPECT_EQ(notifications.named(VLGPGKeysDidUpdateNotification).size(), 1);
    EXPECT_FALSE(reload());
    EXPECT_EQ(notifications.named(VLGPGKeysDidUpdateNotification).size(), 1) << "nothing changed";
}

// git hands "user.signingkey" to gpg, which signs with a subkey it names ("…!": that subkey alone):
// such a key names its key's record, unless the subkey can no longer sign.
TEST_F(GPGTest, aSigningKeyNamesTheRecordOfTheKeyWhoseSigningSubkeyItNames)
{
    // The primary key can certify but not sign, so the ability to sign has to come from a subkey.
    const QString primary = home.makeKey(QStringLiteral("Ada <ada@example.com>"), QStringLiteral("never"),
                                         QStringLiteral("cert"));
    // Adds a subkey and returns its fingerprint, read from a fresh listing.
    const auto addSubkey = [&](const char* usage, const char* expiry) {
        home.gpg({QStringLiteral("--passphrase"), QString(), QStringLiteral("--quick-add-key"), primary,
                  QStringLiteral("ed25519"), QString::fromLatin1(usage), QString::fromLatin1(expiry)});
        const QByteArray listing = home.gpg(
            {QStringLiteral("-K"), QStringLiteral("--with-colons"), QStringLiteral("--with-fingerprint")});
        // gpg lists a new subkey after the existing ones, so the last fingerprint line is that of
        // the subkey just added.
        const qsizetype lastFingerprint = listing.lastIndexOf("\nfpr:");
        // The + 1 skips the newline. In an "fpr" line nine colons come before the fingerprint,
        // which makes it element 9 counted from 0.
        return QString::fromLatin1(listing.mid(lastFingerprint + 1).split(':').value(9));
    };
    const QString signing = addSubkey("sign", "never");
    const QString expiring = addSubkey("sign", "seconds=1");
    const QString authenticating = addSubkey("auth", "never");
    QThread::sleep(2); // the expiry, in seconds
    // Follows the wait, so gpg already lists the second subkey as expired.
    EXPECT_FALSE(reload());
    ASSERT_EQ(keys().size(), 1);
    // The primary's fingerprint names the record too, although that key can't sign by itself. An
    // authentication subkey is no signing key, so it names nothing.
    const struct {
        QString signingKey;
        bool names;
    } cases[] = {
        {signing.right(16) + u'!', true},
        {signing, true},
        {QStringLiteral("0x") + signing.right(8).toLower(), true},
        {primary, true},
        {expiring.right(16) + u'!', false},
        {authenticating.right(16), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.signingKey.toStdString());
        const auto match = VLGPGKey::gpgKeyMatchingSigningKey(c.signingKey, keys());
        EXPECT_EQ(match != nullptr, c.names);
        if (match) {
            // The record carries the primary's fingerprint, whichever subkey led to it.
            EXPECT_EQ(match->fingerprint(), primary);
        }
    }
}

TEST_F(GPGTest, aCancelledListingKeepsTheRecords)
{
    home.makeKey(QStringLiteral("Ada <ada@example.com>"));
    EXPECT_FALSE(reload());
    ASSERT_EQ(keys().size(), 1);
    // Half a listing, then gpg hangs: a used partial output would delete the key's record.
    const QString script = home.path() + QStringLiteral("/slow-gpg");
    const QString started = home.path() + QStringLiteral("/started");
    // The marker file is touched after the line is printed, so its existence proves that partial
    // output was written. "exec" puts sleep in the shell's place, so stopping the process stops
    // the sleep as well and leaves no child behind.
    writeScript(script, QByteArray("echo 'sec:u:255:22:0:0::::::scESC:::+:::ed25519:::0:'\ntouch '") +
                            QFile::encodeName(started) + "'\nexec sleep 30\n");
    auto operation = std::make_shared<VLReloadGPGKeysOperation>(
        script, VLCoreDataInitializer::makeCommandContext(backgroundContext(), QStringLiteral("Test")));
    OperationQueue queue(QStringLiteral("test.gpg"), 1);
    queue.addOperation(operation);
    // Cancelling earlier could hit an operation that has not read anything yet, which would not
    // test the partial listing.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return QFileInfo::exists(started); }));
    operation->cancel();
    operation->waitUntilFinished();
    ASSERT_TRUE(operation->error());
    // Cancellation has an error of its own and must not look like a failure of gpg.
    EXPECT_TRUE(operation->error()->is(QString::fromLatin1(KDCommandOperationErrorDomain),
                                       int(KDCommandOperationErrorCode::Cancelled)));
    EXPECT_EQ(keys().size(), 1);
}

// Eight characters is the limit: a fingerprint of eight is returned whole, while one of seven
// gives an empty string instead of a shorter ID.
TEST(VLGPGKeyViewHelper, aShortFingerprintIsTheLastEightCharactersOfOneLongEnough)
{
    const struct {
        QString fingerprint;
        QString expected;
    } cases[] = {
        {QStringLiteral("0123456789ABCDEF0123456789ABCDEF01234567"), QStringLiteral("01234567")},
        {QStringLiteral("89ABCDEF"), QStringLiteral("89ABCDEF")},
        {QStringLiteral("9ABCDEF"), QString()},
        {QString(), QString()},
    };
    for (const auto& testCase : cases)
        EXPECT_EQ(VLGPGKeyViewHelper::shortFingerprintFromFingerprint(testCase.fingerprint), testCase.expected)
            << testCase.fingerprint.toStdString();
}

TEST_F(GPGTest, aKeyObserverHearsOfReloadsThatChangedTheRecordsWhileItObserves)
{
    int updates = 0;
    VLGPGKeyObserver observer([&](const Notification&) { ++updates; });
    // The observer hears nothing until it is started, so this comes before the first reload.
    observer.startObserving();
    const QString fingerprint = home.makeKey(QStringLiteral("Ada Lovelace <ada@example.com>"));
    EXPECT_FALSE(reload());
    EXPECT_EQ(updates, 1);
    ASSERT_EQ(keys().size(), 1);
    EXPECT_EQ(VLGPGKeyViewHelper::singleLineDescriptionForKey(*keys().first()),
              "Ada Lovelace <ada@example.com> (" + fingerprint.right(8) + ")");
    EXPECT_FALSE(reload());
    EXPECT_EQ(updates, 1) << "an unchanged listing";

    // The deletion below does change the records, so if the count stays at 1, that is due to the
    // stop and not to an unchanged listing.
    observer.stopObserving();
    home.gpg({QStringLiteral("--yes"), QStringLiteral("--delete-secret-and-public-key"), fingerprint});
    EXPECT_FALSE(reload());
    EXPECT_TRUE(keys().isEmpty());
    EXPECT_EQ(updates, 1) << "a stopped observer";
}
