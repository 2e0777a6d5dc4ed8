/*
 * Builds real git repositories in a temporary folder, puts them in a known state with file writes
 * and git commands, and checks what ZODivWorkingTreeManager and ZODivMergeManager then report. The
 * status tests read a list through entriesOf and look paths up in it with entryAt, comparing raw
 * bytes. The tests of a merge, rebase or other operation first drive git into a stop, expecting a
 * non-zero exit where it hits a conflict, and then read mergeState. The last tests call the
 * manager's own changing methods and ask git or the disk what happened. Every test makes its own
 * repository, so no state passes between them.
 */
#include "Error.h"
#include "TemporaryRepository.h"
#include "ZODivError.h"
#include "ZODivMergeManager.h"
#include "ZODivWorkingTreeManager.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {

using Status = ZODivFileStatus;
using Mode = ZODivFileMode;

// A failed read is recorded as a test failure but still returns an empty list, so the caller goes
// on. That is why callers check the pointer from entryAt before using it.
QList<ZODivWorkingTreeEntry> entriesOf(const QString& repo, const ZODivWorkingTreeStatusOptions& options = {})
{
    ErrorPtr error;
    const auto entries =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo))
            .workingTreeEntries(options, nullptr, &error);
    EXPECT_TRUE(entries) << (error ? qPrintable(error->debugDescription()) : "");
    return entries.value_or(QList<ZODivWorkingTreeEntry>());
}

// The result points into the caller's list and is valid only while that list lives unchanged. A
// list returned straight from entriesOf lasts until the end of the full expression, which is long
// enough for one comparison. Only the first match is found, so a path listed twice goes unnoticed
// here.
const ZODivWorkingTreeEntry* entryAt(const QList<ZODivWorkingTreeEntry>& entries, const QByteArray& path)
{
    for (const ZODivWorkingTreeEntry& entry : entries) {
        if (entry.filePath == path)
            return &entry;
    }
    return nullptr;
}

// Writes a file whose name may hold any byte but "/" and NUL.
void writeRawFile(const QString& folder, const QByteArray& name, const QByteArray& contents)
{
    // Only the folder goes through Qt's name encoding. The name is appended as bytes, because a
    // trip through QString could alter ones that are not valid text, such as 0xff.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // ASSERT leaves only this function, which must return void for it to compile. The calling test
    // carries on after a failure here.
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::write(fd, contents.constData(), size_t(contents.size())), contents.size());
    ::close(fd);
}

} // namespace

// Each file gets exactly one kind of change, so each row of the table below can be traced to one
// command. Changes made only on disk show on the current side, and those that reach the index show
// on the staged side.
TEST(ZODivWorkingTreeStatus, readsEachSideModeAndOriginalOfEveryKindOfChange)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    for (const char* name : {"modified", "deleted", "renamed", "typechange", "modechange"})
        temp.writeFile(QStringLiteral("repo/") + QLatin1String(name), "line\n");
    // Committed together with the files, so .gitignore itself does not turn up as an untracked
    // entry and upset the count.
    temp.writeFile("repo/.gitignore", "*.log\n");
    temp.commitAll("repo", "files");
    temp.writeFile("repo/modified", "changed\n");
    QFile::remove(temp.path("repo/deleted"));
    // git mv changes the index and the disk together, so the rename is wholly staged and the
    // current side stays unchanged. Among the paths committed above, this is the only one missing
    // from the index, which leaves a single source for rename detection.
    temp.git({"mv", "renamed", "renamed-now"}, "repo");
    QFile::remove(temp.path("repo/typechange"));
    // The path stays but a link takes the place of the regular file, which git reports as a type
    // change and not as a modification.
    QFile::link("modified", temp.path("repo/typechange"));
    // The new bit is added to the permissions already there and the contents stay the same, so the
    // mode is the only difference.
    QFile::setPermissions(temp.path("repo/modechange"),
                          QFile::permissions(temp.path("repo/modechange")) | QFile::ExeOwner);
    temp.writeFile("repo/added", "new\n");
    temp.git({"add", "added"}, "repo");
    // Two files in one untracked folder: the default options are to give a single entry for the
    // folder, and the wider options further down an entry for each file.
    temp.writeFile("repo/folder/one", "1");
    temp.writeFile("repo/folder/two", "2");
    temp.writeFile("repo/build.log", "log");

    // One row per expected entry. The original path is empty except for the rename.
    struct Expected {
        QByteArray path;
        Status staged;
        Status current;
        Mode mode;
        QByteArray original;
    };
    // The mode is that of the file now on disk: "typechange" reads as a symbolic link although the
    // index still holds a regular file. "deleted" has nothing on disk and is still expected to
    // read as a regular file.
    const Expected expected[] = {
        {"added", Status::Added, Status::Unchanged, Mode::RegularFile, {}},
        {"deleted", Status::Unchanged, Status::Deleted, Mode::RegularFile, {}},
        {"modechange", Status::Unchanged, Status::Modified, Mode::ExecutableFile, {}},
        {"modified", Status::Unchanged, Status::Modified, Mode::RegularFile, {}},
        {"renamed-now", Status::Renamed, Status::Unchanged, Mode::RegularFile, "renamed"},
        {"typechange", Status::Unchanged, Status::TypeChanged, Mode::SymbolicLink, {}},
        {"folder", Status::Untracked, Status::Untracked, Mode::Directory, {}},
    };
    const QList<ZODivWorkingTreeEntry> entries = entriesOf(repo);
    // The lookups below cannot notice an extra entry, so the size is compared as well: seven rows,
    // with "folder" standing for two files.
    EXPECT_EQ(entries.size(), std::size(expected)) << "the ignored file is left out";
    for (const Expected& e : expected) {
        const ZODivWorkingTreeEntry* entry = entryAt(entries, e.path);
        // Stops the test before a null entry is dereferenced.
        ASSERT_TRUE(entry) << e.path.constData();
        EXPECT_EQ(entry->stagedStatus, e.staged) << e.path.constData();
        EXPECT_EQ(entry->currentStatus, e.current) << e.path.constData();
        EXPECT_EQ(entry->fileMode, e.mode) << e.path.constData();
        EXPECT_EQ(entry->originalFilePath, e.original) << e.path.constData();
    }

    // With this mode the untracked files are listed one by one and the folder's own entry
    // disappears. Ignored files come in through the separate flag.
    ZODivWorkingTreeStatusOptions all;
    all.untrackedFilesMode = 3;
    all.includeIgnoredFiles = true;
    const QList<ZODivWorkingTreeEntry> allEntries = entriesOf(repo, all);
    EXPECT_FALSE(entryAt(allEntries, "folder"));
    ASSERT_TRUE(entryAt(allEntries, "folder/one"));
    EXPECT_EQ(entryAt(allEntries, "folder/one")->fileMode, Mode::None)
        << "status names no mode for untracked files";
    ASSERT_TRUE(entryAt(allEntries, "build.log"));
    EXPECT_EQ(entryAt(allEntries, "build.log")->currentStatus, Status::Ignored);
}

