#include "ErrorDescription.h"
#include "GitRunner.h"
#include "HeldHook.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "RepositoryFingerprint.h"
#include "RepositoryState.h"
#include "VLGitApplyStashOperation.h"
#include "VLGitErrors.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "VLGitSaveStashOperation.h"
#include "VLGitStash.h"
#include "VLGitStashManager.h"
#include "ZODivError.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QUrl>
#include <atomic>
#include <csignal>
#include <functional>

namespace {

class Stashes : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        notifications.record(VLGitRepositoryDidUpdateStashesNotification);
        folders.makeRepository();
        folders.writeFile("repo/a.txt", "a\n");
        folders.writeFile("repo/b.txt", "b\n");
        folders.commitAll("repo", "two files");
        record = makeRecord("repo");
        manager = VLGitStashManager::managerWithRepository(record);
    }

    // Runs one asynchronous command and waits for its handler and what it posted.
    template <class Start> void wait(Start start)
    {
        std::atomic<bool> done = false;
        start([&] { done = true; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
        drainMainQueue();
    }

    std::optional<VLUpdateChangeset> reload()
    {
        notifications.clear();
        wait([&](auto finished) {
            manager->reloadWithCompletionHandler([finished](const ErrorPtr& error) {
                EXPECT_FALSE(error);
                finished();
            });
        });
        const auto posted = notifications.named(VLGitRepositoryDidUpdateStashesNotification);
        return posted.isEmpty() ? std::nullopt : posted.last().changeset;
    }

    std::optional<VLGitStashInfo> save(const QString& message, unsigned options = 0,
                                       const QList<QByteArray>& paths = {}, ErrorPtr* error = nullptr)
    {
        std::optional<VLGitStashInfo> created;
        wait([&](auto finished) {
            manager->saveStashWithMessage(message, options, paths,
                                          [&, finished](const std::optional<VLGitStashInfo>& info, const ErrorPtr& e) {
                                              created = info;
                                              if (error)
                                                  *error = e;
                                              finished();
                                          });
        });
        return created;
    }

    ErrorPtr apply(const VLGitStashInfo& info, unsigned options)
    {
        ErrorPtr error;
        wait([&](auto finished) {
            manager->applyStash(info, options, [&, finished](const ErrorPtr& e) {
                error = e;
                finished();
            });
        });
        return error;
    }

    QList<VLGitStashInfo> drop(const QList<VLGitStashInfo>& infos, ErrorPtr* error = nullptr)
    {
        QList<VLGitStashInfo> deleted;
        wait([&](auto finished) {
            manager->deleteStashes(infos, [&, finished](const QList<VLGitStashInfo>& d, const ErrorPtr& e) {
                deleted = d;
                if (error)
                    *error = e;
                finished();
            });
        });
        return deleted;
    }

    ErrorPtr restore(const QList<VLGitStashInfo>& infos)
    {
        ErrorPtr error;
        wait([&](auto finished) {
            manager->restoreStashes(infos, [&, finished](const QList<VLGitStashInfo>&, const ErrorPtr& e) {
                error = e;
                finished();
            });
        });
        return error;
    }

    // The stash list as git tells it: "<hash> <subject>", newest first.
    QStringList gitStashList() const
    {
        const QString list = QString::fromUtf8(folders.git({"stash", "list", "--format=%H %gs"}, "repo"));
        return list.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    QString status() const { return QString::fromUtf8(folders.git({"status", "--porcelain"}, "repo")); }

    static QStringList commitHashes(const QList<VLGitStashInfo>& infos)
    {
        QStringList hashes;
        for (const VLGitStashInfo& info : infos)
            hashes.append(info.commitHash);
        return hashes;
    }

    static bool hasCode(const ErrorPtr& error, VLGitErrorCode code)
    {
        return error && error->is(QString::fromLatin1(VLGitErrorDomain), int(code));
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLGitStashManager> manager;
};

} // namespace

TEST_F(Stashes, recordsFollowTheStashListByCommitHash)
{
    EXPECT_FALSE(reload()) << "no stashes, nothing to announce";
    folders.writeFile("repo/a.txt", "first\n");
    const auto first = save("first");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->message, "first");
    EXPECT_EQ(first->refName, "stash@{0}");
    auto changeset = reload();
    ASSERT_TRUE(changeset);
    EXPECT_EQ(changeset->insertedObjectsCount(), 1u);
    const auto stash = record->stashForCommitHash(first->commitHash);
    ASSERT_TRUE(stash);
    EXPECT_EQ(stash->userMessage(), "first");
    EXPECT_EQ(stash->message(), "On main: first");
    EXPECT_EQ(stash->originBranch(), "main");
    EXPECT_EQ(stash->originCommitHash(), QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, "repo").trimmed()));
    EXPECT_FALSE(stash->indexCommitHash().isEmpty());
    EXPECT_TRUE(stash->untrackedCommitHash().isEmpty());
    EXPECT_TRUE(stash->creationDate().isValid());

    // A newer stash renumbers the older record, which keeps what it was saved with.
    folders.writeFile("repo/b.txt", "second\n");
    ASSERT_TRUE(save({}));
    changeset = reload();
    ASSERT_TRUE(changeset);
    EXPECT_EQ(changeset->insertedObjectsCount(), 1u);
    EXPECT_EQ(changeset->updatedObjectIDs(), QSet<ObjectID>{stash->objectID()});
    EXPECT_EQ(stash->index(), 1);
    EXPECT_EQ(stash->refName(), "stash@{1}");
    EXPECT_EQ(stash->userMessage(), "first");
    const auto newest = record->lastStash();
    EXPECT_TRUE(newest->userMessage().isEmpty()) << "git's own message is not the user's";
    EXPECT_TRUE(newest->message().startsWith("WIP on main: "));
    EXPECT_FALSE(reload()) << "unchanged";

    folders.git({"stash", "clear"}, "repo");
    changeset = reload();
    ASSERT_TRUE(changeset);
    EXPECT_EQ(changeset->deletedObjectIDs().size(), 2);
    EXPECT_TRUE(record->allStashes().isEmpty());
}

