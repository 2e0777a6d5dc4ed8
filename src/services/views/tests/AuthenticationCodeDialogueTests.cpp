#include "VLServicesGitHubAuthenticationCodeViewController.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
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
    for (const char* typed : {"   ", "\t", " \n "}) {
        field->setText(QString::fromLatin1(typed));
        EXPECT_FALSE(dialogue.submitButton()->isEnabled()) << "typed [" << typed << "]";
    }
    field->clear();
    QTest::keyClicks(field, QStringLiteral(" 123456 "));
    EXPECT_TRUE(dialogue.submitButton()->isEnabled());
    EXPECT_EQ(dialogue.authenticationCode(), QStringLiteral("123456"));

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