// `git rm --cached` keeps the file: git lists it again as untracked, or as ignored when the ignore
// rules match it. Either way it is one path: what `git add --all` would take from the disk.
TEST(ZODivWorkingTreeStatus, aPathTakenOutOfTheIndexIsOneEntryWhetherItStaysUntrackedOrIgnored)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/kept.txt", "kept\n");
    temp.writeFile("repo/secret.env", "secret\n");
    temp.commitAll("repo", "files");
    // Written after the commit, since git add would have passed over an ignored secret.env and it
    // would never have been tracked. The .gitignore file is itself untracked here, so the test
    // counts entries per path and not the whole list.
    temp.writeFile("repo/.gitignore", "*.env\n");
    // With --cached only the index entries go. Both files stay on disk with the contents they were
    // committed with.
    temp.git({"rm", "-q", "--cached", "kept.txt", "secret.env"}, "repo");
    ZODivWorkingTreeStatusOptions withIgnored;
    withIgnored.includeIgnoredFiles = true;
    // kept.txt counts as modified although its contents never changed, because git add --all would
    // put it back into the index. secret.env matches the ignore rule, so the same command would
    // take nothing and its current side is unchanged.
    const struct {
        QByteArray path;
        Status current;
    } expected[] = {{"kept.txt", Status::Modified}, {"secret.env", Status::Unchanged}};
    // Both option sets must give the same answer. With ignored files asked for, git reports
    // secret.env a second time, and that must not become a second entry.
    for (const ZODivWorkingTreeStatusOptions& options : {ZODivWorkingTreeStatusOptions(), withIgnored}) {
        const QList<ZODivWorkingTreeEntry> entries = entriesOf(repo, options);
        for (const auto& e : expected) {
            SCOPED_TRACE(e.path.constData());
            // Counted and not just looked up, because entryAt stops at the first match and would
            // hide a duplicate.
            EXPECT_EQ(
                std::count_if(entries.cbegin(), entries.cend(),
                              [&](const ZODivWorkingTreeEntry& entry) { return entry.filePath == e.path; }),
                1);
            ASSERT_TRUE(entryAt(entries, e.path));
            EXPECT_EQ(entryAt(entries, e.path)->stagedStatus, Status::Deleted);
            EXPECT_EQ(entryAt(entries, e.path)->currentStatus, e.current);
        }
    }
}