// A team that has git write its log in Latin-1 still reads its stashes' messages as they were typed.
TEST_F(Stashes, aMessageReadsAsTypedWhateverTheLogsOutputEncoding)
{
    folders.git({"config", "i18n.logOutputEncoding", "ISO-8859-1"}, "repo");
    folders.writeFile("repo/a.txt", "first\n");
    ASSERT_TRUE(save(QStringLiteral("Café änderung")));
    ASSERT_TRUE(reload());
    const auto stash = record->lastStash();
    ASSERT_TRUE(stash);
    EXPECT_EQ(stash->userMessage(), QStringLiteral("Café änderung"));
    EXPECT_EQ(stash->message(), QStringLiteral("On main: Café änderung"));
}

TEST_F(Stashes, savingFailsWithCodeNineWhenGitSavedNothing)
{
    ErrorPtr error;
    EXPECT_FALSE(save("nothing", 0, {}, &error));
    EXPECT_TRUE(hasCode(error, VLGitErrorCode::VLGitSaveStashNoChangesError));
    // git also succeeds without saving when the paths hold no change, leaving an older stash on top.
    folders.writeFile("repo/a.txt", "changed\n");
    ASSERT_TRUE(save("older"));
    folders.writeFile("repo/b.txt", "changed\n");
    error.reset();
    EXPECT_FALSE(save("unchanged path", 0, {"a.txt"}, &error));
    EXPECT_TRUE(hasCode(error, VLGitErrorCode::VLGitSaveStashNoChangesError));
    EXPECT_EQ(gitStashList().size(), 1);
    EXPECT_EQ(status(), " M b.txt\n");
}

