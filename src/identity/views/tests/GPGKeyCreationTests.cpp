/*
 * Tests the creation of a signing key from the sheet to the result, with a real gpg in a temporary
 * home and git's global configuration. Each test opens the sheet through VLGPGController, finds
 * its fields by object name, types into them and pumps the main queue until the outcome shows. One
 * follows a new key into the key ring, the configuration and the global user; the other has a key
 * for the identity beforehand and expects an alert and an unchanged configuration.
 */
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "TemporaryGPGHome.h"
#include "VLErrorController.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGController.h"
#include "VLGPGKeyManager.h"
#include "VLGitGlobalConfigInitializer.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitUser.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

class GPGKeyCreationTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        // Name and e-mail are written before the global configuration is initialised, so they are
        // in place from its start.
        setGlobal(QStringLiteral("user.name"), QStringLiteral("Ada Lovelace"));
        setGlobal(QStringLiteral("user.email"), QStringLiteral("ada@example.com"));
        ASSERT_TRUE(globalConfig.initialize(nullptr));
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath(home.gpgPath()));
        // An ed25519 key is made far quicker than a large RSA one, which keeps the test short.
        VLGPGKeyManager::sharedManager().setKeyAlgorithm(QStringLiteral("ed25519"));
    }
    void TearDown() override
    {
        // Queued work runs first, while the gpg home and the configuration still exist. The binary
        // is then unset because the manager is shared and would carry this path into the next
        // test.
        drainMainQueue();
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(nullptr);
        globalConfig.uninitialize();
        ModelFixture::TearDown();
    }
    void setGlobal(const QString& key, const QString& value) const
    {
        folders.git({QStringLiteral("config"), QStringLiteral("--global"), key, value});
    }
    QString global(const char* key) const
    {
        // git ends the value with a line break, which would spoil the comparisons.
        return QString::fromUtf8(
            folders.git({QStringLiteral("config"), QStringLiteral("--global"), QString::fromLatin1(key)})
                .trimmed());
    }
    template <class T> static T* findVisible(const char* name)
    {
        // The sheet is a window of its own, so the search starts from the top-level widgets. Null
        // means it isn't up yet, which lets the tests poll with this function.
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible())
                if (auto* found = top->findChild<T*>(QString::fromLatin1(name)))
                    return found;
        return nullptr;
    }

    TemporaryGPGHome home;
    VLGitGlobalConfigInitializer globalConfig;
};

} // namespace

TEST_F(GPGKeyCreationTest, theSheetAsksForThePasswordTwiceAndTheNewKeyBecomesTheSigningKey)
{
    QWidget window;
    window.show();
    bool done = false;
    QString created;
    ErrorPtr failure;
    VLGPGController::sharedController().createGlobalGPGKeyWithUsername(
        QStringLiteral("Ada Lovelace"), QStringLiteral("ada@example.com"), &window,
        [&](const QString& fingerprint, const ErrorPtr& error) {
            created = fingerprint;
            failure = error;
            done = true;
        });
    QLineEdit* password = nullptr;
    // The assignment inside the condition is intended: the field is kept as soon as it is found,
    // and null keeps the pump going.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (password = findVisible<QLineEdit>("passwordField")); }));
    QLineEdit* repeated = findVisible<QLineEdit>("repeatedPasswordField");
    QWidget* sheet = password->window();
    QPushButton* create = nullptr;
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Create Key"))
            create = button;
    ASSERT_TRUE(create);
    QTest::keyClicks(password, QStringLiteral("secret"));
    // One field filled is not enough.
    EXPECT_FALSE(create->isEnabled());
    // Differs from the first entry only in the case of its last letter, so the check must be
    // exact.
    QTest::keyClicks(repeated, QStringLiteral("secreT"));
    EXPECT_FALSE(create->isEnabled());
    bool saysMismatch = false;
    for (QLabel* label : sheet->findChildren<QLabel*>())
        saysMismatch |= label->text().contains(QLatin1String("Passwords do not match."));
    EXPECT_TRUE(saysMismatch);
    // Takes away the wrong “T”; the “t” that follows makes both entries “secret” and the button
    // comes on.
    QTest::keyClick(repeated, Qt::Key_Backspace);
    QTest::keyClicks(repeated, QStringLiteral("t"));
    ASSERT_TRUE(create->isEnabled());
    create->click();

    // gpg generates a key during this wait, so it is given a limit of its own.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return done; }, 30000));
    ASSERT_FALSE(failure) << failure->localizedDescription().toStdString();
    // -K lists secret keys, so finding the fingerprint shows that the private part is there too.
    const QByteArray listing = home.gpg({QStringLiteral("-K"), QStringLiteral("--with-colons")});
    EXPECT_TRUE(listing.contains(created.toLatin1()));
    EXPECT_EQ(global("user.signingkey"), created);
    EXPECT_EQ(global("user.name"), "Ada Lovelace");
    // The configuration already names the key at this point, but the global user in memory may
    // follow later, so it is waited for.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return VLGitUser::globalUser()->gpgKeyFingerprint() == created; }));
}

TEST_F(GPGKeyCreationTest, aKeyThatAlreadyExistsIsSaidAndChangesNothing)
{
    home.makeKey(QStringLiteral("Ada Lovelace <ada@example.com>"));
    // git config exits with a status other than 0 for a key that isn't set. Asking for the status
    // first turns that case into an empty string, so “unset before and after” compares as equal.
    const auto signingKey = [&] {
        return folders.gitStatus({QStringLiteral("config"), QStringLiteral("--global"),
                                  QStringLiteral("user.signingkey")}) == 0
                   ? global("user.signingkey")
                   : QString();
    };
    // Read after the existing key was made, so that only what the sheet does can cause a
    // difference.
    const QString before = signingKey();
    QWidget window;
    window.show();
    // No completion handler is passed; the test learns of the failure from the error controller's
    // alerts.
    VLGPGController::sharedController().createGlobalGPGKeyWithUsername(
        QStringLiteral("Ada Lovelace"), QStringLiteral("ada@example.com"), &window);
    QLineEdit* password = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (password = findVisible<QLineEdit>("passwordField")); }));
    QTest::keyClicks(password, QStringLiteral("pw"));
    QTest::keyClicks(findVisible<QLineEdit>("repeatedPasswordField"), QStringLiteral("pw"));
    // Submits with Return in the second field, where the other test clicks the button.
    QTest::keyClick(findVisible<QLineEdit>("repeatedPasswordField"), Qt::Key_Return);
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !VLErrorController::sharedController().alerts().isEmpty(); }, 30000));
    QMessageBox* alert = VLErrorController::sharedController().alerts().first();
    EXPECT_EQ(alert->text() + QLatin1Char('|') + alert->informativeText(),
              "Can't Create GPG Key|A key for this user identity already exists.");
    // Closes the alert and lets the remaining work run before the configuration is read again, so
    // that a late write would be noticed.
    alert->reject();
    drainMainQueue();
    EXPECT_EQ(signingKey(), before);
}