TEST(ZODivWorkingTreeStatus, keepsOddNamesAsTheirBytesThroughStatusAndStaging)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // Each name is a trap for a different step. A newline or tab breaks output split at those
    // characters, a leading dash can pass for an option, a star for a pattern and a colon for
    // git's revision:path form. The 0xff and 0xfe bytes are not valid UTF-8 and would not survive
    // decoding to text.
    const QList<QByteArray> names{"with space", "new\nline",   "-leading", "star*",
                                  "co:lon",     "bad\xff\xfe", "tab\tname"};
    for (const QByteArray& name : names)
        writeRawFile(repo, name, "x\n");
    writeRawFile(repo, "star-other", "y\n"); // "star*" taken as a pattern would stage it too

    const QList<ZODivWorkingTreeEntry> untracked = entriesOf(repo);
    // Failures print the name in hex, since some of these names cannot be shown as text.
    for (const QByteArray& name : names)
        EXPECT_TRUE(entryAt(untracked, name)) << name.toHex().constData();

    const auto manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
    ErrorPtr error;
    // All the names go in one call, so one that was misread would spoil the outcome for the list.
    ASSERT_TRUE(manager.stageFiles(names, &error)) << qPrintable(error->debugDescription());
    const QList<ZODivWorkingTreeEntry> staged = entriesOf(repo);
    for (const QByteArray& name : names) {
        ASSERT_TRUE(entryAt(staged, name)) << name.toHex().constData();
        EXPECT_EQ(entryAt(staged, name)->stagedStatus, Status::Added);
    }
    // Still untracked, which shows that "star*" was matched as a literal name.
    EXPECT_EQ(entryAt(staged, "star-other")->stagedStatus, Status::Untracked);

    // Neither file exists in HEAD, so taking them out of the index makes them untracked again and
    // does not leave a deletion.
    ASSERT_TRUE(manager.unstageFiles({"bad\xff\xfe", "star*"}, &error));
    EXPECT_EQ(entryAt(entriesOf(repo), "bad\xff\xfe")->stagedStatus, Status::Untracked);
    // One name is still staged and the other was just unstaged, so removal is tried both on a file
    // in the index and on an untracked one. As neither was ever committed, no deletion entry may
    // remain afterwards.
    ASSERT_TRUE(manager.removeFiles({"new\nline", "bad\xff\xfe"}, &error));
    const QList<ZODivWorkingTreeEntry> removed = entriesOf(repo);
    EXPECT_FALSE(entryAt(removed, "new\nline"));
    EXPECT_FALSE(entryAt(removed, "bad\xff\xfe")) << "and the folder can be cleaned up";
}

// The file names spell the expected result, our side first and theirs second: "ud" was changed by
// us and deleted by them. "rr" is renamed differently on each side, and that one file yields three
// of the seven pairs.
TEST(ZODivWorkingTreeStatus, readsTheSevenConflictPairs)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // Every file has its own text. The topic branch removes both "ud" and "rr", and with equal
    // contents git could take "ud" for the source of rr-theirs.
    for (const char* name : {"uu", "ud", "du", "rr"})
        temp.writeFile(QStringLiteral("repo/") + QLatin1String(name), QByteArray(name) + " base\n");
    temp.commitAll("repo", "base");
    temp.git({"switch", "-q", "-c", "topic"}, "repo");
    temp.writeFile("repo/uu", "theirs\n");
    temp.writeFile("repo/du", "theirs\n");
    temp.writeFile("repo/aa", "theirs aa\n");
    temp.git({"rm", "-q", "ud"}, "repo");
    temp.git({"mv", "rr", "rr-theirs"}, "repo");
    temp.commitAll("repo", "theirs");
    // The merge runs from main, so main's changes are "ours" and topic's are "theirs".
    temp.git({"switch", "-q", "main"}, "repo");
    temp.writeFile("repo/uu", "ours\n");
    temp.writeFile("repo/ud", "ours\n");
    temp.writeFile("repo/aa", "ours aa\n");
    temp.git({"rm", "-q", "du"}, "repo");
    temp.git({"mv", "rr", "rr-ours"}, "repo");
    temp.commitAll("repo", "ours");
    // A non-zero exit is required, because the conflict entries read below exist only while the
    // merge is stopped.
    EXPECT_NE(temp.gitStatus({"merge", "-q", "topic"}, "repo"), 0);

    const std::pair<QByteArray, std::pair<Status, Status>> pairs[] = {
        {"uu", {Status::Unmerged, Status::Unmerged}},     {"aa", {Status::Added, Status::Added}},
        {"rr", {Status::Deleted, Status::Deleted}},       {"rr-ours", {Status::Added, Status::Unmerged}},
        {"rr-theirs", {Status::Unmerged, Status::Added}}, {"ud", {Status::Unmerged, Status::Deleted}},
        {"du", {Status::Deleted, Status::Unmerged}},
    };
    const QList<ZODivWorkingTreeEntry> entries = entriesOf(repo);
    for (const auto& [path, sides] : pairs) {
        const ZODivWorkingTreeEntry* entry = entryAt(entries, path);
        ASSERT_TRUE(entry) << path.constData();
        EXPECT_TRUE(entry->isUnmergedFile);
        EXPECT_EQ(entry->unmergedOursStatus, sides.first) << path.constData();
        EXPECT_EQ(entry->unmergedTheirsStatus, sides.second) << path.constData();
        // An unmerged path carries its state in the two unmerged fields, and the staged side is
        // None, not Unchanged.
        EXPECT_EQ(entry->stagedStatus, Status::None);
    }

    // The same stopped merge as seen by the merge manager. No merge commit exists yet, so main
    // still points at the commit the merge started from.
    ErrorPtr error;
    const auto state =
        ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo))
            .mergeState(&error);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->currentMergeMode, 1u);
    EXPECT_EQ(state->mergedRevision, QString::fromLatin1(temp.git({"rev-parse", "topic"}, "repo").trimmed()));
    EXPECT_EQ(state->originalRevision,
              QString::fromLatin1(temp.git({"rev-parse", "main"}, "repo").trimmed()));
    EXPECT_TRUE(state->mergeCommitMessage.contains("topic"));
    EXPECT_GT(state->mergeTimestamp, 0);
}

