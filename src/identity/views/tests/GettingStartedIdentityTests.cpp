#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLGettingStartedGitViewController.h"
#include "VLGettingStartedWindowController.h"
#include "VLIdentityInitializer.h"

#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Getting started's Git page over the user's real global settings, read and written by git as the
// identity area installs it.
class GettingStartedIdentityTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        static const bool installed = [] {
            VLIdentityInitializer::install();
            return true;
        }();
        (void)installed;
    }
    void TearDown() override
    {
        window.reset();
        drainMainQueue();
        ModelFixture::TearDown();
    }
    static QString globalConfigPath() { return QFile::decodeName(qgetenv("GIT_CONFIG_GLOBAL")); }
    static QByteArray globalConfig()
    {
        QFile file(globalConfigPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::shared_ptr<VLGettingStartedWindowController> window;
};

// A file git cannot parse is said on the page with git's line and file; what is typed then is not
// written into it, and the page says why.
TEST_F(GettingStartedIdentityTest, aGlobalConfigurationGitCannotReadIsSaidAndLeftAsItIs)
{
    const QByteArray broken = "[user]\n\tname = Ada Lovelace\n[core\n\teditor = vi\n";
    {
        QFile file(globalConfigPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(broken);
    }
    window = std::make_shared<VLGettingStartedWindowController>();
    window->showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window->window()));
    auto* git = static_cast<VLGettingStartedGitViewController*>(window->pageForStep(0));
    const QString said =
        QStringLiteral("Your Git settings could not be read: Git said: bad config line 3 in file %1")
            .arg(globalConfigPath());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return git->writeErrorLabel()->isVisible(); }));
    EXPECT_TRUE(git->writeErrorLabel()->text().startsWith(said))
        << git->writeErrorLabel()->text().toStdString();

    QTest::keyClicks(git->usernameField(), QStringLiteral("Grace Hopper"));
    QTest::keyClicks(git->emailField(), QStringLiteral("grace@example.com"));
    QTest::mouseClick(window->nextButton(), Qt::LeftButton);
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return git->writeErrorLabel()->text().startsWith(
            "Your name and e-mail address could not be saved: Git said: bad config line 3 in file");
    })) << git->writeErrorLabel()->text().toStdString();
    EXPECT_EQ(globalConfig(), broken);
}

} // namespace
