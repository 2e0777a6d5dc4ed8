/*
 * Runs patches and diffs through a real repository and checks the outcome with git's own status,
 * with file bytes and with the parsed diff. Changes are made with plain file writes and git
 * commands, then the manager or an action reads or applies them. Where a test looks up an entry,
 * reload() has to come first, because the entries come from the last loaded status. Results arrive
 * in completion handlers, so each test pumps the main queue until its result is set and only then
 * looks at it.
 */
#include "WorkingTreeFixture.h"

#include "VLGitApplyPatchAction.h"
#include "VLGitApplyPatchActionValidator.h"
#include "VLGitDiffOptions.h"
#include "VLGitSavePatchAction.h"

#include <QDir>
#include <QFile>

namespace {

// Gives a marker text for a file that can't be opened, so a lost file fails a comparison visibly
// and is not taken for an empty one.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Turns the manager's asynchronous diff calls into one blocking call. isStaged picks the pair to
// compare: index against base when true, working tree against index when false.
std::optional<ZODivDiff> diffOfEntry(VLGitWorkingTreeManager& manager, const VLGitWorkingTreeEntry& entry,
                                     bool isStaged)
{
    // The outer optional says whether the handler has answered, the inner one whether there was a
    // diff. With a single optional, an answer of "no diff" would look like no answer and the pump
    // would wait on.
    std::optional<std::optional<ZODivDiff>> diff;
    const auto handler = [&diff](const std::optional<ZODivDiff>& loaded, const ErrorPtr& error) {
        EXPECT_FALSE(error);
        // The result is stored from the main queue, the one being pumped below, whatever thread
        // calls the handler. The loaded value is captured by copy because the handler's reference
        // need not outlive the handler.
        MainQueue::async([&diff, loaded] { diff = loaded; });
    };
    if (isStaged)
        manager.diffByComparingIndexToBaseForEntry(entry, nullptr, handler);
    else
        manager.diffByComparingWorkingTreeToIndexForEntry(entry, nullptr, handler);
    EXPECT_TRUE(pumpMainQueueUntil([&] { return diff.has_value(); }));
    // A wait that ran out also comes back as no diff, after the expectation above has recorded the
    // failure.
    return diff.value_or(std::nullopt);
}

} // namespace

// Drives one patch through the option bits. As the cases show, 0 changes files only, 1 the index
// only, 2 both, and 4 is added to reverse, so 5 is 1 + 4: the index only, backwards.
TEST_F(WorkingTreeFixture, patchesApplyToFilesIndexAndBackwards)
{
    makeRepository();
    write("README.md", "hello\nwörld\n");
    // The patch is taken while the edit is in the file, and the checkout then restores "hello\n",
    // so the first case starts from a clean tree.
    const QByteArray patch = git({"diff"});
    git({"checkout", "--", "README.md"});

    struct Case {
        unsigned options;
        const char* status;  // `git status --porcelain` afterwards
        QByteArray contents; // README.md afterwards
    };
    // The order matters: every case starts where the one before it ended. Case 4 undoes case 0 and
    // case 5 undoes case 1, which leaves a clean tree for the next forward patch. After case 1 the
    // status is "MM" because the index has the new line while the file still lacks it, so the file
    // differs from the index as well.
    const Case cases[] = {
        {0, " M README.md\n", "hello\nwörld\n"}, // files only
        {4, "", "hello\n"},                      // the undo: the same patch in reverse
        {1, "MM README.md\n", "hello\n"},        // the index only
        {5, "", "hello\n"},                      // and back
        {2, "M  README.md\n", "hello\nwörld\n"}, // both
    };
    for (const Case& c : cases) {
        const auto action = std::make_shared<VLGitApplyPatchAction>(record);
        action->setPatchData(patch);
        action->setOptions(c.options);
        // An empty optional means the action is still running; a null ErrorPtr inside it means it
        // has finished without an error.
        std::optional<ErrorPtr> result;
        action->performActionWithCompletionHandler([&result](const ErrorPtr& error) { result = error; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); })) << c.options;
        EXPECT_FALSE(*result) << c.options;
        EXPECT_TRUE(action->needsReloadWorkingTreeStatus());
        EXPECT_EQ(git({"status", "--porcelain"}), QByteArray(c.status)) << c.options;
        EXPECT_EQ(contents(folders.path("repo/README.md")), c.contents) << c.options;
    }

    // A patch that does not apply changes nothing, fails the action and still announces the change.
    notifications.clear();
    // The last case left the added line in both the index and the file, so the same patch no
    // longer fits. The status compared below is therefore the one case 2 produced.
    const ErrorPtr error = waitFor([&](auto handler) { manager->applyPatch(patch, 2, std::move(handler)); });
    EXPECT_TRUE(error);
    EXPECT_EQ(git({"status", "--porcelain"}), "M  README.md\n");
    EXPECT_EQ(notifications.named(VLGitRepositoryDidChangeWorkingTreeNotification).size(), 1);
}