TEST(ZODivWorkingTreeStatus, listsUnchangedAndAssumeUnchangedFilesOnlyWhenAsked)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/hidden", "h\n");
    temp.commitAll("repo", "hidden");
    // The flag is set before the file is edited. From then on git does not look for changes in it,
    // so the edit below stays out of the status.
    temp.git({"update-index", "--assume-unchanged", "hidden"}, "repo");
    temp.writeFile("repo/hidden", "changed but hidden\n");
    temp.writeFile("repo/README.md", "changed\n");

    // README.md alone: the edit to "hidden" is not seen.
    EXPECT_EQ(entriesOf(repo).size(), 1);
    ZODivWorkingTreeStatusOptions unchanged;
    unchanged.includeUnchangedFiles = true;
    const auto withUnchanged = entriesOf(repo, unchanged);
    // Asking for unchanged files must not bring in "hidden" by the back door. It has a flag of its
    // own, so the list still holds just README.md.
    EXPECT_EQ(withUnchanged.size(), 1) << "the only unchanged file is assume-unchanged";
    EXPECT_TRUE(withUnchanged.first().hasLoadedIndexVersions);

    ZODivWorkingTreeStatusOptions flagged;
    flagged.includeAssumeUnchangedFiles = true;
    const auto withFlagged = entriesOf(repo, flagged);
    ASSERT_TRUE(entryAt(withFlagged, "hidden"));
    EXPECT_TRUE(entryAt(withFlagged, "hidden")->isAssumeUnchangedFile);
    // The contents on disk do differ, but the entry follows git, which takes the flag at its word.
    EXPECT_EQ(entryAt(withFlagged, "hidden")->currentStatus, Status::Unchanged);
}

// The files outside a sparse checkout's cone are not in the working tree, and not listed as
// unchanged ones; a file the user marked skip-worktree is, while it is there.
TEST(ZODivWorkingTreeStatus, listsOnlyTheUnchangedFilesASparseCheckoutHasInItsWorkingTree)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/in/a.txt", "a\n");
    temp.writeFile("repo/out/b.txt", "b\n");
    temp.writeFile("repo/kept.txt", "k\n");
    temp.commitAll("repo", "folders");
    // In cone mode git keeps the files at the top level and those under "in". That takes out/b.txt
    // off the disk while its index entry stays, marked skip-worktree.
    temp.git({"sparse-checkout", "set", "--cone", "in"}, "repo");
    // kept.txt now has the same mark as out/b.txt but is still on disk. The mark alone therefore
    // cannot decide what is listed, and the file's presence has to.
    temp.git({"update-index", "--skip-worktree", "kept.txt"}, "repo");
    ASSERT_FALSE(QFileInfo::exists(temp.path("repo/out/b.txt")));

    ZODivWorkingTreeStatusOptions unchanged;
    unchanged.includeUnchangedFiles = true;
    QStringList paths;
    for (const ZODivWorkingTreeEntry& entry : entriesOf(repo, unchanged))
        paths.append(QString::fromUtf8(entry.filePath));
    // Sorted so that the comparison does not depend on the order in which entries arrive. Capitals
    // sort first, which puts README.md at the front.
    paths.sort();
    EXPECT_EQ(paths.join(", ").toStdString(), "README.md, in/a.txt, kept.txt");
}

TEST(ZODivWorkingTreeStatus, readsDirtyAndMovedSubmodules)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository(RepositoryState::Submodule);
    // Read before the submodule is touched, so this is the commit the outer repository's index
    // records.
    const QString indexCommit = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo/sub").trimmed());
    // Changes a tracked file without committing it: the submodule has changes, but its HEAD is
    // still the recorded commit.
    temp.writeFile("repo/sub/README.md", "dirty\n");

    auto entries = entriesOf(repo);
    ASSERT_TRUE(entryAt(entries, "sub"));
    // Copied, because the list is replaced further down and a pointer into it would not outlive
    // that.
    const ZODivWorkingTreeEntry dirty = *entryAt(entries, "sub");
    EXPECT_TRUE(dirty.isSubmodule);
    EXPECT_EQ(dirty.fileMode, Mode::Submodule);
    EXPECT_TRUE(dirty.submoduleHasTrackedChanges);
    EXPECT_FALSE(dirty.submoduleCommitChanged);
    EXPECT_EQ(dirty.indexSubmoduleRevision, indexCommit);
    EXPECT_EQ(dirty.currentSubmoduleRevision, indexCommit);

    // The commit moves the submodule's HEAD while the outer index is left alone. The two revisions
    // now differ, and the index one must still be the old commit.
    temp.commitAll("repo/sub", "moved on");
    const QString movedCommit = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo/sub").trimmed());
    entries = entriesOf(repo);
    ASSERT_TRUE(entryAt(entries, "sub"));
    EXPECT_TRUE(entryAt(entries, "sub")->submoduleCommitChanged);
    EXPECT_EQ(entryAt(entries, "sub")->currentSubmoduleRevision, movedCommit);
    EXPECT_EQ(entryAt(entries, "sub")->indexSubmoduleRevision, indexCommit);
}

