#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "TemporaryGPGHome.h"
#include "VLErrorController.h"
#include "VLGPGBinary.h"
#include "VLGPGBinaryManager.h"
#include "VLGPGKeyManager.h"
#include "VLGitGPGConfig.h"
#include "VLGitGlobalConfigInitializer.h"
#include "VLGitGlobalConfigManager.h"
#include "VLGitIdentityDialog.h"
#include "VLGitUser.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

class IdentityDialogTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        setGlobal(QStringLiteral("user.name"), QStringLiteral("Ada Lovelace"));
        setGlobal(QStringLiteral("user.email"), QStringLiteral("ada@example.com"));
        ASSERT_TRUE(globalConfig.initialize(nullptr));
        VLGPGBinaryManager::sharedManager().setDefaultGPGBinary(VLGPGBinary::binaryWithPath(home.gpgPath()));
        VLGPGKeyManager::sharedManager().setKeyAlgorithm(QStringLiteral("ed25519"));
    }
    void TearDown() override
    {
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
        return QString::fromUtf8(
            folders.git({QStringLiteral("config"), QStringLiteral("--global"), QString::fromLatin1(key)})
                .trimmed());
    }
    static QStringList itemTexts(const QComboBox& popUp)
    {
        QStringList texts;
        for (int index = 0; index < popUp.count(); ++index)
            texts.append(popUp.itemText(index));
        return texts;
    }
    template <class T> static T* findVisible(const char* name)
    {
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

TEST_F(IdentityDialogTest, createsAKeyFromThePopUpAndMakesItTheSigningKey)
{
    VLGitIdentityDialog dialog;
    dialog.show();
    QComboBox* popUp = dialog.keyPopUp();
    EXPECT_EQ(dialog.findChild<QLineEdit*>(QStringLiteral("nameField"))->text(), "Ada Lovelace");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return itemTexts(*popUp).size() == 3; }));
    EXPECT_EQ(popUp->currentText(), "No GPG Key");
    EXPECT_EQ(itemTexts(*popUp).last(), "Create GPG Key…");

    popUp->activated(popUp->count() - 1);
    QLineEdit* password = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (password = findVisible<QLineEdit>("passwordField")); }));
    QLineEdit* repeated = findVisible<QLineEdit>("repeatedPasswordField");
    QWidget* sheet = password->window();
    QPushButton* create = nullptr;
    for (QPushButton* button : sheet->findChildren<QPushButton*>())
        if (button->text() == QLatin1String("Create Key"))
            create = button;
    ASSERT_TRUE(create);
    QTest::keyClicks(password, QStringLiteral("secret"));
    EXPECT_FALSE(create->isEnabled());
    QTest::keyClicks(repeated, QStringLiteral("secreT"));
    EXPECT_FALSE(create->isEnabled());
    bool saysMismatch = false;
    for (QLabel* label : sheet->findChildren<QLabel*>())
        saysMismatch |= label->text().contains(QLatin1String("Passwords do not match."));
    EXPECT_TRUE(saysMismatch);
    QTest::keyClick(repeated, Qt::Key_Backspace);
    QTest::keyClicks(repeated, QStringLiteral("t"));
    ASSERT_TRUE(create->isEnabled());
    create->click();

    ASSERT_TRUE(pumpMainQueueUntil(
        [&] { return popUp->currentText().startsWith(QLatin1String("Ada Lovelace <ada@example.com> (")); },
        30000))
        << dialog.errorText().toStdString();
    const QByteArray listing = home.gpg({QStringLiteral("-K"), QStringLiteral("--with-colons")});
    const QString fingerprint = popUp->currentData().toString();
    EXPECT_TRUE(listing.contains(fingerprint.toLatin1()));
    EXPECT_EQ(global("user.signingkey"), fingerprint);
    EXPECT_EQ(global("user.name"), "Ada Lovelace");
    EXPECT_TRUE(dialog.errorText().isEmpty()) << dialog.errorText().toStdString();
    EXPECT_TRUE(popUp->currentText().endsWith(fingerprint.right(16) + QLatin1Char(')')));

    // "No GPG Key" removes the signing key again; the switch writes commit.gpgsign.
    popUp->activated(0);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return VLGitUser::globalUser()->gpgKeyFingerprint().isEmpty(); }));
    EXPECT_EQ(folders.gitStatus(
                  {QStringLiteral("config"), QStringLiteral("--global"), QStringLiteral("user.signingkey")}),
              1);
    dialog.findChild<QCheckBox*>(QStringLiteral("signingSwitch"))->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return VLGitGPGConfig::globalConfig()->isSigningEnabled(); }));
    EXPECT_EQ(global("commit.gpgsign"), "true");
}

TEST_F(IdentityDialogTest, aKeyThatAlreadyExistsIsSaidAndChangesNothing)
{
    home.makeKey(QStringLiteral("Ada Lovelace <ada@example.com>"));
    VLGitIdentityDialog dialog;
    dialog.show();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return dialog.keyPopUp()->count() == 4; }));
    dialog.keyPopUp()->activated(dialog.keyPopUp()->count() - 1);
    QLineEdit* password = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] { return (password = findVisible<QLineEdit>("passwordField")); }));
    QTest::keyClicks(password, QStringLiteral("pw"));
    QTest::keyClicks(findVisible<QLineEdit>("repeatedPasswordField"), QStringLiteral("pw"));
    QTest::keyClick(findVisible<QLineEdit>("repeatedPasswordField"), Qt::Key_Return);
    QString shown;
    ASSERT_TRUE(
        pumpMainQueueUntil([&] { return !VLErrorController::sharedController().alerts().isEmpty(); }, 30000));
    QMessageBox* alert = VLErrorController::sharedController().alerts().first();
    EXPECT_EQ(alert->text() + QLatin1Char('|') + alert->informativeText(),
              "Can't Create GPG Key|A key for this user identity already exists.");
    alert->reject();
    drainMainQueue();
    EXPECT_EQ(folders.gitStatus(
                  {QStringLiteral("config"), QStringLiteral("--global"), QStringLiteral("user.signingkey")}),
              1);
}