// git writes the stash's commits before it moves refs/stash; a ref it cannot lock (another git
// holds it) ends the save there, with git's reason and the changes where they were.
TEST_F(Stashes, aSaveGitCannotRecordSaysSoInGitsWordsAndKeepsTheChanges)
{
    folders.writeFile("repo/a.txt", "changed\n");
    folders.writeFile("repo/.git/refs/stash.lock", "");
    ErrorPtr error;
    EXPECT_FALSE(save("locked", 0, {}, &error));
    QFile::remove(folders.path("repo/.git/refs/stash.lock"));
    ASSERT_TRUE(error && error->underlyingError());
    EXPECT_EQ(error->underlyingError()->userInfo().value(ZODivCommandErrorOutputErrorKey).toString(),
              "Cannot save the current status\n");
    EXPECT_EQ(status(), " M a.txt\n");
    EXPECT_TRUE(gitStashList().isEmpty());
}

TEST_F(Stashes, partialUntrackedAndKeepIndexSaves)
{
    // A partial save takes only its paths (a name git could take for an option among them).
    folders.writeFile("repo/-n.txt", "odd\n");
    folders.commitAll("repo", "odd name");
    folders.writeFile("repo/-n.txt", "odd changed\n");
    folders.writeFile("repo/a.txt", "partial\n");
    folders.writeFile("repo/b.txt", "staged\n");
    folders.git({"add", "b.txt"}, "repo");
    folders.writeFile("repo/new.txt", "untracked\n");
    ASSERT_TRUE(save("partial", 0, {"a.txt", "-n.txt"}));
    EXPECT_EQ(status(), "M  b.txt\n?? new.txt\n");

    ASSERT_TRUE(save("with untracked", VLGitSaveStashOptionIncludeUntrackedFiles | VLGitSaveStashOptionKeepIndex));
    EXPECT_EQ(status(), "M  b.txt\n") << "the index is kept, the untracked file saved";
    reload();
    EXPECT_FALSE(record->lastStash()->untrackedCommitHash().isEmpty());

    // Popping with the index brings staged changes back staged, and the untracked file.
    folders.git({"reset", "-q", "--hard"}, "repo");
    const auto withUntracked = VLGitStashInfo::stashInfoWithStash(*record->lastStash());
    EXPECT_FALSE(apply(withUntracked, VLGitApplyStashOptionRestoreIndex | VLGitApplyStashOptionDeleteStash));
    EXPECT_EQ(status(), "M  b.txt\n?? new.txt\n");
    ASSERT_EQ(gitStashList().size(), 1);
    EXPECT_TRUE(gitStashList().first().endsWith("On main: partial"));
}

TEST_F(Stashes, aPartialSaveLeavesOtherStagedChangesOutOfTheStashAndStagedAndTakesBothSidesOfARename)
{
    folders.writeFile("repo/c.txt", "c\n");
    folders.commitAll("repo", "c");
    folders.writeFile("repo/a.txt", "partial\n");
    folders.writeFile("repo/b.txt", "staged\n");
    folders.git({"add", "b.txt"}, "repo");
    folders.writeFile("repo/b.txt", "staged and more\n");
    folders.git({"mv", "c.txt", "renamed.txt"}, "repo");
    ASSERT_TRUE(save("only a", 0, {"a.txt"}));
    EXPECT_EQ(status(), "MM b.txt\nR  c.txt -> renamed.txt\n") << "still staged, the working file untouched";
    EXPECT_EQ(folders.git({"stash", "show", "--name-only", "stash@{0}"}, "repo"), "a.txt\n")
        << "the stash holds nothing of the other staged paths";

    // One side of a rename stashes the whole rename; nothing is left half staged.
    ASSERT_TRUE(save("the rename", 0, {"renamed.txt"}));
    EXPECT_EQ(status(), "MM b.txt\n");
    EXPECT_EQ(folders.git({"stash", "show", "--name-status", "-M", "stash@{0}"}, "repo"),
              "R100\tc.txt\trenamed.txt\n");

    EXPECT_FALSE(QFile::exists(folders.path("repo/.git/velto-stash-index")));

    // A locked index refuses the save before anything is written: no stash, nothing unstaged.
    folders.writeFile("repo/a.txt", "again\n");
    folders.writeFile("repo/.git/index.lock", "");
    ErrorPtr error;
    EXPECT_FALSE(save("locked", 0, {"a.txt"}, &error));
    QFile::remove(folders.path("repo/.git/index.lock"));
    EXPECT_TRUE(hasCode(error, VLGitErrorCode::VLGitIndexLockError));
    EXPECT_EQ(status(), " M a.txt\nMM b.txt\n");
    EXPECT_EQ(gitStashList().size(), 2);
    EXPECT_FALSE(QFile::exists(folders.path("repo/.git/velto-stash-index")));
}