// Asks the validator alone: the refusal comes from the kind of repository, with no patch given and
// no status loaded.
TEST_F(WorkingTreeFixture, applyingNeedsAWorkingCopy)
{
    makeRepository(RepositoryState::Bare);
    VLGitApplyPatchActionValidator validator(record);
    ErrorPtr error;
    EXPECT_FALSE(validator.validate(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->localizedFailureReason(), QStringLiteral("Bare repository with no working copy"));
}

// Covers a round trip with the awkward kinds of change together: a text edit, a binary file whose
// name starts with a dash, and a staged rename to a name with a space. The text and binary edits
// stay unstaged and the rename is staged, so the two patches touch different files.
TEST_F(WorkingTreeFixture, loadedPatchesApplyBackToTheSameChanges)
{
    makeRepository();
    write("notes.txt", "one\n");
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end. The "--" in the add below keeps git from reading the name as an option.
    write("-dash.bin", QByteArray("\x00\x01\x02", 3));
    git({"add", "--", "notes.txt", "-dash.bin"});
    git({"commit", "-q", "-m", "files"});
    git({"mv", "notes.txt", "renamed notes.txt"});
    write("README.md", "hello\nchanged\n");
    write("-dash.bin", QByteArray("\x00\x09\x02\xff", 4));
    ASSERT_FALSE(reload());
    // Kept as the reference for the end of the test, where both patches have been taken back and
    // applied again.
    const QByteArray statusBefore = git({"status", "--porcelain"});

    // Blocking wrapper around the two patch calls. The entries argument has three meanings: a list
    // gives those entries, std::nullopt the whole tree, and an empty list nothing at all, which
    // must not be widened to the whole tree.
    const auto patchOf = [&](bool isStaged, const std::optional<QList<VLGitWorkingTreeEntry>>& entries) {
        std::optional<QByteArray> patch;
        const auto handler = [&patch](const QByteArray& loaded, const ErrorPtr& error) {
            EXPECT_FALSE(error);
            MainQueue::async([&patch, loaded] { patch = loaded; });
        };
        if (isStaged)
            manager->patchByComparingIndexToBaseForEntries(entries, nullptr, handler);
        else
            manager->patchByComparingWorkingTreeToIndexForEntries(entries, nullptr, handler);
        EXPECT_TRUE(pumpMainQueueUntil([&] { return patch.has_value(); }));
        return patch.value_or(QByteArray());
    };
    // These two entries are all the unstaged changes there are, which is why the patch can be
    // compared byte for byte with the one for the whole tree.
    const QByteArray unstaged =
        patchOf(false, QList<VLGitWorkingTreeEntry>{*entry("README.md"), *entry("-dash.bin")});
    EXPECT_TRUE(unstaged.contains("GIT binary patch")) << "binary changes go whole";
    EXPECT_EQ(unstaged, patchOf(false, std::nullopt)) << "no entries: the whole tree";
    EXPECT_TRUE(patchOf(false, QList<VLGitWorkingTreeEntry>()).isEmpty());
    // The staged rename stays a rename, not an added file.
    const QByteArray staged = patchOf(true, QList<VLGitWorkingTreeEntry>{*entry("renamed notes.txt")});
    EXPECT_TRUE(staged.contains("rename from notes.txt")) << staged.constData();

    // Taking the changes back with the patches and then applying them again restores the state.
    ASSERT_FALSE(waitFor([&](auto handler) { manager->applyPatch(unstaged, 4, std::move(handler)); }));
    // 2 | 4 reverses the rename in the index and in the files together. With 4 alone the index
    // would keep the rename and the status below would not be empty.
    ASSERT_FALSE(waitFor([&](auto handler) { manager->applyPatch(staged, 2 | 4, std::move(handler)); }));
    EXPECT_EQ(git({"status", "--porcelain"}), "");
    // Forward again, the staged patch goes to both places and the unstaged one to the files only,
    // so each change returns to the side it came from.
    ASSERT_FALSE(waitFor([&](auto handler) { manager->applyPatch(staged, 2, std::move(handler)); }));
    ASSERT_FALSE(waitFor([&](auto handler) { manager->applyPatch(unstaged, 0, std::move(handler)); }));
    EXPECT_EQ(git({"status", "--porcelain"}), statusBefore);
}

// A saved patch moves a submodule's pointer, whatever form the user's diff.submodule gives it in a
// terminal: its log is no patch, and its own files' diff would be applied to the superproject.
TEST_F(WorkingTreeFixture, aSubmodulesPatchMovesItsPointerWhateverTheUsersDiffSettingsSay)
{
    makeRepository(RepositoryState::Submodule);
    // The submodule's commit before and after the inner commit are the two values the
    // superproject's patch has to carry.
    const QByteArray before = git({"-C", "sub", "rev-parse", "HEAD"}).trimmed();
    write("sub/inner.txt", "inside\n");
    git({"-C", "sub", "add", "inner.txt"});
    git({"-C", "sub", "commit", "-q", "-m", "inner"});
    const QByteArray after = git({"-C", "sub", "rev-parse", "HEAD"}).trimmed();
    ASSERT_FALSE(reload());
    // This must be the very end of the patch. A log of commits, or a diff of the submodule's own
    // files after the pointer lines, would fail the endsWith check.
    const QByteArray pointer = "-Subproject commit " + before + "\n+Subproject commit " + after + "\n";
    for (const char* form : {"log", "diff", "short"}) {
        git({"config", "diff.submodule", form});
        std::optional<QByteArray> patch;
        manager->patchByComparingWorkingTreeToIndexForEntries(
            QList<VLGitWorkingTreeEntry>{*entry("sub")}, nullptr,
            [&patch](const QByteArray& loaded, const ErrorPtr& error) {
                EXPECT_FALSE(error);
                MainQueue::async([&patch, loaded] { patch = loaded; });
            });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return patch.has_value(); })) << form;
        EXPECT_TRUE(patch->endsWith(pointer)) << form << ": " << patch->constData();
        // The inner commit adds only this file, so its name in the patch would mean that the
        // submodule's own diff had got in.
        EXPECT_FALSE(patch->contains("inner.txt")) << form;
    }
}

