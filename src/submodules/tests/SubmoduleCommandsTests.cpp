/*
 * Runs adding, initialising and updating submodules, and the check of a chosen destination,
 * against repositories that git itself makes. The commands go through the fixture's add() and its
 * manager. The asynchronous ones are waited for until their completion handler has run. The
 * records follow the disk only after a reload(), so a status is read after one. Tests that work on
 * a clone replace the fixture's record and manager, because reload() and submodule() use those two
 * members.
 */
#include "GitSSHKeyWithPassphrase.h"
#include "ShippedHelpers.h"
#include "SubmodulesFixture.h"
#include "TemporarySSHServer.h"
#include "VLAppErrors.h"
#include "VLAskpassPromptServer.h"
#include "VLGitAddSubmoduleOperation.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "VLGitSubmoduleInfo.h"
#include "VLGitUpdateSubmoduleOperation.h"
#include "VLSubmoduleDestinationInputValidator.h"

#include <QDir>
#include <QFile>
#include <mutex>
#include <optional>

namespace {

using SubmoduleCommands = SubmodulesFixture;

// Gives 0 for no error and also for an error of another domain, so an equal number from elsewhere
// cannot pass for a git code.
int gitCode(const ErrorPtr& error)
{
    return error && error->domain() == QLatin1String(VLGitErrorDomain) ? error->code() : 0;
}

} // namespace

TEST_F(SubmoduleCommands, addIntoAnEmptyFolderClonesItAndAnnouncesTheWorkingTree)
{
    // The destination exists already but is empty, which must not count as being in the way.
    QDir().mkpath(folders.path("repo/lib"));
    // The fixture's SetUp asks only for the submodules notification, so these two must be asked
    // for before the command posts them.
    notifications.record(VLGitRepositoryDidChangeWorkingTreeNotification);
    notifications.record(VLGitRepositoryDidChangeNotification);
    ASSERT_FALSE(add("lib"));
    // This file comes with the library's second commit, so it shows that the newest commit was
    // checked out and not just that a folder was made.
    EXPECT_TRUE(QFile::exists(folders.path("repo/lib/second.txt")));
    QStringList names;
    for (const auto& posted : notifications.all())
        names.append(posted.name);
    // The working tree first, so that views re-read it before they hear of the repository's change.
    ASSERT_GE(names.size(), 2);
    // Only the first two names are compared, since further notifications may follow them. The size
    // assertion above keeps a shorter list from getting here.
    EXPECT_EQ(names.mid(0, 2), (QStringList{VLGitRepositoryDidChangeWorkingTreeNotification,
                                            VLGitRepositoryDidChangeNotification}));
    // git ends its output with a newline, hence the trimming before the comparison.
    EXPECT_EQ(folders.git({"config", "-f", ".gitmodules", "submodule.lib.url"}, "repo").trimmed(),
              libraryURL);
}