// Only the stash differs from git's own save of the paths, holding nothing of the other staged
// paths: the index and the files end as git's own leaves them.
TEST_F(Stashes, aPartialSaveLeavesTheIndexAndFilesAsGitsOwnSaveOfThosePaths)
{
    const struct {
        unsigned options;
        QStringList gitOptions;
        QList<QByteArray> paths;
    } cases[] = {
        {0, {}, {"a.txt", "new.txt"}},
        {VLGitSaveStashOptionKeepIndex, {"--keep-index"}, {"a.txt", "new.txt"}},
        {VLGitSaveStashOptionIncludeUntrackedFiles, {"--include-untracked"}, {"a.txt", "untracked.txt"}},
    };
    for (const auto& testCase : cases) {
        SCOPED_TRACE(testCase.gitOptions.join(' ').toStdString());
        folders.git({"reset", "-q", "--hard"}, "repo");
        folders.git({"clean", "-q", "-fd"}, "repo");
        folders.git({"stash", "clear"}, "repo");
        // a.txt staged and changed again, a new file staged; b.txt staged and c.txt untracked, not stashed.
        for (const char* name : {"a.txt", "b.txt", "new.txt"})
            folders.writeFile(QStringLiteral("repo/") + name, "staged\n");
        folders.git({"add", "a.txt", "b.txt", "new.txt"}, "repo");
        folders.writeFile("repo/a.txt", "staged and more\n");
        folders.writeFile("repo/c.txt", "untracked, not stashed\n");
        folders.writeFile("repo/untracked.txt", "untracked\n");
        const QString gitsOwn = folders.path("gits-own");
        QDir(gitsOwn).removeRecursively();
        ASSERT_EQ(QProcess::execute("cp", {"-a", folders.path("repo"), gitsOwn}), 0);
        QStringList push{"stash", "push", "-q"};
        push << testCase.gitOptions << "--";
        for (const QByteArray& path : testCase.paths)
            push << QString::fromUtf8(path);
        folders.git(push, "gits-own");

        ErrorPtr error;
        ASSERT_TRUE(save("chosen", testCase.options, testCase.paths, &error)) << describe(error);
        const RepositoryFingerprint mine = RepositoryFingerprint::of(folders.path("repo"));
        const RepositoryFingerprint expected = RepositoryFingerprint::of(gitsOwn);
        EXPECT_EQ(mine.index, expected.index);
        EXPECT_EQ(mine.files, expected.files);
        EXPECT_EQ(folders.git({"diff", "--name-only", "stash^1", "stash^2"}, "repo"),
                  testCase.options == VLGitSaveStashOptionIncludeUntrackedFiles ? "a.txt\n"
                                                                                : "a.txt\nnew.txt\n");
    }
}

// A chosen file whose change is staged but no longer in the file (taken back by hand, or so left by
// a save Velto did not see to its end): git stores the stash and then fails on nothing to take back.
// The save went through, and the file is as in HEAD.
TEST_F(Stashes, aPartialSaveOfAStagedChangeNoLongerInTheFileGoesThrough)
{
    for (const bool othersStaged : {false, true}) {
        SCOPED_TRACE(othersStaged ? "another file staged" : "nothing else staged");
        folders.git({"reset", "-q", "--hard"}, "repo");
        folders.writeFile("repo/a.txt", "staged\n");
        folders.git({"add", "a.txt"}, "repo");
        folders.writeFile("repo/a.txt", "a\n");
        if (othersStaged) {
            folders.writeFile("repo/b.txt", "staged\n");
            folders.git({"add", "b.txt"}, "repo");
        }
        ErrorPtr error;
        ASSERT_TRUE(save(othersStaged ? "beside b" : "alone", 0, {"a.txt"}, &error)) << describe(error);
        EXPECT_EQ(status(), othersStaged ? "M  b.txt\n" : "");
        EXPECT_EQ(folders.git({"show", "stash^2:a.txt"}, "repo"), "staged\n");
    }
}