// A saved patch applies where the user reads diffs without context lines (diff.context=0), which
// git apply and git am refuse anywhere but at a file's start and end.
TEST_F(WorkingTreeFixture, savedPatchesApplyWhateverContextTheUsersDiffsHave)
{
    makeRepository();
    write("notes.txt", "1\n2\n3\n4\n5\n6\n7\n8\n");
    git({"add", "notes.txt"});
    git({"commit", "-q", "-m", "notes"});
    write("notes.txt", "1\nTWO\n3\n4\n5\n6\n7\n8\n");
    git({"commit", "-q", "-a", "-m", "two"});
    const QString two = QString::fromLatin1(git({"rev-parse", "HEAD"}).trimmed());
    write("notes.txt", "1\nTWO\n3\n4\n5\n6\nSEVEN\n8\n");
    ASSERT_FALSE(reload());
    // Set before either patch is made, so both ways of saving have to override it.
    git({"config", "diff.context", "0"});

    std::optional<QByteArray> unstaged;
    manager->patchByComparingWorkingTreeToIndexForEntries(
        QList<VLGitWorkingTreeEntry>{*entry("notes.txt")}, nullptr,
        [&unstaged](const QByteArray& loaded, const ErrorPtr& error) {
            EXPECT_FALSE(error);
            MainQueue::async([&unstaged, loaded] { unstaged = loaded; });
        });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return unstaged.has_value(); }));
    // The patch files are kept beside the repository folder, so they are not part of the tree that
    // is reset and patched below.
    folders.writeFile("unstaged.patch", *unstaged);
    QDir().mkpath(folders.path("patches"));
    const auto action = std::make_shared<VLGitSavePatchAction>(record);
    action->setRevisions({two});
    action->setDestinationURL(QUrl::fromLocalFile(folders.path("patches")));
    action->setOptions(std::make_shared<VLGitDiffOptions>());
    std::optional<ErrorPtr> result;
    action->performActionWithCompletionHandler([&result](const ErrorPtr& error) { result = error; });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
    ASSERT_FALSE(*result);
    ASSERT_EQ(action->createdPatchFileURLs().size(), 1);

    git({"reset", "-q", "--hard", "HEAD~1"});
    EXPECT_EQ(folders.gitStatus({"am", "-q", action->createdPatchFileURLs().first().toLocalFile()}, "repo"),
              0);
    EXPECT_EQ(folders.gitStatus({"apply", folders.path("unstaged.patch")}, "repo"), 0);
    EXPECT_EQ(contents(folders.path("repo/notes.txt")), "1\nTWO\n3\n4\n5\n6\nSEVEN\n8\n");
}