TEST_F(SubmoduleCommands, addIntoAFolderWithContentsLeavesThemAndFails)
{
    folders.writeFile("repo/lib/mine.txt", "mine\n");
    EXPECT_TRUE(add("lib"));
    // Read back from the disk, because a failed add could still have emptied or replaced the
    // folder.
    QFile file(folders.path("repo/lib/mine.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "mine\n");
}

TEST_F(SubmoduleCommands, aLeftoverGitDirectoryIsReportedByNameAndForceReusesIt)
{
    ASSERT_FALSE(add("lib"));
    folders.git({"commit", "-q", "-m", "Add lib"}, "repo");
    // Removes the folder and its section in .gitmodules but leaves .git/modules/lib behind, which
    // is what the next add runs into. The commit before it is needed, as git refuses to remove an
    // entry that is only staged unless forced.
    folders.git({"rm", "-q", "lib"}, "repo");
    folders.git({"commit", "-q", "-m", "Remove lib"}, "repo");

    const ErrorPtr error = add("lib");
    EXPECT_EQ(gitCode(error), int(VLGitErrorCode::VLGitAddSubmoduleGitDirectoryExistsError));
    EXPECT_EQ(VLGitErrors::gitSubmoduleName(*error), "lib");
    EXPECT_FALSE(add("lib", VLGitAddSubmoduleOptionForce));
    ASSERT_TRUE(reload());
    EXPECT_EQ(submodule("lib")->status(), VLGitSubmoduleStatus::Clean);
}

TEST_F(SubmoduleCommands, initThenUpdateChecksOutAClonedSuperprojectsSubmoduleWithProgress)
{
    ASSERT_FALSE(add("lib"));
    folders.git({"commit", "-q", "-m", "Add lib"}, "repo");
    // A plain clone leaves the submodule's folder empty and writes no URL for it into .git/config,
    // hence Uninitialized and not registered below.
    folders.git({"clone", "-q", folders.path("repo"), folders.path("copy")});
    // From here on reload() and submodule() look at the copy. The manager is made anew as well,
    // since the old one belongs to the first record.
    record = makeRecord("copy");
    manager = VLGitSubmoduleManager::managerWithRepository(record);
    ASSERT_TRUE(reload());
    ASSERT_EQ(submodule("lib")->status(), VLGitSubmoduleStatus::Uninitialized);
    ASSERT_FALSE(submodule("lib")->isRegistered());

    ErrorPtr error;
    // The handler takes its own copy of finished, because the parameter is gone once this lambda
    // returns, while the handler may run later. The error can be captured by reference, as wait()
    // holds this scope until finished was called.
    wait([&](auto finished) {
        manager->initSubmodule(*submodule("lib"), [&, finished](const ErrorPtr& e) {
            error = e;
            finished();
        });
    });
    ASSERT_FALSE(error);
    // The init changes git's configuration, and the record learns of it only through this reload.
    ASSERT_TRUE(reload());
    EXPECT_TRUE(submodule("lib")->isRegistered());

    std::mutex mutex;
    QStringList progressLines;
    wait([&](auto finished) {
        // No options are needed here: the init above has registered the submodule, so the update
        // does not have to do it.
        manager->updateSubmodule(
            VLGitSubmoduleInfo::submoduleInfoWithSubmodule(*submodule("lib")), nullptr, 0,
            [&](double, const QString& output) {
                // The lock lets the progress callback append from whichever thread it runs on.
                std::lock_guard lock(mutex);
                progressLines.append(output);
            },
            [&, finished](const ErrorPtr& e) {
                error = e;
                finished();
            });
    });
    // The message after << is evaluated only when the assertion fails, so a null error is not
    // dereferenced on success.
    ASSERT_FALSE(error) << error->debugDescription().toStdString();
    EXPECT_FALSE(progressLines.isEmpty());
    ASSERT_TRUE(reload());
    EXPECT_EQ(submodule("lib")->status(), VLGitSubmoduleStatus::Clean);
}

// A submodule not cloned yet has no origin of its own to take a connection from: its update still
// lets ssh ask the user for the key's passphrase, over a real sshd. Cancelling that question ends the
// update as cancelled, with nothing to show, not as a refused key.
TEST_F(SubmoduleCommands, updatingASubmoduleNotClonedYetOverSSHAsksForTheKeysPassphrase)
{
    ShippedHelpers::linkBesideExecutable(QStringLiteral(VELTO_HELPERS_FOLDER));
    TemporarySSHServer server;
    ASSERT_TRUE(server.start()) << server.error().toStdString();
    // The phrase must be the same one that the answered case gives below, or the key would not
    // open.
    const GitSSHKeyWithPassphrase key(server, QStringLiteral("s3cret phrase"));
    ASSERT_TRUE(key.isReady()) << key.error().toStdString();
    ASSERT_FALSE(add("lib"));
    folders.git(
        {"config", "-f", ".gitmodules", "submodule.lib.url", server.urlForPath(folders.path("library.git"))},
        "repo");
    folders.git({"commit", "-q", "-am", "Library over ssh"}, "repo");
    VLAskpassPromptServer::sharedServer().start();

    const struct {
        const char* copy;
        std::optional<QString> passphrase;
    } cases[] = {{"cancelled", std::nullopt}, {"answered", QStringLiteral("s3cret phrase")}};
    // Each case gets a clone of its own, named after it, so the submodule is not cloned yet in
    // either of them.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.copy);
        folders.git({"clone", "-q", folders.path("repo"), folders.path(c.copy)});
        // Copies the ssh URL from .gitmodules into the clone's .git/config, so the update below
        // can do without the init option.
        folders.git({"submodule", "-q", "init"}, c.copy);
        record = makeRecord(c.copy);
        manager = VLGitSubmoduleManager::managerWithRepository(record);
        ASSERT_TRUE(reload());
        QStringList passphrasePrompts;
        VLAskpassPromptServer::sharedServer().setPromptHandler(
            [&](const VLAskpassPromptServer::Question& question, VLAskpassPromptServer::Reply reply) {
                // Other questions, such as ssh's own about an unknown host key, are answered with
                // yes and not counted.
                if (!question.prompt.contains(QLatin1String("passphrase"))) {
                    reply(VLAskpassPromptServer::Answer(QStringLiteral("yes")));
                    return;
                }
                passphrasePrompts.append(question.prompt);
                // An empty optional is how the user's cancelling is passed on.
                reply(c.passphrase ? std::optional(VLAskpassPromptServer::Answer(*c.passphrase))
                                   : std::nullopt);
            });
        ErrorPtr error;
        wait([&](auto finished) {
            manager->updateSubmodule(VLGitSubmoduleInfo::submoduleInfoWithSubmodule(*submodule("lib")),
                                     nullptr, 0, {}, [&, finished](const ErrorPtr& e) {
                                         error = e;
                                         finished();
                                     });
        });
        // The handler refers to locals of this round, so it must be taken out before they go.
        VLAskpassPromptServer::sharedServer().setPromptHandler({});
        // One question in both cases: a cancelled one must not be asked again, and a right answer
        // must do for the whole update.
        EXPECT_EQ(passphrasePrompts.size(), 1) << passphrasePrompts.join('\n').toStdString();
        if (c.passphrase) {
            EXPECT_FALSE(error) << error->debugDescription().toStdString();
        } else {
            ASSERT_TRUE(error);
            EXPECT_TRUE(error->is(VLAppErrors::appCancellationError()->domain(),
                                  VLAppErrors::appCancellationError()->code()))
                << error->debugDescription().toStdString();
        }
        // The file is there exactly when the passphrase was given: absent in "cancelled", present
        // in "answered".
        EXPECT_EQ(QFile::exists(folders.path(QStringLiteral("%1/lib/second.txt").arg(c.copy))),
                  c.passphrase.has_value());
    }
}

TEST_F(SubmoduleCommands, updateBringsAMovedSubmoduleBackToItsRecordedCommit)
{
    ASSERT_FALSE(add("lib"));
    // Goes back to the library's first commit while the superproject still records the second,
    // which makes the status Updated.
    folders.git({"checkout", "-q", "--detach", "HEAD~1"}, "repo/lib");
    ASSERT_TRUE(reload());
    ASSERT_EQ(submodule("lib")->status(), VLGitSubmoduleStatus::Updated);

    ErrorPtr error;
    // This overload reports through its return value and the error pointer, so there is no handler
    // to wait for.
    EXPECT_TRUE(manager->updateSubmodule(
        VLGitSubmoduleInfo::submoduleInfoWithSubmodule(*submodule("lib")), nullptr,
        VLGitUpdateSubmoduleOptionInit | VLGitUpdateSubmoduleOptionRecursive, &error));
    ASSERT_TRUE(reload());
    EXPECT_EQ(submodule("lib")->status(), VLGitSubmoduleStatus::Clean);
}

TEST_F(SubmoduleCommands, aChosenDestinationIsAnEmptyFolderStrictlyInsideTheWorkingFolder)
{
    QDir().mkpath(folders.path("repo/vendor/empty"));
    QDir().mkpath(folders.path("outside"));
    folders.writeFile("repo/vendor/full/file.txt", "x\n");
    // The link itself lies in the working folder but leads out of it. Its refusal below shows that
    // the target counts, not the path as written.
    QFile::link(folders.path("outside"), folders.path("repo/vendor/link"));
    QDir().mkpath(folders.path("repo/.git/emptied"));
    // Pairs of a path and the expected reason, where an empty reason means accepted. "outside" and
    // "repo/.git/emptied" are empty folders, so only their place can be the cause of the refusal.
    const QList<std::pair<QString, QString>> cases{
        {"repo/vendor/empty", ""},
        {"repo/vendor/missing", "Destination must be empty directory"},
        {"repo/vendor/full/file.txt", "Destination must be empty directory"},
        {"repo/vendor/full", "Destination directory must be empty"},
        {"outside", "Destination directory must be a subdirectory of the parent repository"},
        {"repo/vendor/link", "Destination directory must be a subdirectory of the parent repository"},
        {"repo/.git/emptied", "Destination directory must be a subdirectory of the parent repository"},
    };
    // One validator serves all cases, so an earlier destination must not influence the verdict on
    // the next.
    VLSubmoduleDestinationInputValidator validator(record->fileURL());
    for (const auto& [path, refusal] : cases) {
        validator.setDestinationURL(QUrl::fromLocalFile(folders.path(path)));
        ErrorPtr error;
        EXPECT_EQ(validator.validate(&error), refusal.isEmpty()) << path.toStdString();
        // An accepted path leaves the error null, and the null string then compares equal to the
        // empty reason.
        EXPECT_EQ(error ? error->localizedFailureReason() : QString(), refusal) << path.toStdString();
    }
    // A URL that names no local file is refused with a reason of its own.
    validator.setDestinationURL(QUrl("https://example.org/lib"));
    ErrorPtr error;
    EXPECT_FALSE(validator.validate(&error));
    EXPECT_EQ(error->localizedFailureReason(), "Invalid destination");
}