// A copy of the index left by a save that Velto did not see to its end goes at the next partial save,
// with the lock beside it of a git ended abruptly; while a git runs in the repository (the killed
// save's, still finishing) the save is refused and names that git.
TEST_F(Stashes, aPartialSaveRemovesACopyOfTheIndexAKilledSaveLeftUnlessAGitStillRunsThere)
{
    folders.writeFile("repo/a.txt", "mine\n");
    folders.writeFile("repo/b.txt", "staged\n");
    folders.git({"add", "b.txt"}, "repo");
    folders.writeFile("repo/.git/velto-stash-index", "left\n");
    folders.writeFile("repo/.git/velto-stash-index.lock", "");

    // A git of another process, held in a filter while it reads a file.
    const HeldHook filter(folders.path("held-filter"), folders.root());
    folders.writeFile("attributes", "a.txt filter=held\n");
    QProcess git;
    git.setProgram("git");
    git.setArguments({"-c", "core.attributesFile=" + folders.path("attributes"), "-c",
                      "filter.held.smudge='" + folders.path("held-filter") + "' && cat", "cat-file",
                      "--filters", "HEAD:a.txt"});
    git.setWorkingDirectory(folders.path("repo"));
    git.setStandardOutputFile(QProcess::nullDevice());
    ASSERT_TRUE(git.startDetached());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return filter.hasStarted(); }));
    ErrorPtr error;
    EXPECT_FALSE(save("while a git runs", 0, {"a.txt"}, &error));
    EXPECT_TRUE(hasCode(error, VLGitErrorCode::VLGitIndexLockError));
    EXPECT_TRUE(error && error->localizedFailureReason().contains("cat-file")) << describe(error);
    EXPECT_TRUE(QFile::exists(folders.path("repo/.git/velto-stash-index")));
    EXPECT_EQ(status(), " M a.txt\nM  b.txt\n");

    filter.release();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !GitRunner::otherGitProcessIn({folders.path("repo")}); }));
    ASSERT_TRUE(save("once it ended", 0, {"a.txt"}));
    EXPECT_EQ(status(), "M  b.txt\n");
    EXPECT_FALSE(QFile::exists(folders.path("repo/.git/velto-stash-index")));
    EXPECT_FALSE(QFile::exists(folders.path("repo/.git/velto-stash-index.lock")));
}

// A file named like a pattern is that file alone: "*.txt" neither stashes the other text files nor
// takes their staged changes away.
TEST_F(Stashes, aPartialSaveOfAFileNamedLikeAPatternStashesThatFileAlone)
{
    folders.writeFile("repo/*.txt", "star\n");
    folders.git({"add", "*.txt"}, "repo");
    folders.writeFile("repo/a.txt", "mine\n");
    folders.writeFile("repo/b.txt", "staged\n");
    folders.git({"add", "b.txt"}, "repo");
    ASSERT_TRUE(save("the star", 0, {"*.txt"}));
    EXPECT_EQ(status(), " M a.txt\nM  b.txt\n");
    EXPECT_EQ(folders.git({"stash", "show", "--name-only", "--include-untracked", "stash@{0}"}, "repo"),
              "*.txt\n");
}