TEST_F(WorkingTreeFixture, diffsOfRenamedEntriesAreRenames)
{
    makeRepository();
    // Four lines are committed, the rename is staged, and a fifth line is written to the renamed
    // file only. The entry thus has a staged rename and an unstaged edit at once.
    write("notes.txt", "one\ntwo\nthree\nfour\n");
    git({"add", "--", "notes.txt"});
    git({"commit", "-q", "-m", "notes"});
    git({"mv", "--", "notes.txt", "-renamed notes.txt"});
    write("-renamed notes.txt", "one\ntwo\nthree\nfour\nfive\n");
    ASSERT_FALSE(reload());
    const auto renamed = entry("-renamed notes.txt");
    ASSERT_TRUE(renamed && renamed->isRenamed());

    const auto diffOf = [&](bool isStaged) { return diffOfEntry(*manager, *renamed, isStaged); };
    const std::optional<ZODivDiff> staged = diffOf(true);
    ASSERT_TRUE(staged);
    EXPECT_EQ(staged->filePath(), QStringLiteral("-renamed notes.txt"));
    EXPECT_EQ(staged->oldFilePath(), QStringLiteral("notes.txt")) << "a rename, not an added file";
    // The index already knows the file by its new name, so against the working tree both sides
    // have that name and the old one must not appear.
    const std::optional<ZODivDiff> unstaged = diffOf(false);
    ASSERT_TRUE(unstaged);
    EXPECT_EQ(unstaged->filePath(), QStringLiteral("-renamed notes.txt"));
    EXPECT_EQ(unstaged->oldFilePath(), QStringLiteral("-renamed notes.txt"));
}

// A name that is not UTF-8 reaches git as its own bytes, so its diff is found.
TEST_F(WorkingTreeFixture, diffsOfEntriesWithNonUTF8NamesAreFound)
{
    makeRepository();
    // 0xE9 followed by a space and a lone 0xFF are not valid UTF-8, so decoding these names to
    // text and encoding them again could lose the original bytes.
    const QByteArray tracked("caf\xe9 notes.txt");
    const QByteArray untracked("new\xff.txt");
    const QByteArray folder = QFile::encodeName(folders.path("repo")) + '/';
    // Opens the file with fopen because QFile takes its name as a QString, which could not be
    // relied on to carry these bytes. AutoCloseHandle makes QFile close the handle when it goes
    // out of scope. The assertion returns from the lambda only, not from the test.
    const auto writeBytes = [&](const QByteArray& name, const QByteArray& bytes) {
        QFile file;
        ASSERT_TRUE(file.open(::fopen((folder + name).constData(), "wb"), QIODevice::WriteOnly,
                              QFileDevice::AutoCloseHandle));
        file.write(bytes);
    };
    writeBytes(tracked, "one\n");
    git({"add", "-A"});
    git({"commit", "-q", "-m", "tracked"});
    // One line is committed, two are staged and three are in the file, so the tracked name has
    // both a staged and an unstaged diff. The other file is written after the last add and so
    // stays untracked.
    writeBytes(tracked, "one\ntwo\n");
    git({"add", "-A"});
    writeBytes(tracked, "one\ntwo\nthree\n");
    writeBytes(untracked, "new\n");
    ASSERT_FALSE(reload());

    struct Case {
        QByteArray path;
        bool isStaged;
    };
    for (const Case& c : {Case{tracked, true}, Case{tracked, false}, Case{untracked, false}}) {
        const auto found = entry(c.path);
        // Failure messages show the name in hex, as its bytes may not print.
        ASSERT_TRUE(found) << c.path.toHex().constData();
        const std::optional<ZODivDiff> diff = diffOfEntry(*manager, *found, c.isStaged);
        ASSERT_TRUE(diff) << c.path.toHex().constData() << " staged " << c.isStaged;
        EXPECT_EQ(diff->filePathBytes(), c.path);
    }
}

