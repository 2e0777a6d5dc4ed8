/*
 * Checks the two-factor code dialogue first through its widgets, then as a picture grabbed under
 * Xvfb. The first test fills the field and reads the button, the trimmed code and the message. The
 * on-screen test does its work only under Xvfb, and the Suite test starts it there by name filter,
 * or skips when Xvfb is missing. Widgets are looked up by object name, so renaming one in the view
 * breaks these tests.
 */
#include "Screenshots.h"
#include "VLServicesGitHubAuthenticationCodeViewController.h"
#include "XvfbSession.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <gtest/gtest.h>

TEST(AuthenticationCodeDialogue, okStaysOffForABlankCodeAndTheMessageNamesTheDelivery)
{
    VLServicesGitHubAuthenticationCodeViewController dialogue;
    dialogue.view()->show();
    auto* field = dialogue.view()->findChild<QLineEdit*>(QStringLiteral("authenticationCodeField"));
    ASSERT_TRUE(field);
    EXPECT_EQ(dialogue.view()->findChild<QLabel*>(QStringLiteral("messageTitle"))->text(),
              QStringLiteral("Two-Factor Authentication Code Required"));
    EXPECT_FALSE(dialogue.submitButton()->isEnabled());
    // None of these is empty, so a check for an empty string alone would enable the button and
    // fail here.
    for (const char* typed : {"   ", "\t", " \n "}) {
        field->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(dialogue.submitButton()->isEnabled()) << "typed [" << typed << "]";
    }
    field->clear();
    QTest::keyClicks(field, QStringLiteral(" 123456 "));
    EXPECT_TRUE(dialogue.submitButton()->isEnabled());
    EXPECT_EQ(dialogue.authenticationCode(), QStringLiteral("123456"));

    // Looks the label up on each call, so it reads the text as it stands after the latest
    // setDeliveryType.
    const auto message = [&] {
        return dialogue.view()->findChild<QLabel*>(QStringLiteral("messageText"))->text();
    };
    EXPECT_EQ(message(),
              QStringLiteral("Two-factor authentication is enabled for this account and an authentication "
                             "code is required."));
    dialogue.setDeliveryType(VLServicesTwoFactorDeliveryType::SMS);
    EXPECT_TRUE(message().endsWith(QLatin1String(" You are receiving the authentication by SMS.")))
        << message().toStdString();
    dialogue.setDeliveryType(VLServicesTwoFactorDeliveryType::Application);
    EXPECT_TRUE(message().endsWith(QLatin1String(" You are creating authentication codes by Application.")));
}

TEST(AuthenticationCodeDialogueSuite, isDrawnOnTheXServerOfXvfb)
{
    if (!XvfbSession::isAvailable())
        GTEST_SKIP() << "Xvfb is not installed";
    QByteArray output;
    // The filter does not match this test's own suite name, so the run cannot start itself again.
    EXPECT_TRUE(XvfbSession::runTestsUnderXvfb(QStringLiteral("AuthenticationCodeDialogueOnScreen.*"), &output))
        << output.constData();
}

// The sheet as the X server shows it, a code typed: drawn, not blank. Kept in the build folder
// (and under VELTO_SCREENSHOT_DIR when set) so that it can be looked at.
TEST(AuthenticationCodeDialogueOnScreen, showsItsMessageAndTheTypedCode)
{
    RUN_ONLY_UNDER_XVFB();
    VLServicesGitHubAuthenticationCodeViewController dialogue;
    dialogue.setDeliveryType(VLServicesTwoFactorDeliveryType::Application);
    auto* field = dialogue.view()->findChild<QLineEdit*>(QStringLiteral("authenticationCodeField"));
    QTest::keyClicks(field, QStringLiteral("123456"));
    ASSERT_TRUE(dialogue.submitButton()->isEnabled());
    const QImage shot = XvfbSession::grabWindowOf(dialogue.view());
    // Stops here on a null image, as the width and colour checks below would mean nothing.
    ASSERT_FALSE(shot.isNull()) << "the window was never exposed";
    Screenshots::keep(shot, QStringLiteral("two-factor-code"));
    EXPECT_GE(shot.width(), 300);
    EXPECT_GT(Screenshots::colourCount(shot), 16) << "the sheet's picture is blank";
}