// git's status refuses the whole working tree for a submodule whose Git directory was deleted: the
// rest is read without it.
TEST(ZODivWorkingTreeStatus, aSubmoduleWhoseGitDirectoryIsGoneLeavesTheRestReadable)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository(RepositoryState::Submodule);
    const QString gitDirectory =
        QString::fromUtf8(temp.git({"rev-parse", "--absolute-git-dir"}, "repo/sub").trimmed());
    // Without a Git directory of its own, rev-parse inside "sub" would climb to the outer
    // repository, and the next step would delete that one.
    ASSERT_NE(gitDirectory, temp.path("repo/.git"));
    ASSERT_TRUE(QDir(gitDirectory).removeRecursively());
    // A change outside the submodule, to show that the rest of the tree is really read and not
    // merely returned empty.
    temp.writeFile("repo/README.md", "changed\n");

    const auto entries = entriesOf(repo);
    ASSERT_TRUE(entryAt(entries, "README.md"));
    EXPECT_EQ(entryAt(entries, "README.md")->currentStatus, Status::Modified);
    // The broken submodule has no entry at all. It is not reported as deleted or modified.
    EXPECT_FALSE(entryAt(entries, "sub"));
}

// The message prepared at a rebase's stop reads as git's own commit would take it: at a squash, its
// combined message without the comment lines git leaves out (a subject beginning with '#' among
// them, as git drops it too); at a pick, the commit's message as it stands.
TEST(ZODivWorkingTreeStatus, aRebaseStopsMessageLeavesOutTheCommentLinesOfASquashOnly)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    const auto commit = [&](const QByteArray& contents, const QString& message) {
        temp.writeFile("repo/file.txt", contents);
        temp.commitAll("repo", message);
        return QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
    };
    commit("base\n", "base");
    const QString first = commit("one\n", "first");
    const QString second = commit("two\n", "#42 second");
    const QString third = commit("three\n", "third");
    // third squashed into first conflicts (it changes "two"); second, picked after it, again.
    temp.writeFile("todo",
                   QStringLiteral("pick %1\nsquash %2\npick %3\n").arg(first, third, second).toUtf8());
    // A failed read becomes a text that matches none of the expected messages, so the comparison
    // fails with something readable.
    const auto messageAtStop = [&] {
        ErrorPtr error;
        const auto state =
            ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo))
                .mergeState(&error);
        return state ? state->mergeCommitMessage : QStringLiteral("(no state)");
    };
    ASSERT_NE(
        temp.gitStatus({"-c", "core.editor=true", "-c", "sequence.editor=cp '" + temp.path("todo") + "'",
                        "rebase", "-q", "-i", "HEAD~3"},
                       "repo"),
        0);
    // git keeps this file while it is working through a squash, so its presence shows that the
    // stop is at the second step and not at a plain pick.
    ASSERT_TRUE(QFileInfo::exists(temp.path("repo/.git/rebase-merge/current-fixups")));
    EXPECT_EQ(messageAtStop().toStdString(), "first\n\nthird\n");

    // Resolving to third's contents lets the squash be committed. The next pick wants to turn
    // "one" into "two", finds "three" and stops again.
    temp.writeFile("repo/file.txt", "three\n");
    temp.git({"add", "file.txt"}, "repo");
    ASSERT_NE(temp.gitStatus({"-c", "core.editor=true", "rebase", "--continue"}, "repo"), 0);
    EXPECT_EQ(temp.git({"log", "-1", "--format=%B"}, "repo"), "first\n\nthird\n\n")
        << "git's own commit of it";
    // Here the line beginning with '#' is the commit's subject and has to stay. Only the start is
    // compared, which leaves open what git adds after it for the conflict.
    EXPECT_TRUE(messageAtStop().startsWith("#42 second\n")) << messageAtStop().toStdString();
}

