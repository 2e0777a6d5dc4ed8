/*
 * Exercises git user profiles end to end, using git's real global config, a temporary GPG home and
 * a model store. The fixture points process-wide managers at resources of the running test and
 * takes them away again afterwards. Profile work finishes on the main queue, so a test starts an
 * operation, pumps the queue until a condition holds or drains it, and only then looks at the
 * result. Results are read from the profile list, from git itself or from the backup file. Some
 * steps go through the dialogues, others straight to the manager, the model context or the
 * initializer.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PropertyList.h"
#include "TemporaryGPGHome.h"
#include "UserDefaults.h"
#include "VLErrorController.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKey.h"
#include "VLGPGKeyManager.h"
#include "VLGitGlobalConfigInitializer.h"
#include "VLGitUser.h"
#include "VLGitUserProfile.h"
#include "VLGitUserProfileManager.h"
#include "VLGitUserProfilesController.h"
#include "VLGitUserProfilesInitializer.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

class UserProfilesTest : public ModelFixture {
protected:
    void SetUp() override
    {
        // The base fixture comes first because setGlobal() and backupPath() below use its folders
        // and store directory. The identity is written before globalConfig starts, so a name and
        // an email are there when it is initialized.
        ModelFixture::SetUp();
        setGlobal(QStringLiteral("user.name"), QStringLiteral("Ada Lovelace"));
        setGlobal(QStringLiteral("user.email"), QStringLiteral("ada@example.com"));
        ASSERT_TRUE(globalConfig.initialize(nullptr));
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath(home.gpgPath()));
        VLGitUserProfileManager::sharedManager().setBackupFilePath(backupPath());
    }
    void TearDown() override
    {
        // Work still queued by the test runs now, while the backup path, the GPG binary and the
        // store it may use are in place.
        drainMainQueue();
        // The managers are shared instances that outlive the fixture, so a path or binary of this
        // test must not stay set for the next one.
        VLGitUserProfileManager::sharedManager().setBackupFilePath(QString());
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr);
        globalConfig.uninitialize();
        ModelFixture::TearDown();
    }
    QString backupPath() const
    {
        // Tests read and overwrite the manager's backup through this same path, which SetUp() gave
        // to the manager.
        return QDir(storeDirectory()).filePath(QStringLiteral("git-user-profiles.plist"));
    }
    void setGlobal(const QString& key, const QString& value) const
    {
        folders.git({QStringLiteral("config"), QStringLiteral("--global"), key, value});
    }
    QString global(const char* key) const
    {
        // git ends the printed value with a newline, which trimmed() takes off so that results
        // compare with plain literals.
        return QString::fromUtf8(
            folders.git({QStringLiteral("config"), QStringLiteral("--global"), QString::fromLatin1(key)})
                .trimmed());
    }
    // git config exits with 1 for a key that is not set, so the status tells a missing key from an
    // empty value.
    int globalStatus(const char* key) const
    {
        return folders.gitStatus(
            {QStringLiteral("config"), QStringLiteral("--global"), QString::fromLatin1(key)});
    }
    // Makes the asynchronous creation look synchronous by pumping the main queue until the
    // completion has run. The result is null on success, which is why callers write
    // ASSERT_FALSE(create(...)).
    ErrorPtr create(const VLGitUserProfileDescription& description)
    {
        bool done = false;
        ErrorPtr result;
        VLGitUserProfileManager::sharedManager().createGitUserProfile(description,
                                                                      [&](const ErrorPtr& error) {
                                                                          result = error;
                                                                          done = true;
                                                                      });
        // EXPECT, not ASSERT: GoogleTest's ASSERT macros return without a value and do not compile
        // in a method that returns one.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
        // The completion may have queued more work behind itself; draining lets it run before the
        // caller looks at the store.
        drainMainQueue();
        return result;
    }
    // Oldest first, as the profile lists show them.
    static QStringList rows()
    {
        // Each row joins title and identity, as in "Navy — Grace <…> (…)", so comparing the list
        // checks order, title, name, email and key at once.
        QStringList texts;
        for (const auto& profile : VLGitUserProfilesController::allGitUserProfiles())
            texts.append(QStringLiteral("%1 — %2").arg(
                profile->title(), VLGitUserProfileManager::descriptionTitle(profile->name(), profile->email(),
                                                                            profile->gpgKeyFingerprint())));
        return texts;
    }
    static std::shared_ptr<VLGitUserProfile> profileAt(int index)
    {
        // The index matches the row of the same number in rows(). value() gives a null pointer for
        // an index out of range instead of asserting.
        return VLGitUserProfilesController::allGitUserProfiles().value(index);
    }
    // Dialogues are found by what the user sees, since the controller hands none out. A closed
    // dialogue can still be among the top-level widgets, so both the window and the button have to
    // be visible. Null means that no such button is showing.
    static QPushButton* visibleButton(const QString& title)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                for (QPushButton* button : top->findChildren<QPushButton*>())
                    if (button->text() == title && button->isVisible())
                        return button;
        return nullptr;
    }
    // Searches by object name instead of text. It gives null until a window with the field is
    // showing, so it can serve as the condition of a pump.
    static QLineEdit* visibleField(const char* name)
    {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                if (auto* field = top->findChild<QLineEdit*>(QString::fromLatin1(name)))
                    return field;
        return nullptr;
    }

    // Constructed with the fixture, so its path is ready when SetUp() hands it on, and destroyed
    // only after TearDown() has taken the binary out of the manager.
    TemporaryGPGHome home;
    // A member, so that a test can uninitialize it, change the config and initialize it again.
    VLGitGlobalConfigInitializer globalConfig;
};

} // namespace

// The steps build on each other: the profile added first stays at index 0 and the keyed one at
// index 1, and later steps address them by these positions.
TEST_F(UserProfilesTest, addsEditsUsesAndDeletesProfilesThroughTheirDialogues)
{
    // Parent of the dialogues; the deletion alert is later searched among its children.
    QWidget window;
    window.show();
    VLGitUserProfilesController& controller = VLGitUserProfilesController::sharedController();
    EXPECT_TRUE(rows().isEmpty());
    // The fields are title, name, email and key fingerprint. The title is left for the dialogue to
    // ask for.
    const VLGitUserProfileDescription identity{QString(), QStringLiteral("Ada Lovelace"),
                                               QStringLiteral("ada@example.com"), QString()};

    // Adding a prepared identity asks only for a title.
    controller.addGitUserProfileWithDescription(identity, &window);
    QLineEdit* title = nullptr;
    // The lambda assigns and tests in one expression: each round looks the field up again, and the
    // pump ends once the pointer is not null.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (title = visibleField("profileTitleField")); }));
    QPushButton* add = visibleButton(QStringLiteral("Add Profile"));
    ASSERT_TRUE(add);
    EXPECT_FALSE(add->isEnabled()) << "a title is needed";
    // The title has a non-ASCII letter and a colon, and both the row and the backup below must
    // give it back unchanged.
    title->insert(QStringLiteral("Wörk: main"));
    ASSERT_TRUE(add->isEnabled());
    add->click();
    // The backup follows the saved record.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows().size() == 1 && QFile::exists(backupPath()); }));
    EXPECT_EQ(rows(),
              QStringList{QStringLiteral("Wörk: main — Ada Lovelace <ada@example.com> (No GPG Key)")});
    // The backup is read with the manager's own parser, so the test compares descriptions and does
    // not depend on the layout of the file.
    const auto backup = VLGitUserProfileManager::descriptionsWithData(
        [&] {
            QFile file(backupPath());
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }(),
        nullptr);
    ASSERT_TRUE(backup);
    EXPECT_EQ(*backup, (QList<VLGitUserProfileDescription>{{QStringLiteral("Wörk: main"),
                                                            QStringLiteral("Ada Lovelace"),
                                                            QStringLiteral("ada@example.com"), QString()}}));

    // The same identity again is refused by name, whatever its title.
    controller.addGitUserProfileWithDescription(identity, &window);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (title = visibleField("profileTitleField")); }));
    // With a title typed, the missing title can no longer be what keeps the button disabled; only
    // the repeated identity is left.
    QTest::keyClicks(title, QStringLiteral("Other"));
    EXPECT_FALSE(visibleButton(QStringLiteral("Add Profile"))->isEnabled());
    // Closed here so that the later search for the title field finds the edit dialogue and not
    // this one.
    title->window()->close();
    drainMainQueue();

    // Another profile with a key, used globally, writes all three; a keyless one removes the key.
    const QString fingerprint = home.makeKey(QStringLiteral("Grace <grace@example.com>"));
    // A key has to be set beforehand, so that the check after activation shows it replaced and not
    // merely written.
    setGlobal(QStringLiteral("user.signingkey"), QStringLiteral("OLDKEY"));
    ASSERT_FALSE(create(
        {QStringLiteral("Navy"), QStringLiteral("Grace"), QStringLiteral("grace@example.com"), fingerprint}));
    ASSERT_EQ(rows().size(), 2);
    controller.activateGitUserProfile(profileAt(1), nullptr, &window);
    // globalUser() shows the application's view of the identity, while the two reads after it ask
    // git, so both sides are checked.
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return VLGitUser::globalUser()->name() == QLatin1String("Grace"); }));
    EXPECT_EQ(global("user.email"), "grace@example.com");
    EXPECT_EQ(global("user.signingkey"), fingerprint);
    controller.activateGitUserProfile(profileAt(0), nullptr, &window);
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return VLGitUser::globalUser()->name() == QLatin1String("Ada Lovelace"); }));
    EXPECT_EQ(globalStatus("user.signingkey"), 1) << "the old key would sign for a keyless profile";

    // Edit changes the title; delete asks first, and only "Delete" deletes.
    controller.editGitUserProfile(profileAt(1), &window);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (title = visibleField("profileTitleField")); }));
    EXPECT_EQ(title->text(), "Navy");
    // The field starts with "Navy"; selecting it makes the typed text replace the old title
    // instead of adding to it.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Navy Yard"));
    QPushButton* update = visibleButton(QStringLiteral("Update"));
    ASSERT_TRUE(update);
    ASSERT_TRUE(update->isEnabled());
    update->click();
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return rows().value(1).startsWith(QStringLiteral("Navy Yard — ")); }));

    // Asks to delete the second profile, checks the question's text and clicks the button labelled
    // with the answer. The closing drain lets the answer take effect, so that a deletion wrongly
    // started by "Cancel" would show in the row count.
    const auto confirmDeletion = [&](const char* answer) {
        controller.deleteGitUserProfile(profileAt(1), &window);
        QMessageBox* alert = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            // The alert of an earlier question may still wait for its deletion.
            for (QMessageBox* box :
                 window.findChildren<QMessageBox*>(QStringLiteral("deleteUserProfileAlert")))
                if (box->isVisible())
                    alert = box;
            return alert != nullptr;
        }));
        EXPECT_EQ(
            alert->informativeText(),
            "The user profile “Navy Yard” will be deleted. This action does not affect the git config.");
        for (QAbstractButton* button : alert->buttons())
            if (button->text() == QLatin1String(answer))
                button->click();
        drainMainQueue();
    };
    // "Cancel" goes first, while the second profile still exists for the "Delete" round to ask
    // about.
    confirmDeletion("Cancel");
    EXPECT_EQ(rows().size(), 2);
    confirmDeletion("Delete");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return rows().size() == 1; }));
    EXPECT_EQ(global("user.name"), "Ada Lovelace") << "deleting changes no configuration";
}

TEST_F(UserProfilesTest, theBackupRestoresWhatItHoldsAndAMalformedOneNothing)
{
    // A count is the number of profiles restored, and nullopt means the restore failed with an
    // error. In the first case the dictionary with a title counts despite its unknown key, and the
    // one without a title is passed over, which gives 1. A string among the dictionaries, or a
    // dictionary in place of the array, gives 0 without an error.
    const struct {
        const char* name;
        QByteArray data;
        std::optional<int> count;
    } cases[] = {
        {"two, one without title",
         "<plist version=\"1.0\"><array>"
         "<dict><key>title</key><string>A</string><key>name</key><string>Ada</string><key>email</key>"
         "<string>a@x</string><key>gpgKey</key><string>ABCD</string><key>extra</key><string>x</string></dict>"
         "<dict><key>name</key><string>B</string><key>email</key><string>b@x</string></dict>"
         "</array></plist>",
         1},
        {"an element not a dictionary",
         "<plist "
         "version=\"1.0\"><array><dict><key>title</key><string>A</string></dict><string>x</string></array></"
         "plist>",
         0},
        {"not an array", "<plist version=\"1.0\"><dict/></plist>", 0},
        {"not a property list", "garbage", std::nullopt},
    };
    for (const auto& testCase : cases) {
        // Names the running case in the message of a failed check inside the loop.
        SCOPED_TRACE(testCase.name);
        QFile file(backupPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(testCase.data);
        // Closing flushes the buffered bytes, so the restore finds the complete data on disk.
        file.close();
        ErrorPtr error;
        const auto restored = VLGitUserProfileManager::sharedManager().restoreBackup(&error);
        EXPECT_EQ(restored, testCase.count);
        // !count asks whether the optional is empty, not whether it is zero: a count of 0 expects
        // no error, nullopt expects one.
        EXPECT_EQ(bool(error), !testCase.count);
    }
    drainMainQueue();
    const auto profiles = VLGitUserProfilesController::allGitUserProfiles();
    // The four cases share one store, so this also shows that the last three added nothing.
    ASSERT_EQ(profiles.size(), 1);
    EXPECT_EQ(profiles.first()->gpgKeyFingerprint(), "ABCD");

    // A rebuilt store restores the backup written after each change; no first profile then.
    ASSERT_FALSE(create({QStringLiteral("B"), QStringLiteral("Bob"), QStringLiteral("b@x"), QString()}));
    // Deleting in the context, not through the controller, leaves the backup as it was: the store
    // holds B, the backup A and B. The restore below adds both without matching them to what is
    // there, which gives A, B, B.
    mainContext().deleteObject(profiles.first());
    ASSERT_TRUE(mainContext().save(nullptr));
    drainMainQueue();
    ASSERT_EQ(VLGitUserProfilesController::allGitUserProfiles().size(), 1);
    // While this flag is set the initializer counts its work as done, so it is cleared to make the
    // next run a first one.
    UserDefaults::standardUserDefaults().removeObject(
        QString::fromLatin1(VLUserDefaultsUserProfilesInitialized));
    VLGitUserProfilesInitializer initializer([] { return true; }, storeDirectory());
    EXPECT_TRUE(initializer.initialize(nullptr));
    drainMainQueue();
    QStringList titles;
    for (const auto& profile : VLGitUserProfilesController::allGitUserProfiles())
        titles.append(profile.get()->title());
    // Sorted because only the set of titles matters here, not the order in which they were
    // restored.
    titles.sort();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("B")}));
}

// With the signing key the identity has: activated later, a keyless profile would remove it.
TEST_F(UserProfilesTest, theFirstStartMakesAProfileOfTheGlobalIdentityOnce)
{
    UserDefaults::standardUserDefaults().removeObject(
        QString::fromLatin1(VLUserDefaultsUserProfilesInitialized));
    // SetUp() initialized the config without a signing key. It is taken down and started again
    // around the write so that the identity includes the key.
    globalConfig.uninitialize();
    setGlobal(QStringLiteral("user.signingkey"), QStringLiteral("0123456789ABCDEF"));
    ASSERT_TRUE(globalConfig.initialize(nullptr));
    drainMainQueue();
    // The callback returns false here and true in the restore test, so this run makes its profile
    // from the identity and not from a backup.
    VLGitUserProfilesInitializer initializer([] { return false; }, storeDirectory());
    EXPECT_TRUE(initializer.initialize(nullptr));
    drainMainQueue();
    auto profiles = VLGitUserProfilesController::allGitUserProfiles();
    ASSERT_EQ(profiles.size(), 1);
    // A profile made this way takes the user name as its title.
    EXPECT_EQ(profiles.first()->title(), "Ada Lovelace");
    EXPECT_EQ(profiles.first()->email(), "ada@example.com");
    EXPECT_EQ(profiles.first()->gpgKeyFingerprint(), "0123456789ABCDEF");

    // The profile is removed but the defaults flag is left alone. An empty list after the second
    // run shows that having no profiles is not enough to make one again.
    mainContext().deleteObject(profiles.first());
    ASSERT_TRUE(mainContext().save(nullptr));
    EXPECT_TRUE(initializer.initialize(nullptr));
    drainMainQueue();
    EXPECT_TRUE(VLGitUserProfilesController::allGitUserProfiles().isEmpty()) << "only once";
}

// The profile keeps the fingerprint when its key goes away, so the link can be found again by
// matching once the same key returns.
TEST_F(UserProfilesTest, aProfilesKeyLinksAgainWhenTheKeyIsListedAgain)
{
    const QString fingerprint = home.makeKey(QStringLiteral("Grace <grace@example.com>"));
    ASSERT_FALSE(create(
        {QStringLiteral("Navy"), QStringLiteral("Grace"), QStringLiteral("grace@example.com"), fingerprint}));
    // Exported before the deletion, because only the same key brings the same fingerprint back; a
    // newly made one would have another.
    const QByteArray exported = home.gpg(
        {QStringLiteral("--passphrase"), QString(), QStringLiteral("--export-secret-keys"), fingerprint});
    // Waits until the key manager has read the keyring again; changes made by running gpg directly
    // show in the model only after this.
    const auto reload = [] {
        bool done = false;
        VLGPGKeyManager::sharedManager().reloadWithCompletionHandler([&](const ErrorPtr&) { done = true; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done; }));
        drainMainQueue();
    };
    // Fetches the keys anew on each call, so the answer reflects the latest reload and not records
    // from before it.
    const auto linkedKey = [&] {
        const auto keys = VLGPGKey::fetchAllGPGKeysSortedByCreationDate(mainContext(), nullptr);
        return VLGPGKey::gpgKeyMatchingSigningKey(
            VLGitUserProfilesController::allGitUserProfiles().first()->gpgKeyFingerprint(), *keys);
    };
    reload();
    EXPECT_TRUE(linkedKey());
    // --yes answers gpg's confirmation. Both halves of the key go, so the next reload has nothing
    // left to match.
    home.gpg({QStringLiteral("--yes"), QStringLiteral("--delete-secret-and-public-key"), fingerprint});
    reload();
    EXPECT_FALSE(linkedKey());
    home.gpg({QStringLiteral("--import")}, exported);
    reload();
    ASSERT_TRUE(linkedKey());
    EXPECT_EQ(linkedKey()->email(), "grace@example.com");
}