TEST_F(WorkingTreeFixture, entryDataIsTheFilesBytesOrNone)
{
    makeRepository();
    // The explicit length keeps the zero byte and what follows it. The line endings inside would
    // show any newline conversion on the way.
    const QByteArray bytes("\x89PNG\r\n\x1a\n\x00\xff", 10);
    write("image.png", bytes);
    ASSERT_EQ(QFile::link(QStringLiteral("image.png"), folders.path("repo/link")), true);
    ASSERT_FALSE(reload());
    const auto dataOf = [&](const VLGitWorkingTreeEntry& entry) {
        // Two optionals again: "not answered yet" has to differ from "answered with no data",
        // which the last check expects.
        std::optional<std::optional<QByteArray>> data;
        manager->dataForEntry(entry, [&data](const std::optional<QByteArray>& loaded, const ErrorPtr& error) {
            EXPECT_FALSE(error);
            MainQueue::async([&data, loaded] { data = loaded; });
        });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return data.has_value(); }));
        return data.value_or(std::nullopt);
    };
    EXPECT_EQ(dataOf(*entry("image.png")), bytes);
    EXPECT_EQ(dataOf(*entry("link")), QByteArray("image.png"))
        << "a link's data is its target, as git stores it";
    // The entry is copied before its file is removed and the status is not loaded again, so the
    // data must be read from disk at the time of the call.
    const VLGitWorkingTreeEntry image = *entry("image.png");
    QFile::remove(folders.path("repo/image.png"));
    EXPECT_EQ(dataOf(image), std::nullopt) << "a file that is gone reads as none, without an error";
}

TEST_F(WorkingTreeFixture, savedPatchesAreNumberedFromTheOldestCommitAndFailuresAreNamed)
{
    makeRepository();
    QStringList revisions; // newest first, as lists show them
    for (const char* name : {"alpha", "beta", "gamma"}) {
        // Each commit adds one file named after it, so the name found in a patch tells which
        // commit it came from.
        write(QString::fromLatin1(name) + QStringLiteral(".txt"), name);
        git({"add", "-A"});
        git({"commit", "-q", "-m", name});
        revisions.prepend(QString::fromLatin1(git({"rev-parse", "HEAD"}).trimmed()));
    }
    // Settings of the user's that would add a cover letter, take the prefixes away and count a
    // series of one in each patch's subject.
    git({"config", "format.coverLetter", "true"});
    git({"config", "diff.noprefix", "true"});
    git({"config", "format.numbered", "true"});
    // Saves the revisions into a folder and returns the created files together with the error,
    // since a partly failed save has both.
    const auto save = [&](const QStringList& revisions, bool omitsPrefixes, const QString& folder) {
        auto options = std::make_shared<VLGitDiffOptions>();
        options->omitsPrefixes = omitsPrefixes;
        const auto action = std::make_shared<VLGitSavePatchAction>(record);
        action->setRevisions(revisions);
        action->setDestinationURL(QUrl::fromLocalFile(folders.path(folder)));
        action->setOptions(options);
        std::optional<ErrorPtr> result;
        action->performActionWithCompletionHandler([&result](const ErrorPtr& error) { result = error; });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
        return std::make_pair(action->createdPatchFileURLs(), result.value_or(nullptr));
    };

    QDir().mkpath(folders.path("patches"));
    const auto [files, error] = save(revisions, false, QStringLiteral("patches"));
    EXPECT_FALSE(error);
    QStringList names;
    for (const QUrl& url : files)
        names.append(url.fileName());
    EXPECT_EQ(names, (QStringList{"0001-alpha.patch", "0002-beta.patch", "0003-gamma.patch"}));
    // The prefix is there although diff.noprefix is set: the action's option decides. value()
    // gives an empty URL when there are too few files, so the check fails without reading past the
    // list.
    EXPECT_TRUE(contents(files.value(2).toLocalFile()).contains("+++ b/gamma.txt"));
    EXPECT_TRUE(contents(files.value(1).toLocalFile()).contains("\nSubject: [PATCH] beta\n"));

    QDir().mkpath(folders.path("bare"));
    // The unknown revision stands between two good ones, so the save has to go on after a failure.
    // Oldest first, the written files are alpha and then gamma, which makes plain[1] gamma's.
    const auto [plain, plainError] =
        save({revisions[0], QStringLiteral("no-such-commit"), revisions[2]}, true, QStringLiteral("bare"));
    ASSERT_TRUE(plainError) << "a commit without its file fails the action";
    EXPECT_TRUE(plainError->userInfo()
                    .value(QString::fromLatin1(ErrorFailureReasonKey))
                    .toString()
                    .contains("no-such-commit"));
    ASSERT_EQ(plain.size(), 2) << "the others are written and named";
    EXPECT_TRUE(contents(plain[1].toLocalFile()).contains("+++ gamma.txt")) << "no prefixes";
    // Each file is written aside and renamed into place: nothing else is left in the folder.
    EXPECT_EQ(QDir(folders.path("bare")).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
              (QStringList{plain[0].fileName(), plain[1].fileName()}));
}