// A Velto killed while it takes back a pop loses nothing: the popped stash is on the list again
// before its changes leave the files.
TEST_F(Stashes, aVeltoKilledWhileUndoingAPopLeavesTheWorkInTheFiles)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The child runs the test again from its start: it works on this process's repository, named in
    // the variable; the repository's hook kills it as the stash is stored back, and refuses the store.
    constexpr char variable[] = "VELTO_TEST_KILLED_POP_UNDO_REPOSITORY";
    if (!qEnvironmentVariableIsSet(variable)) {
        folders.writeFile("repo/a.txt", "stashed\n");
        folders.git({"stash", "push", "-q", "-m", "work"}, "repo");
        qputenv(variable, folders.path("repo").toUtf8());
    }
    const QString path = QString::fromUtf8(qgetenv(variable));
    EXPECT_EXIT(
        {
            const auto repository =
                VLGitRepository::repositoryWithFileURL(QUrl::fromLocalFile(path), mainContext());
            mainContext().save(nullptr);
            const auto stashes = VLGitStashManager::managerWithRepository(repository);
            std::atomic<bool> loaded = false;
            stashes->reloadWithCompletionHandler([&](const ErrorPtr&) { loaded = true; });
            pumpMainQueueUntil([&] { return loaded.load(); });
            drainMainQueue();
            if (!repository->lastStash())
                std::exit(1);
            const VLGitStashInfo info = VLGitStashInfo::stashInfoWithStash(*repository->lastStash());
            std::optional<ZODivStashApplyRecord> applied;
            std::atomic<bool> popped = false;
            stashes->applyStashRecordingUndo(
                info, VLGitApplyStashOptionDeleteStash,
                [&](const std::optional<ZODivStashApplyRecord>& record, const ErrorPtr&) {
                    applied = record;
                    popped = true;
                });
            pumpMainQueueUntil([&] { return popped.load(); });
            if (!applied)
                std::exit(1);
            QFile hook(path + QStringLiteral("/.git/hooks/reference-transaction"));
            if (!hook.open(QIODevice::WriteOnly) ||
                hook.write("#!/bin/sh\n"
                           "[ \"$1\" = prepared ] && grep -q ' refs/stash$' || exit 0\n"
                           "kill -9 " +
                           QByteArray::number(QCoreApplication::applicationPid()) + "\nexit 1\n") < 0)
                std::exit(1);
            hook.close();
            hook.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            std::atomic<bool> reverted = false;
            stashes->revertStashApply(*applied, info, true, [&](const ErrorPtr&) { reverted = true; });
            pumpMainQueueUntil([&] { return reverted.load(); });
            std::exit(0);
        },
        ::testing::KilledBySignal(SIGKILL), "");
    qunsetenv(variable);
    QFile::remove(folders.path("repo/.git/hooks/reference-transaction"));
    EXPECT_EQ(status(), " M a.txt\n");
    QFile file(folders.path("repo/a.txt"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), "stashed\n");
}

TEST_F(Stashes, undoingAnApplyPutsTheFilesAndTheStashBackInEitherObjectFormat)
{
    for (const QString& format : {QStringLiteral("sha1"), QStringLiteral("sha256")}) {
        SCOPED_TRACE(format.toStdString());
        folders.git({"init", "-q", "--object-format=" + format, "-b", "main", folders.path(format)});
        folders.writeFile(format + "/a.txt", "a\n");
        folders.commitAll(format, "a");
        folders.writeFile(format + "/a.txt", "stashed\n");
        folders.writeFile(format + "/new.txt", "new\n");
        folders.git({"add", "new.txt"}, format);
        folders.git({"stash", "push", "-q", "-m", "work"}, format);
        const auto repository = makeRecord(format);
        const auto stashes = VLGitStashManager::managerWithRepository(repository);
        wait([&](auto finished) {
            stashes->reloadWithCompletionHandler([finished](const ErrorPtr&) { finished(); });
        });
        ASSERT_TRUE(repository->lastStash());
        const VLGitStashInfo info = VLGitStashInfo::stashInfoWithStash(*repository->lastStash());
        std::optional<ZODivStashApplyRecord> applied;
        wait([&](auto finished) {
            stashes->applyStashRecordingUndo(
                info, VLGitApplyStashOptionDeleteStash,
                [&, finished](const std::optional<ZODivStashApplyRecord>& r, const ErrorPtr&) {
                    applied = r;
                    finished();
                });
        });
        ASSERT_TRUE(applied);
        ErrorPtr reverted;
        wait([&](auto finished) {
            stashes->revertStashApply(*applied, info, true, [&, finished](const ErrorPtr& e) {
                reverted = e;
                finished();
            });
        });
        EXPECT_FALSE(reverted) << reverted->debugDescription().toStdString();
        EXPECT_EQ(folders.git({"status", "--porcelain"}, format), "");
        EXPECT_EQ(folders.git({"stash", "list", "--format=%s"}, format), "On main: work\n");
    }
}

