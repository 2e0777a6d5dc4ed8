/*
 * Runs three settings actions, each once in a sound repository and once in a vanished one, and
 * checks that they end later through the main queue. Each table row makes its action and reads
 * back what was written, from git's configuration or the description file. Success or failure, the
 * action must ask for a reload of the repository info.
 */
#include "ActionsTestSupport.h"
#include "MainQueuePump.h"
#include "VLGitSetGPGSigningEnabledAction.h"
#include "VLGitSetRepositoryDescriptionAction.h"
#include "VLGitSetRepositoryUserAction.h"

#include <QDir>
#include <QFile>
#include <functional>

// The settings actions run their command asynchronously: main returns at once (a synchronous command
// would serve user input inside main while it waits), and the action ends from the manager's answer.
TEST_F(ActionsFixture, settingsActionsEndFromTheirCommandAndAskForARepositoryInfoReloadEitherWay)
{
    struct Case {
        const char* name;
        std::function<std::shared_ptr<VLGitAction>(const std::shared_ptr<VLGitRepository>&)> make;
        std::function<QString(const QString& folder)> written;
        QString expected;
    };
    const auto config = [this](const char* key) {
        // The returned closure copies the key pointer, which stays valid because the callers pass
        // string literals.
        return [this, key](const QString& folder) {
            return QString::fromUtf8(
                       folders.git({QStringLiteral("config"), QString::fromLatin1(key)}, folder))
                .trimmed();
        };
    };
    const Case cases[] = {
        {"user",
         [](const std::shared_ptr<VLGitRepository>& record) {
             auto action = std::make_shared<VLGitSetRepositoryUserAction>(record);
             action->setUserName(QStringLiteral("Ada Example"));
             return action;
         },
         config("user.name"), QStringLiteral("Ada Example")},
        {"signing",
         [](const std::shared_ptr<VLGitRepository>& record) {
             auto action = std::make_shared<VLGitSetGPGSigningEnabledAction>(record);
             action->setGPGSigningEnabled(true);
             return action;
         },
         config("commit.gpgsign"), QStringLiteral("true")},
        {"description",
         [](const std::shared_ptr<VLGitRepository>& record) {
             auto action = std::make_shared<VLGitSetRepositoryDescriptionAction>(record);
             action->setRepositoryDescription(QStringLiteral("Tools for the lab"));
             return action;
         },
         [this](const QString& folder) {
             QFile file(folders.path(folder + QStringLiteral("/.git/description")));
             // A file that cannot be opened reads as an empty string, which differs from the
             // expected text and so fails the comparison.
             return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
         },
         QStringLiteral("Tools for the lab")},
    };
    for (const Case& c : cases) {
        for (const bool vanished : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (vanished ? " in a vanished repository" : ""));
            // Each run gets its own folder, such as "user-0" and "user-1", so a removed repository
            // does not disturb another run.
            const QString folder = QStringLiteral("%1-%2").arg(QLatin1String(c.name)).arg(vanished);
            const QString path = folders.makeRepository(folder);
            const auto action = c.make(makeRecord(folder));
            // Removed after the record and the action were made, so the failure comes from
            // performing the action and not from its setup.
            if (vanished)
                QDir(path).removeRecursively();
            bool ended = false;
            ErrorPtr error;
            action->performActionWithCompletionHandler([&](const ErrorPtr& actionError) {
                ended = true;
                error = actionError;
            });
            // Checked for the sound repository alone; in a vanished one the action may fail
            // without waiting for a command.
            if (!vanished) {
                EXPECT_FALSE(ended) << "the action waited for its command inside main";
            }
            ASSERT_TRUE(pumpMainQueueUntil([&] { return ended; }));
            // An error is expected exactly when the folder was removed.
            EXPECT_EQ(bool(error), vanished);
            EXPECT_TRUE(action->needsReloadRepositoryInfo());
            if (!vanished) {
                EXPECT_EQ(c.written(folder), c.expected);
            }
        }
    }
}