TEST(ZODivWorkingTreeStatus, readsWhatIsInProgress)
{
    // begin gets a repository that is on main and has diverged from topic, and must leave the
    // operation under way. mode is the currentMergeMode expected afterwards.
    struct Case {
        const char* name;
        std::function<void(TemporaryRepository&)> begin;
        unsigned mode;
    };
    // Both branches change the same line from a common base, so replaying one on the other
    // conflicts. HEAD is left on main.
    const auto diverge = [](TemporaryRepository& temp) {
        temp.writeFile("repo/file.txt", "base\n");
        temp.commitAll("repo", "base");
        temp.git({"switch", "-q", "-c", "topic"}, "repo");
        temp.writeFile("repo/file.txt", "topic\n");
        temp.commitAll("repo", "topic");
        temp.git({"switch", "-q", "main"}, "repo");
        temp.writeFile("repo/file.txt", "main\n");
        temp.commitAll("repo", "main");
    };
    const Case cases[] = {
        {"rebase",
         [](TemporaryRepository& t) {
             t.git({"switch", "-q", "topic"}, "repo");
             EXPECT_NE(t.gitStatus({"rebase", "-q", "main"}, "repo"), 0);
         },
         3},
        {"interactive rebase",
         [](TemporaryRepository& t) {
             t.git({"switch", "-q", "topic"}, "repo");
             EXPECT_NE(t.gitStatus({"-c", "sequence.editor=true", "rebase", "-q", "-i", "main"}, "repo"), 0);
         },
         4},
        {"cherry-pick",
         [](TemporaryRepository& t) {
             EXPECT_NE(t.gitStatus({"cherry-pick", "topic"}, "repo"), 0);
         },
         5},
        {"revert",
         [](TemporaryRepository& t) {
             // A further commit on the same line is needed for a conflict: reverting the newest
             // commit would apply without trouble, while HEAD~1 no longer matches the file.
             t.writeFile("repo/file.txt", "again\n");
             t.commitAll("repo", "again");
             EXPECT_NE(t.gitStatus({"revert", "--no-edit", "HEAD~1"}, "repo"), 0);
         },
         6},
        {"squash merge",
         [](TemporaryRepository& t) {
             // The "ours" strategy keeps main's contents, so nothing conflicts and git exits
             // normally. This case is therefore recognised without unmerged files, from what
             // --squash leaves behind for the coming commit.
             t.git({"merge", "--squash", "-q", "-s", "ours", "topic"}, "repo");
         },
         2},
        {"am",
         [](TemporaryRepository& t) {
             // The patch is written beside the repository, not in it, so it does not become an
             // untracked file there.
             t.writeFile("topic.mbox", t.git({"format-patch", "-1", "--stdout", "topic"}, "repo"));
             EXPECT_NE(t.gitStatus({"am", "-3", t.path("topic.mbox")}, "repo"), 0);
         },
         7},
    };
    for (const Case& c : cases) {
        // A new repository for each case, so that what one operation leaves in the Git directory
        // cannot be read as part of the next.
        TemporaryRepository temp;
        const QString repo = temp.makeRepository();
        diverge(temp);
        c.begin(temp);
        ErrorPtr error;
        const auto state =
            ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo))
                .mergeState(&error);
        ASSERT_TRUE(state) << c.name;
        EXPECT_EQ(state->currentMergeMode, c.mode) << c.name;
        // For both kinds of rebase the merged revision is the commit being rebased onto. topic has
        // one commit of its own, so the sequence has a single step.
        if (c.mode == 3 || c.mode == 4) {
            EXPECT_EQ(state->mergedRevision,
                      QString::fromLatin1(temp.git({"rev-parse", "main"}, "repo").trimmed()))
                << c.name;
            EXPECT_EQ(state->lastSequenceStep, 1u) << c.name;
        }
        // git format-patch puts "[PATCH]" before the subject. The expected message has no such
        // prefix, as in the commit git am would make.
        if (c.mode == 7) {
            EXPECT_EQ(state->nextSequenceStep, 1u);
            EXPECT_EQ(state->lastSequenceStep, 1u);
            EXPECT_EQ(state->mergeCommitMessage, "topic\n") << "the patch's own message";
        }
        EXPECT_TRUE(state->bisectStart.isEmpty()) << c.name;
    }
    // A cherry-pick of three commits stopped at the first: it and the two after it are left.
    TemporaryRepository sequence;
    const QString repo = sequence.makeRepository();
    diverge(sequence);
    sequence.git({"switch", "-q", "topic"}, "repo");
    // topic now has three commits that main lacks. Only the oldest touches file.txt, so the
    // cherry-pick stops at its first step with the other two still waiting.
    for (const char* text : {"1\n", "2\n"}) {
        sequence.writeFile("repo/other.txt", text);
        sequence.commitAll("repo", text);
    }
    sequence.git({"switch", "-q", "main"}, "repo");
    EXPECT_NE(sequence.gitStatus({"cherry-pick", "topic~2", "topic~1", "topic"}, "repo"), 0);
    const auto stopped =
        ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo))
            .mergeState(nullptr);
    ASSERT_TRUE(stopped);
    EXPECT_EQ(stopped->currentMergeMode, 5u);
    // git's todo list keeps abbreviated hashes.
    ASSERT_GE(stopped->nextSequenceRevision.size(), 7);
    // The stored hash may be shortened, so it is compared as a prefix. The length check before it
    // matters, because an empty string is a prefix of everything.
    EXPECT_TRUE(QString::fromLatin1(sequence.git({"rev-parse", "topic~2"}, "repo"))
                    .startsWith(stopped->nextSequenceRevision));
    EXPECT_EQ(stopped->lastSequenceStep, 3u);
    // Its stop committed by hand, nothing is stopped, but the rest of the list waits: still a
    // cherry-pick, with no commit being applied.
    sequence.git({"checkout", "--theirs", "--", "file.txt"}, "repo");
    sequence.git({"add", "file.txt"}, "repo");
    // A plain commit ends the single pick but does not advance the sequence, which only git
    // cherry-pick --continue would do.
    sequence.git({"commit", "-q", "--no-edit"}, "repo");
    const auto between =
        ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo))
            .mergeState(nullptr);
    ASSERT_TRUE(between);
    EXPECT_EQ(between->currentMergeMode, 5u);
    EXPECT_TRUE(between->mergedRevision.isEmpty());
    EXPECT_EQ(between->lastSequenceStep, 3u) << "git's list still starts with the commit just made";

    // With nothing under way there is still a state object, with mode 0, so a null result can be
    // kept for a failed read.
    TemporaryRepository clean;
    const auto state = ZODivMergeManager::mergeManagerWithRepository(
                           ZODivRepository::repositoryWithPath(clean.makeRepository()))
                           .mergeState(nullptr);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->currentMergeMode, 0u);

    // A bisect is read beside whatever else goes on, and it outlives a checkout.
    clean.git({"bisect", "start"}, "repo");
    // git notes the starting branch when the bisect begins. Moving to a new branch must not change
    // the answer, and a bisect alone leaves the mode at 0.
    clean.git({"switch", "-q", "-c", "elsewhere"}, "repo");
    const auto bisecting =
        ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(clean.path("repo")))
            .mergeState(nullptr);
    ASSERT_TRUE(bisecting);
    EXPECT_EQ(bisecting->currentMergeMode, 0u);
    EXPECT_EQ(bisecting->bisectStart, "main");
}