TEST_F(Stashes, aConflictingApplyKeepsTheStash)
{
    folders.writeFile("repo/a.txt", "stashed\n");
    const auto info = save("conflicting");
    ASSERT_TRUE(info);
    folders.writeFile("repo/a.txt", "committed\n");
    folders.commitAll("repo", "conflict");
    const ErrorPtr error = apply(*info, VLGitApplyStashOptionDeleteStash);
    EXPECT_TRUE(hasCode(error, VLGitErrorCode::VLGitMergeConflictError)) << (error ? error->debugDescription().toStdString() : "");
    EXPECT_EQ(gitStashList().size(), 1);
    EXPECT_TRUE(status().startsWith("UU a.txt"));
}

// git words the refusal as a patch that does not fit; the user learns what to do instead.
TEST_F(Stashes, anApplyThatCannotRestoreTheIndexSaysSoAndHowToApplyItAnyway)
{
    const QString applyAnyway = QStringLiteral(
        " Nothing of the stash was applied, and it stays. Apply it again without “Restore stashed changes "
        "to the index”: its changes come back unstaged, and a conflict with what changed since is marked "
        "for you to resolve.");
    const struct {
        const char* name;
        std::function<void(TemporaryRepository&)> changeSince;
        QString told;
    } cases[] = {
        {"changed", [](TemporaryRepository& f) { f.writeFile("repo/a.txt", "committed\n"); },
         QStringLiteral("The changes the stash had staged in “a.txt” no longer fit that file: it changed "
                        "since the stash was saved.") +
             applyAnyway},
        // git names no patch then, only the file it could not find.
        {"deleted",
         [](TemporaryRepository& f) {
             f.git({"rm", "-q", "a.txt"}, "repo");
         },
         QStringLiteral("The changes the stash had staged no longer fit their files: they changed since the "
                        "stash was saved.") +
             applyAnyway},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        folders.writeFile("repo/a.txt", QByteArray("staged ") + c.name + "\n");
        folders.git({"add", "a.txt"}, "repo");
        const auto info = save("staged work");
        ASSERT_TRUE(info);
        c.changeSince(folders);
        folders.commitAll("repo", "changed since");
        const ErrorPtr error =
            apply(*info, VLGitApplyStashOptionRestoreIndex | VLGitApplyStashOptionDeleteStash);
        ASSERT_TRUE(error);
        EXPECT_EQ(error->localizedFailureReason().toStdString(), c.told.toStdString());
        EXPECT_EQ(gitStashList().first(), QStringLiteral("%1 On main: staged work").arg(info->commitHash));
        EXPECT_EQ(status(), QString());
    }
}

// Stashes are named by commit hash: one saved or dropped by someone else meanwhile changes
// nothing about which stash a command reaches.
TEST_F(Stashes, commandsReachTheirStashWhereverItLies)
{
    QList<VLGitStashInfo> infos;
    for (int i = 0; i < 11; ++i) {
        folders.writeFile("repo/a.txt", QByteArray::number(i));
        infos.prepend(*save(QStringLiteral("stash %1").arg(i)));
    }
    // As positions the records read 2, 10, 9; a stash pushed after they were read renumbers them.
    const QList<VLGitStashInfo> chosen{infos[2], infos[10], infos[9]};
    folders.writeFile("repo/b.txt", "foreign\n");
    folders.git({"stash", "push", "-q", "-m", "foreign"}, "repo");
    ErrorPtr error;
    EXPECT_EQ(commitHashes(drop(chosen, &error)), commitHashes(chosen));
    EXPECT_FALSE(error);
    QStringList left = gitStashList();
    ASSERT_EQ(left.size(), 9);
    for (const auto& info : chosen)
        EXPECT_FALSE(left.join('\n').contains(info.commitHash));
    EXPECT_TRUE(left.first().endsWith("foreign"));

    // A stash that is gone stops the deletion after the ones before it, which stay dropped.
    folders.git({"stash", "drop", "-q", "stash@{2}"}, "repo"); // infos[1]
    const QList<VLGitStashInfo> partly{infos[0], infos[1], infos[3]};
    EXPECT_EQ(commitHashes(drop(partly, &error)), QStringList{infos[0].commitHash});
    EXPECT_TRUE(hasCode(error, VLGitErrorCode::VLGitUnknownRevisionError));
    EXPECT_EQ(gitStashList().size(), 7);

    // Restoring puts them back on top in the order given, with their messages.
    EXPECT_FALSE(restore({infos[0], infos[2]}));
    left = gitStashList();
    ASSERT_EQ(left.size(), 9);
    EXPECT_EQ(left[0], infos[0].commitHash + " On main: stash 10");
    EXPECT_EQ(left[1], infos[2].commitHash + " On main: stash 8");
    reload();
    EXPECT_EQ(record->lastStash()->userMessage(), "stash 10");

    // Applying a dropped stash is refused rather than bringing it back.
    EXPECT_TRUE(hasCode(apply(infos[1], 0), VLGitErrorCode::VLGitUnknownRevisionError));
}

