#include "ActionsTestSupport.h"
#include "VLGitSetGPGSigningEnabledAction.h"
#include "VLGitSetRepositoryUserAction.h"

#include <QDir>
#include <functional>

TEST_F(ActionsFixture, identityActionsAskForARepositoryInfoReloadWhetherTheyWriteOrFail)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<VLGitAction>(const std::shared_ptr<VLGitRepository>&)> make;
        QString key;
        QString written;
    };
    const Case cases[] = {
        {"user",
         [](const std::shared_ptr<VLGitRepository>& record) {
             auto action = std::make_shared<VLGitSetRepositoryUserAction>(record);
             action->setUserName(QStringLiteral("Ada Example"));
             return action;
         },
         QStringLiteral("user.name"), QStringLiteral("Ada Example")},
        {"signing",
         [](const std::shared_ptr<VLGitRepository>& record) {
             auto action = std::make_shared<VLGitSetGPGSigningEnabledAction>(record);
             action->setGPGSigningEnabled(true);
             return action;
         },
         QStringLiteral("commit.gpgsign"), QStringLiteral("true")},
    };
    for (const Case& c : cases) {
        for (const bool vanished : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (vanished ? " in a vanished repository" : ""));
            const QString folder = QStringLiteral("%1-%2").arg(QLatin1String(c.name)).arg(vanished);
            const QString path = temporary.makeRepository(folder);
            const auto action = c.make(makeRecord(path));
            if (vanished)
                QDir(path).removeRecursively();
            ErrorPtr error;
            EXPECT_EQ(action->performAction(&error), !vanished);
            EXPECT_EQ(bool(error), vanished);
            EXPECT_TRUE(action->needsReloadRepositoryInfo());
            if (!vanished) {
                EXPECT_EQ(temporary.git({QStringLiteral("config"), c.key}, folder).trimmed(), c.written);
            }
        }
    }
}