// A rebase that keeps its merges stops counting the commits it replays, not git's labels and resets:
// stopped on the last of four commits (two picks, the merge, one more pick), it is at 4 of 4.
// A rebase of either backend or a merge run with --autostash, stopped on conflicts, keeps the local
// changes in a stash commit of its own until it ends; one run without keeps none.
TEST(ZODivWorkingTreeStatus, readsTheAutostashAMergeOrRebaseKeepsTheLocalChangesIn)
{
    // rebases selects the branch the command is run from. keepsChanges says both whether a local
    // change is made first and whether an autostash is expected.
    const struct {
        const char* name;
        QStringList command;
        bool rebases;
        bool keepsChanges;
    } cases[] = {
        {"rebase", {"rebase", "-q", "--autostash", "main"}, true, true},
        {"rebase of the apply backend", {"rebase", "-q", "--apply", "--autostash", "main"}, true, true},
        {"merge", {"merge", "-q", "--autostash", "topic"}, false, true},
        {"squash merge", {"merge", "-q", "--squash", "--autostash", "topic"}, false, true},
        {"rebase without", {"rebase", "-q", "main"}, true, false},
    };
    for (const auto& c : cases) {
        TemporaryRepository temp;
        const QString repo = temp.makeRepository();
        temp.writeFile("repo/file.txt", "base\n");
        // Neither branch touches this file, so the local change to it plays no part in the
        // conflict, which comes from file.txt alone.
        temp.writeFile("repo/other.txt", "other\n");
        temp.commitAll("repo", "base");
        temp.git({"switch", "-q", "-c", "topic"}, "repo");
        temp.writeFile("repo/file.txt", "topic\n");
        temp.commitAll("repo", "topic");
        temp.git({"switch", "-q", "main"}, "repo");
        temp.writeFile("repo/file.txt", "main\n");
        temp.commitAll("repo", "main");
        // A rebase replays topic onto main and has to start on topic. A merge brings topic into
        // main and stays there.
        if (c.rebases)
            temp.git({"switch", "-q", "topic"}, "repo");
        // The case without --autostash needs an unchanged tree, since git refuses to start a
        // rebase over local changes and would leave no operation to read.
        if (c.keepsChanges)
            temp.writeFile("repo/other.txt", "other, changed\n");
        EXPECT_NE(temp.gitStatus(c.command, "repo"), 0) << c.name;
        const auto state =
            ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo))
                .mergeState(nullptr);
        ASSERT_TRUE(state) << c.name;
        // Shows that the command really stopped halfway. A refusal to start also gives a non-zero
        // exit, but no mode.
        ASSERT_NE(state->currentMergeMode, 0u) << c.name;
        if (!c.keepsChanges) {
            EXPECT_EQ(state->autostash, QString()) << c.name;
            continue;
        }
        ASSERT_FALSE(state->autostash.isEmpty()) << c.name;
        // Reads the file through the reported revision, which proves that it names a commit
        // holding the local version and is not merely some non-empty text.
        EXPECT_EQ(temp.git({"show", state->autostash + ":other.txt"}, "repo"), "other, changed\n") << c.name;
    }
}

// topic has four commits to replay: "t", "s", the merge and "topic file". Only the last one
// touches file.txt, which main changed as well, so the first three go through and the rebase stops
// at the fourth.
TEST(ZODivWorkingTreeStatus, aRebaseKeepingMergesCountsItsCommitsAlone)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    temp.writeFile("repo/file.txt", "base\n");
    temp.commitAll("repo", "base");
    temp.git({"switch", "-q", "-c", "topic"}, "repo");
    temp.writeFile("repo/t.txt", "t\n");
    temp.commitAll("repo", "t");
    temp.git({"switch", "-q", "-c", "side"}, "repo");
    temp.writeFile("repo/s.txt", "s\n");
    temp.commitAll("repo", "s");
    temp.git({"switch", "-q", "topic"}, "repo");
    // topic has not moved since "side" was branched off, so git would simply fast-forward. --no-ff
    // forces the merge commit that this test is about.
    temp.git({"merge", "-q", "--no-ff", "-m", "merge side", "side"}, "repo");
    temp.writeFile("repo/file.txt", "topic\n");
    temp.commitAll("repo", "topic file");
    temp.git({"switch", "-q", "main"}, "repo");
    temp.writeFile("repo/file.txt", "main\n");
    temp.commitAll("repo", "main file");
    temp.git({"switch", "-q", "topic"}, "repo");
    EXPECT_NE(temp.gitStatus({"rebase", "--rebase-merges", "main"}, "repo"), 0);

    const auto state =
        ZODivMergeManager::mergeManagerWithRepository(ZODivRepository::repositoryWithPath(repo))
            .mergeState(nullptr);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->nextSequenceStep, 4u);
    EXPECT_EQ(state->lastSequenceStep, 4u);
    // git moves the branch only when the rebase ends, so "topic" still names the original last
    // commit. The reported hash may be shortened, hence the prefix comparison.
    EXPECT_TRUE(
        QString::fromLatin1(temp.git({"rev-parse", "topic"}, "repo")).startsWith(state->lastSequenceRevision))
        << state->lastSequenceRevision.toStdString();
}