// git stores a stash only on top of the list; taken back, a deletion or a pop leaves the list as
// it read before, not with the stash moved up to the newest.
TEST_F(Stashes, undoingADeletionOrAPopPutsEachStashBackWhereItWasInTheList)
{
    for (int i = 0; i < 5; ++i) {
        folders.writeFile("repo/a.txt", QByteArray::number(i));
        ASSERT_TRUE(save(QStringLiteral("stash %1").arg(i)));
    }
    const QStringList listed = gitStashList();
    reload();
    const auto infoAt = [&](int position) {
        return VLGitStashInfo::stashInfoWithStash(
            *record->stashForCommitHash(listed[position].section(QLatin1Char(' '), 0, 0)));
    };
    const QList<QList<int>> deletions{{2}, {0}, {4}, {1, 3}, {3, 1}, {4, 0, 2}, {0, 1, 2, 3, 4}};
    for (const QList<int>& positions : deletions) {
        SCOPED_TRACE(::testing::PrintToString(positions));
        QList<VLGitStashInfo> chosen;
        for (int position : positions)
            chosen.append(infoAt(position));
        ErrorPtr error;
        const QList<VLGitStashInfo> deleted = drop(chosen, &error);
        ASSERT_FALSE(error);
        ASSERT_EQ(gitStashList().size(), listed.size() - positions.size());
        EXPECT_FALSE(restore(deleted));
        EXPECT_EQ(gitStashList(), listed);
    }

    const VLGitStashInfo popped = infoAt(2);
    std::optional<ZODivStashApplyRecord> applied;
    wait([&](auto finished) {
        manager->applyStashRecordingUndo(
            popped, VLGitApplyStashOptionDeleteStash,
            [&, finished](const std::optional<ZODivStashApplyRecord>& r, const ErrorPtr&) {
                applied = r;
                finished();
            });
    });
    ASSERT_TRUE(applied);
    ASSERT_EQ(gitStashList().size(), listed.size() - 1);
    ErrorPtr reverted;
    wait([&](auto finished) {
        manager->revertStashApply(*applied, popped, true, [&, finished](const ErrorPtr& e) {
            reverted = e;
            finished();
        });
    });
    EXPECT_FALSE(reverted);
    EXPECT_EQ(gitStashList(), listed);
    EXPECT_EQ(status(), QString());
}

TEST_F(Stashes, aBareRepositoryKeepsItsRecords)
{
    folders.makeBareRepository();
    const auto bare = makeRecord("remote.git");
    notifications.clear();
    std::atomic<bool> done = false;
    VLGitStashManager::managerWithRepository(bare)->reloadWithCompletionHandler([&](const ErrorPtr& error) {
        EXPECT_FALSE(error);
        done = true;
    });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return done.load(); }));
    drainMainQueue();
    EXPECT_TRUE(notifications.named(VLGitRepositoryDidUpdateStashesNotification).isEmpty() ||
                !notifications.named(VLGitRepositoryDidUpdateStashesNotification).last().changeset);
}