// An empty list must mean "nothing". Some git commands, git reset among them, act on everything
// when they are given no path, so passing an empty list on could undo the whole index.
TEST(ZODivWorkingTreeManager, emptyPathListsRunNoGitAndChangeNothing)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // One staged change to an existing file and one staged new file, so that both an unstaging and
    // a removal would be visible afterwards.
    temp.writeFile("repo/README.md", "staged\n");
    temp.writeFile("repo/new", "new\n");
    temp.git({"add", "."}, "repo");
    // Lists mode, object hash and stage for every path in the index, so equal output means that no
    // entry was changed, added or dropped.
    const QByteArray before = temp.git({"ls-files", "-s"}, "repo");
    const auto manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
    ErrorPtr error;
    EXPECT_TRUE(manager.unstageFiles({}, &error));
    EXPECT_TRUE(manager.untrackFiles({}, &error));
    EXPECT_TRUE(manager.removeFiles({}, &error));
    EXPECT_TRUE(manager.stageFiles({}, &error));
    EXPECT_TRUE(manager.revertFiles({}, "HEAD", &error));
    EXPECT_EQ(temp.git({"ls-files", "-s"}, "repo"), before);
    EXPECT_TRUE(QFile::exists(temp.path("repo/new")));
}

// git exits with the post-checkout hook's status after it has switched: that failure is the hook's,
// and the checkout stands. A checkout git refuses before switching stays a plain failure.
TEST(ZODivWorkingTreeManager, aCheckoutWhosePostCheckoutHookFailsSaysItSwitched)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // The branch points at the commit already checked out, so the switch has no files to change
    // and only the hook can fail.
    temp.git({"branch", "other"}, "repo");
    // Holds a commit hash, not the branch name. Checking it out detaches HEAD, which is why the
    // second case expects plain "HEAD".
    const QString main = QString::fromLatin1(temp.git({"rev-parse", "HEAD"}, "repo").trimmed());
    temp.writeFile("repo/.git/hooks/post-checkout", "#!/bin/sh\necho \"hook: no\" >&2\nexit 1\n");
    // git skips a hook that is not executable, and the checkout would then succeed.
    QFile::setPermissions(temp.path("repo/.git/hooks/post-checkout"),
                          QFile::permissions(temp.path("repo/.git/hooks/post-checkout")) | QFile::ExeOwner);
    const auto manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
    const struct {
        QString revision;
        const char* head;
    } cases[] = {{"other", "refs/heads/other"}, {main, "HEAD"}};
    // The cases run in turn in one repository: the first ends on "other" and the second leaves it
    // again, so each is a real move of HEAD.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.head);
        ErrorPtr error;
        EXPECT_FALSE(manager.checkoutRevision(c.revision, &error));
        ASSERT_TRUE(error);
        EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::CheckoutHookFailed)));
        EXPECT_EQ(error->userInfo().value(ZODivRevisionErrorKey).toString(), c.revision);
        // What the hook wrote to its error stream is passed on as it was, final newline included.
        EXPECT_EQ(error->userInfo().value(ZODivCommandErrorOutputErrorKey).toString(), "hook: no\n");
        EXPECT_EQ(temp.git({"rev-parse", "--symbolic-full-name", "HEAD"}, "repo").trimmed(), c.head);
    }

    // Removed first, so that the failure below can only be git's own refusal.
    QFile::remove(temp.path("repo/.git/hooks/post-checkout"));
    temp.git({"checkout", "-q", "other"}, "repo");
    temp.writeFile("repo/README.md", "on other\n");
    temp.commitAll("repo", "other");
    // The two branches now differ in README.md and it has an uncommitted edit as well. Switching
    // to main would overwrite that edit, so git refuses before it moves HEAD.
    temp.writeFile("repo/README.md", "local\n");
    ErrorPtr error;
    EXPECT_FALSE(manager.checkoutRevision("main", &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::CommandFailed))) << "refused, still on other";
}

TEST(ZODivWorkingTreeManager, refusesToRemoveOutsideTheWorkingTreeAndResolvesRevisionsFirst)
{
    TemporaryRepository temp;
    const QString repo = temp.makeRepository();
    // Lies next to the repository folder, where "../outside" leads from the working tree's root.
    temp.writeFile("outside", "keep\n");
    const auto manager =
        ZODivWorkingTreeManager::workingTreeManagerWithRepository(ZODivRepository::repositoryWithPath(repo));
    ErrorPtr error;
    EXPECT_FALSE(manager.removeFiles({"../outside"}, &error));
    ASSERT_TRUE(error);
    // The path is turned down as an argument, and the check below confirms that the file outside
    // was left alone.
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::InvalidArgument)));
    EXPECT_TRUE(QFile::exists(temp.path("outside")));

    // Cleared so that the next checks cannot be satisfied by the error of the call before.
    error.reset();
    // Handed to git as it stands, this text would be taken for an option. It has to be looked up
    // as a revision first, and as no revision has that name the reset fails without running.
    EXPECT_FALSE(manager.resetToRevision("--hard", ZODivResetMode::Hard, &error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision)));
    // The same rule for reverting files: a revision that looks like an option makes the call fail.
    EXPECT_FALSE(manager.revertFiles({"README.md"}, "-q", &error));
}
