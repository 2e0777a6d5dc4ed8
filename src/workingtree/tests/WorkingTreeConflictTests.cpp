/*
 * Brings real git repositories into merge and rebase conflicts, runs the working tree's actions on
 * them, and compares the index, the files and the loaded conflict infos with what git itself
 * reports. The fixture class builds one standard merge with three kinds of conflict, and several
 * tests set up a special one instead: a rebase, a submodule, a link, an LFS file or differing line
 * ends. Results arrive through completion handlers, so helpers pump the main queue until the
 * handler has run. Entries come from the last reload, so a test reloads after its git commands and
 * before it hands entries to an action. Many tests record the unmerged index first, because its
 * stages are the measure of whether a conflict was kept, ended or brought back.
 */
#include "WorkingTreeFixture.h"

#include "GitRunner.h"
#include "VLGitDeleteEntriesAction.h"
#include "VLGitDeleteEntriesActionValidator.h"
#include "VLGitErrors.h"
#include "VLGitMergeMarkerScanner.h"
#include "VLGitMoveEntryAction.h"
#include "VLGitMoveEntryActionValidator.h"
#include "VLGitResolveUnmergedEntriesAction.h"
#include "VLGitResolveUnmergedEntriesActionValidator.h"
#include "VLGitRestoreUnmergedEntriesAction.h"
#include "VLGitSaveUnmergedEntriesAction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>

namespace {

// The optional around the error tells "not finished yet" from "finished without error", which a
// null ErrorPtr alone could not. If the handler does not run in time, the result is null and reads
// like success to the caller, but the failed expectation here has already marked the test as
// failed.
ErrorPtr perform(const std::shared_ptr<VLGitAction>& action)
{
    std::optional<ErrorPtr> result;
    action->performActionWithCompletionHandler([&result](const ErrorPtr& error) { result = error; });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return result.has_value(); }));
    return result.value_or(nullptr);
}

// A merge of "topic" into "main" with three conflicts: both changed "both.txt", main deleted
// "mine-deleted.txt" that topic changed, topic deleted "theirs-deleted.txt" that main changed.
class ConflictFixture : public WorkingTreeFixture {
protected:
    // After this, main is checked out with topic half merged into it, so main is "mine" and topic
    // is "theirs". The helper ends in an ASSERT, which needs a void function and leaves just the
    // helper on failure, not the test that called it.
    void makeConflicts(const QByteArray& attributes = {})
    {
        makeRepository();
        for (const char* name : {"both.txt", "mine-deleted.txt", "theirs-deleted.txt"})
            write(name, "base\n");
        folders.commitAll("repo", "base");
        git({"switch", "-q", "-c", "topic"});
        write("both.txt", "topic\n");
        // With main deleting this file, the index holds stages 1 and 3 for it and no stage 2. The
        // file deleted on topic is the mirror case, with stages 1 and 2 and no stage 3.
        write("mine-deleted.txt", "topic\n");
        QFile::remove(folders.path("repo/theirs-deleted.txt"));
        git({"add", "-A"});
        git({"commit", "-q", "-m", "topic"});
        git({"switch", "-q", "main"});
        write("both.txt", "main\n");
        write("theirs-deleted.txt", "main\n");
        QFile::remove(folders.path("repo/mine-deleted.txt"));
        git({"add", "-A"});
        git({"commit", "-q", "-m", "main"});
        // The files as git checks them out under the attributes, which the merge writes with too.
        if (!attributes.isEmpty()) {
            // The attributes are written after both commits and stay untracked, so the blobs of
            // both sides hold the plain text and just the files on disk are converted.
            write(".gitattributes", attributes);
            // Git leaves a file alone when its index entry looks up to date, so the files have to
            // be gone for the checkout to write them again, converted. The third file is not
            // listed because main has deleted it.
            for (const char* name : {"both.txt", "theirs-deleted.txt"})
                QFile::remove(folders.path(QStringLiteral("repo/") + name));
            git({"checkout", "-q", "--", "."});
        }
        // Git exits with a non-zero status when a merge stops at conflicts, so 0 here would mean
        // that there is nothing to test.
        EXPECT_NE(folders.gitStatus({"merge", "-q", "topic"}, "repo"), 0);
        ASSERT_FALSE(reload());
    }
    QList<VLGitWorkingTreeEntry> unmerged() const { return workingTree().allUnmergedWorkingTreeEntries(); }
    QByteArray contents(const QString& relative) const
    {
        QFile file(folders.path("repo/" + relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
};

// Cuts "<<<<<<< HEAD" down to "<<<<<<<", so that two conflicted files compare equal when they
// differ just in the names given to the sides. The middle line "=======" carries no name and stays
// as it is, and so does all the text between the markers.
QByteArray withoutMarkerLabels(const QByteArray& text)
{
    QList<QByteArray> lines = text.split('\n');
    for (QByteArray& line : lines) {
        if (line.startsWith("<<<<<<< ") || line.startsWith(">>>>>>> "))
            line.truncate(7);
    }
    return lines.join('\n');
}

} // namespace

// Mode 3 of the resolve action takes my side, stage 2. Where that stage is missing, as for the
// file main deleted, taking my side means removing the file that the merge had left with topic's
// content.
TEST_F(ConflictFixture, resolvingWithMyVersionTakesMySideOfEveryKindOfConflict)
{
    makeConflicts();
    ASSERT_EQ(unmerged().size(), 3);
    VLGitResolveUnmergedEntriesActionValidator validator(record);
    validator.setEntries(unmerged());
    EXPECT_TRUE(validator.validate(nullptr));

    const auto resolve = std::make_shared<VLGitResolveUnmergedEntriesAction>(record);
    resolve->setEntries(unmerged());
    resolve->setMode(3);
    EXPECT_FALSE(perform(resolve));
    EXPECT_EQ(git({"ls-files", "-u"}), "") << "no conflict left";
    EXPECT_EQ(contents("both.txt"), "main\n");
    EXPECT_EQ(contents("theirs-deleted.txt"), "main\n");
    EXPECT_EQ(contents("mine-deleted.txt"), "<missing>") << "my side deleted it";
    // My side is HEAD, so once each conflict is resolved with it, nothing is left staged against
    // HEAD.
    EXPECT_EQ(git({"diff", "--cached", "--name-only"}), "") << "the index is main's";
    // The validator judges the entries it is given, so it needs those of a fresh status. With no
    // unmerged entry among them it refuses.
    ASSERT_FALSE(reload());
    validator.setEntries(workingTree().workingTreeEntries());
    EXPECT_FALSE(validator.validate(nullptr));
}

TEST_F(ConflictFixture, restoringPutsOneVersionIntoTheFileAndKeepsTheConflict)
{
    makeConflicts();
    // The same entry serves all the restores below without a reload, as none of them ends the
    // conflict.
    const std::optional<VLGitWorkingTreeEntry> both = entry("both.txt");
    ASSERT_TRUE(both);
    struct Case {
        qint64 mode;
        QByteArray contents;
    };
    // Modes 1, 2 and 3 stand for mine, theirs and the common ancestor. The order makes each
    // restore change the file: it goes from markers to "topic", then "base", then "main", so a
    // restore that wrote nothing would show.
    const Case cases[] = {{2, "topic\n"}, {3, "base\n"}, {1, "main\n"}};
    for (const Case& c : cases) {
        const auto restore = std::make_shared<VLGitRestoreUnmergedEntriesAction>(record);
        restore->setEntries({*both});
        restore->setMode(c.mode);
        EXPECT_FALSE(perform(restore)) << c.mode;
        EXPECT_EQ(contents("both.txt"), c.contents) << c.mode;
    }
    const auto markers = std::make_shared<VLGitRestoreUnmergedEntriesAction>(record);
    markers->setEntries({*both});
    // Mode 4 merges the sides again. The file holds plain "main" at this point, so the markers
    // expected below cannot be left over from the first merge.
    markers->setMode(4);
    EXPECT_FALSE(perform(markers));
    EXPECT_TRUE(contents("both.txt").startsWith("<<<<<<<")) << contents("both.txt").constData();
    EXPECT_NE(git({"ls-files", "-u", "both.txt"}), "");

    // My version of a file I deleted does not exist: nothing at all is written.
    write("both.txt", "edited\n");
    const auto impossible = std::make_shared<VLGitRestoreUnmergedEntriesAction>(record);
    // The entry that can be restored comes first. An action that wrote file by file would already
    // have replaced "edited" before it met the entry without a stage 2, so the unchanged file
    // shows that the whole selection is checked before anything is written.
    impossible->setEntries({*both, *entry("mine-deleted.txt")});
    impossible->setMode(1);
    const ErrorPtr error = perform(impossible);
    ASSERT_TRUE(error);
    EXPECT_FALSE(VLGitErrors::isGitErrorDomain(*error)) << "Velto refused it: there is no git output to show";
    EXPECT_EQ(contents("both.txt"), "edited\n");
    // The reload is asked for even after a refusal, so a caller may not skip it because of the
    // error.
    EXPECT_TRUE(impossible->needsReloadWorkingTreeStatus());
}

// git's merge of the sides with markers needs both; where one side deleted the file the conflict
// left the other's content, and restoring the selection writes each file so.
TEST_F(ConflictFixture, restoringTheUnmergedVersionOfEveryKindOfConflictAtOnce)
{
    makeConflicts();
    const QByteArray conflictedIndex = git({"ls-files", "-u"});
    // All three files are overwritten first, so the content found afterwards can come from nothing
    // but the restore. The index is not touched by this, and its stages are what the versions are
    // read from.
    for (const char* name : {"both.txt", "mine-deleted.txt", "theirs-deleted.txt"})
        write(name, "edited\n");
    const auto restore = std::make_shared<VLGitRestoreUnmergedEntriesAction>(record);
    restore->setEntries(unmerged());
    restore->setMode(4);
    EXPECT_FALSE(perform(restore));
    EXPECT_TRUE(contents("both.txt").startsWith("<<<<<<<")) << contents("both.txt").constData();
    EXPECT_EQ(contents("mine-deleted.txt"), "topic\n");
    EXPECT_EQ(contents("theirs-deleted.txt"), "main\n");
    EXPECT_EQ(git({"ls-files", "-u"}), conflictedIndex);
}

TEST_F(ConflictFixture, savingAVersionWritesTheFilesThatHaveItBelowTheFolder)
{
    makeConflicts();
    QTemporaryDir destination;
    const auto save = std::make_shared<VLGitSaveUnmergedEntriesAction>(record);
    save->setEntries(unmerged());
    // Version 2 is their side. Of the three entries just two have a stage 3, and the one without
    // is left out without an error, unlike in a restore, where a missing version makes the action
    // fail.
    save->setVersion(2);
    save->setDestinationURL(QUrl::fromLocalFile(destination.path()));
    EXPECT_FALSE(perform(save));
    QStringList names;
    // The action reports absolute URLs in an order the test does not rely on, so they are made
    // relative to the folder and sorted before the comparison.
    for (const QUrl& url : save->createdFileURLs())
        names.append(QDir(destination.path()).relativeFilePath(url.toLocalFile()));
    names.sort();
    EXPECT_EQ(names, (QStringList{"both.txt", "mine-deleted.txt"})) << "they deleted the third";
    QFile saved(destination.filePath("both.txt"));
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.readAll(), "topic\n");
    EXPECT_NE(git({"ls-files", "-u"}), "") << "the conflicts stay";
}

// In a rebase git's own sides are the other way round: stage 2 is the branch rebased onto and
// stage 3 the commit being replayed. The actions have to swap them, so that "mine" still means the
// user's commit: mode 2 of restore yields "main" and mode 3 of resolve yields "topic".
TEST_F(ConflictFixture, duringARebaseMyVersionIsMyCommitsSide)
{
    for (const bool isInteractive : {false, true}) {
        SCOPED_TRACE(isInteractive ? "interactive rebase" : "rebase");
        if (isInteractive) {
            // A real `rebase -i` of the same commit, its todo list taken as git wrote it.
            folders.makeRepository(RepositoryState::MergeConflict, QStringLiteral("interactive"));
            // The repository comes with a merge in progress, and git refuses to switch branches
            // during one, so it is aborted first.
            folders.git({"merge", "--abort"}, QStringLiteral("interactive"));
            folders.git({"switch", "-q", "topic"}, QStringLiteral("interactive"));
            EXPECT_NE(folders.gitStatus({"-c", "sequence.editor=true", "rebase", "-i", "main"},
                                        QStringLiteral("interactive")),
                      0);
            // Record and manager are replaced together, so that the manager belongs to the same
            // repository as the actions created from the record below.
            record = makeRecord(QStringLiteral("interactive"));
            manager = VLGitWorkingTreeManager::managerWithRepository(record);
        } else {
            makeRepository(RepositoryState::RebaseInProgress);
        }
        const QString folder = isInteractive ? QStringLiteral("interactive/") : QStringLiteral("repo/");
        // The fixture's own reader looks below "repo/", so this one takes the folder of the
        // current round.
        const auto fileContents = [&] {
            QFile file(folders.path(folder + "file.txt"));
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
        };
        ASSERT_FALSE(reload());
        ASSERT_TRUE(workingTree().isMerging());
        EXPECT_EQ(workingTree().isInteractiveRebase(), isInteractive);
        // Restoring comes before resolving because it keeps the conflict. The other way round
        // there would be no stages left to restore from.
        const auto restore = std::make_shared<VLGitRestoreUnmergedEntriesAction>(record);
        restore->setEntries(unmerged());
        restore->setMode(2);
        EXPECT_FALSE(perform(restore));
        EXPECT_EQ(fileContents(), "main\n") << "theirs: the branch rebased onto";
        const auto resolve = std::make_shared<VLGitResolveUnmergedEntriesAction>(record);
        resolve->setEntries(unmerged());
        resolve->setMode(3);
        EXPECT_FALSE(perform(resolve));
        EXPECT_EQ(fileContents(), "topic\n") << "the commit being replayed is the user's own";
    }
}

TEST_F(ConflictFixture, recreatingPutsResolvedEntriesBackIntoTheirConflict)
{
    makeConflicts();
    // Index and files are recorded while the conflict is fresh, as the resolve below changes both.
    const QByteArray conflictedIndex = git({"ls-files", "-u"});
    const QStringList names{"both.txt", "mine-deleted.txt", "theirs-deleted.txt"};
    QList<QByteArray> conflictedFiles;
    for (const QString& name : names)
        conflictedFiles.append(contents(name));
    ASSERT_TRUE(conflictedFiles[0].contains("<<<<<<<"));
    write("README.md", "edited\n");
    ASSERT_FALSE(reload());
    // The entries are kept as they were during the conflict, because a status taken after the
    // resolve no longer reports them as unmerged. The edited README.md joins them as a fourth
    // entry that had no conflict, to show that it passes through without an error.
    QList<VLGitWorkingTreeEntry> entries = unmerged();
    ASSERT_EQ(entries.size(), 3);
    entries.append(*entry("README.md"));

    const auto resolve = std::make_shared<VLGitResolveUnmergedEntriesAction>(record);
    resolve->setEntries(unmerged());
    resolve->setMode(3);
    ASSERT_FALSE(perform(resolve));
    ASSERT_EQ(git({"ls-files", "-u"}), "");
    // Called twice below: once with the conflicts resolved, once with them back in place.
    const auto recreate = [&] {
        return waitFor([&](auto handler) { manager->recreateUnmergedEntries(entries, std::move(handler)); });
    };
    EXPECT_FALSE(recreate());
    EXPECT_EQ(git({"ls-files", "-u"}), conflictedIndex) << "every stage as the merge left it";
    // checkout -m labels the sides "ours" and "theirs" rather than with the merge's names.
    for (qsizetype index = 0; index < names.size(); ++index)
        EXPECT_EQ(withoutMarkerLabels(contents(names[index])), withoutMarkerLabels(conflictedFiles[index]))
            << names[index].toStdString();
    EXPECT_EQ(contents("README.md"), "edited\n") << "an entry that was not unmerged is left alone";
    // The edit must not have been staged either, so README.md may not show up among the cached
    // changes.
    EXPECT_EQ(git({"diff", "--cached", "--name-only", "--", "README.md"}), "");
    ASSERT_FALSE(reload());
    EXPECT_EQ(unmerged().size(), 3);

    // Conflicts that are still there stay as they are, the user's edits included.
    write("both.txt", "being edited\n");
    // The same entries are passed again, but now their stages are still in the index, so there is
    // nothing to recreate. Writing the conflict anew would replace "being edited" with markers.
    EXPECT_FALSE(recreate());
    EXPECT_EQ(git({"ls-files", "-u"}), conflictedIndex);
    EXPECT_EQ(contents("both.txt"), "being edited\n");
}

TEST_F(ConflictFixture, recreatingFailsWithoutChangesWhereGitKeptNoStages)
{
    makeConflicts();
    const QList<VLGitWorkingTreeEntry> entries = unmerged();
    // Adding a conflicted path resolves it: git drops its stages from the index but keeps them
    // there as undo information, from which a conflict can be recreated. The read-tree below then
    // builds an index without that information.
    git({"add", "--", "both.txt"});
    // A new index from HEAD holds no record of the resolved conflicts.
    git({"read-tree", "HEAD"});
    // Lists the whole index, not just unmerged paths, so that a partial change to any of the three
    // entries would be seen.
    const QByteArray index = git({"ls-files", "-s"});
    const ErrorPtr error =
        waitFor([&](auto handler) { manager->recreateUnmergedEntries(entries, std::move(handler)); });
    EXPECT_TRUE(error);
    EXPECT_EQ(git({"ls-files", "-s"}), index) << "nothing half-written";
}

// Recreating deals in git's stages as they are, so the swap of mine and theirs that the other
// actions make in a rebase must not be applied here. If it were, stages 2 and 3 would come back
// exchanged and the index would differ.
TEST_F(ConflictFixture, recreatingDuringARebaseKeepsGitsSides)
{
    makeRepository(RepositoryState::RebaseInProgress);
    ASSERT_FALSE(reload());
    const QList<VLGitWorkingTreeEntry> entries = unmerged();
    ASSERT_FALSE(entries.isEmpty());
    const QByteArray conflictedIndex = git({"ls-files", "-u"});
    const QByteArray conflictedFile = contents("file.txt");
    // The file is added with its markers still in it. What the resolution contained does not
    // matter, as the comparison is with the state before it.
    git({"add", "--", "file.txt"});
    EXPECT_FALSE(
        waitFor([&](auto handler) { manager->recreateUnmergedEntries(entries, std::move(handler)); }));
    EXPECT_EQ(git({"ls-files", "-u"}), conflictedIndex);
    EXPECT_EQ(withoutMarkerLabels(contents("file.txt")), withoutMarkerLabels(conflictedFile));
}

// A submodule's conflict has no file for markers: restoring its unmerged version and turning it back
// into a conflict once resolved change only the index, its checked-out commit stays.
TEST_F(ConflictFixture, aConflictedSubmoduleComesBackIntoItsConflictWithItsCheckoutKept)
{
    // The two later commits have diverged, so neither contains the other and git cannot settle the
    // submodule by moving it forward. That is what makes lib conflict in the merge.
    const auto [base, theirs, mine] = folders.makeDivergedRepository(QStringLiteral("lib"));
    makeRepository();
    // By default git refuses to clone a submodule from a local path, so this one command allows
    // it.
    git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", folders.path("lib"), "lib"});
    // Checks out a commit in the submodule and commits the new pointer together with both.txt,
    // which therefore has to be written before the call. Switching branches in the outer
    // repository does not move the submodule's checkout, so each step sets it itself, and it ends
    // at my commit.
    const auto pointLibAt = [&](const QByteArray& commit, const QString& message) {
        folders.git({"checkout", "-q", QString::fromLatin1(commit)}, QStringLiteral("repo/lib"));
        git({"add", "lib", "both.txt"});
        git({"commit", "-q", "-m", message});
    };
    write("both.txt", "base\n");
    pointLibAt(base, "Add lib");
    git({"switch", "-q", "-c", "topic"});
    write("both.txt", "topic\n");
    pointLibAt(theirs, "Their lib");
    git({"switch", "-q", "main"});
    write("both.txt", "main\n");
    pointLibAt(mine, "My lib");
    EXPECT_NE(folders.gitStatus({"merge", "-q", "topic"}, "repo"), 0);
    ASSERT_FALSE(reload());
    const QByteArray conflictedIndex = git({"ls-files", "-u"});
    // Git prints a tab before the path and a newline after it, so this matches the entry lib
    // itself and no longer path that merely contains the name.
    ASSERT_TRUE(conflictedIndex.contains("\tlib\n")) << conflictedIndex.constData();
    const QList<VLGitWorkingTreeEntry> entries = unmerged();
    const auto checkedOut = [&] {
        return folders.git({"rev-parse", "HEAD"}, QStringLiteral("repo/lib")).trimmed();
    };

    const auto restore = std::make_shared<VLGitRestoreUnmergedEntriesAction>(record);
    restore->setEntries(entries);
    restore->setMode(4);
    // With the markers overwritten, the restore has to write this file again, while for the
    // submodule in the same selection there is no file to write.
    write("both.txt", "being edited\n");
    EXPECT_FALSE(perform(restore));
    EXPECT_EQ(git({"ls-files", "-u"}), conflictedIndex);
    EXPECT_TRUE(contents("both.txt").startsWith("<<<<<<<")) << contents("both.txt").constData();
    EXPECT_EQ(checkedOut(), mine);

    const auto resolve = std::make_shared<VLGitResolveUnmergedEntriesAction>(record);
    resolve->setEntries(entries);
    // Mode 4 means their side when resolving, while the same number given to the restore action
    // above means the merged text with markers.
    resolve->setMode(4);
    ASSERT_FALSE(perform(resolve));
    ASSERT_EQ(git({"ls-files", "-u"}), "");
    EXPECT_FALSE(
        waitFor([&](auto handler) { manager->recreateUnmergedEntries(entries, std::move(handler)); }));
    EXPECT_EQ(git({"ls-files", "-u"}), conflictedIndex) << "every stage as the merge left it";
    // Resolving took their commit into the index and recreating brought the stages back, and the
    // submodule's checkout has to come through both unmoved.
    EXPECT_EQ(checkedOut(), mine);
}

TEST_F(WorkingTreeFixture, deletingRemovesFilesAndRefusesASubmoduleWithLocalChanges)
{
    makeRepository(RepositoryState::Submodule);
    write("sub/README.md", "local work\n");
    write("loose.txt", "l\n");
    ASSERT_FALSE(reload());
    // The selection mixes a loose file with the changed submodule. The delete is not all or
    // nothing: the file goes although the submodule is refused, and the error still reaches the
    // caller.
    const QList<VLGitWorkingTreeEntry> entries = workingTree().workingTreeEntries();
    VLGitDeleteEntriesActionValidator validator(record);
    validator.setEntries(entries);
    EXPECT_TRUE(validator.validate(nullptr));

    const auto remove = std::make_shared<VLGitDeleteEntriesAction>(record);
    remove->setEntries(entries);
    const ErrorPtr error = perform(remove);
    EXPECT_TRUE(error) << "the submodule's own work would be lost";
    EXPECT_FALSE(QFile::exists(folders.path("repo/loose.txt")));
    EXPECT_TRUE(QFile::exists(folders.path("repo/sub/README.md")));
    EXPECT_TRUE(remove->needsReloadSubmodules());

    // Undoing the local change removes the reason for the refusal. The submodule then has no edit
    // of its own, so the reload asks for unmodified entries too, to be sure that it is listed.
    folders.git({"checkout", "--", "README.md"}, "repo/sub");
    ASSERT_FALSE(reload(VLGitStatusOptionIncludeNonModifiedFiles));
    ASSERT_TRUE(entry("sub") && entry("sub")->isSubmodule());
    const auto again = std::make_shared<VLGitDeleteEntriesAction>(record);
    again->setEntries({*entry("sub")});
    EXPECT_FALSE(perform(again));
    EXPECT_FALSE(QFile::exists(folders.path("repo/sub/README.md")));
    // The submodule's git directory lies inside the outer repository's, so deleting the checkout
    // leaves its commits in place.
    EXPECT_TRUE(QDir(folders.path("repo/.git/modules/sub")).exists()) << "its history is kept";
}

TEST_F(WorkingTreeFixture, movingAnEntryMovesItAndOnlyDeletedEntriesCannotMove)
{
    makeRepository();
    write("a.txt", "a\n");
    folders.commitAll("repo", "a");
    // The file has to be committed before it is removed, otherwise git would not know it and no
    // deleted entry would appear.
    write("gone.txt", "g\n");
    folders.commitAll("repo", "gone");
    QFile::remove(folders.path("repo/gone.txt"));
    // a.txt is committed and unchanged, so it is listed just because unmodified files are asked
    // for.
    ASSERT_FALSE(reload(VLGitStatusOptionIncludeNonModifiedFiles));

    // One validator goes through three states: no entry, a deleted one and one that can move. Each
    // refusal sets its own reason, so the second check also proves that the error of the first was
    // replaced.
    VLGitMoveEntryActionValidator validator(record);
    ErrorPtr error;
    EXPECT_FALSE(validator.validate(&error));
    EXPECT_EQ(error->localizedFailureReason(), "No entry given");
    validator.setEntry(entry("gone.txt"));
    EXPECT_FALSE(validator.validate(&error));
    EXPECT_EQ(error->localizedFailureReason(), "Cannot move deleted entry");
    validator.setEntry(entry("a.txt"));
    EXPECT_TRUE(validator.validate(nullptr));

    const auto move = std::make_shared<VLGitMoveEntryAction>(record);
    move->setEntry(*entry("a.txt"));
    move->setDestinationFilePath("b.txt");
    EXPECT_FALSE(perform(move));
    EXPECT_TRUE(move->needsReloadWorkingTreeStatus());
    // ls-files lists tracked paths, so the single line shows that the index was changed with the
    // move: b.txt is tracked and a.txt no longer is.
    EXPECT_EQ(git({"ls-files", "a.txt", "b.txt"}), "b.txt\n");
}

namespace {

// Loads the info of one entry and waits for it. The handler writes to locals by reference, so the
// function has to stay until it has run. If nothing arrives, the caller gets a default info and
// the expectation has failed.
VLGitMergeConflictInfo loadInfo(VLGitWorkingTreeManager& manager, const VLGitWorkingTreeEntry& entry)
{
    std::optional<VLGitMergeConflictInfo> loaded;
    manager.loadMergeConflictInfoForEntry(entry,
                                          [&](const VLGitMergeConflictInfo& info, const ErrorPtr& error) {
                                              EXPECT_FALSE(error);
                                              loaded = info;
                                          });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return loaded.has_value(); }));
    return loaded.value_or(VLGitMergeConflictInfo());
}

// All at once, by path.
QHash<QByteArray, VLGitMergeConflictInfo> loadInfos(VLGitWorkingTreeManager& manager,
                                                    const QList<VLGitWorkingTreeEntry>& entries)
{
    // An empty list is a possible answer, so the optional is what tells it from no answer yet.
    std::optional<QList<VLGitMergeConflictInfo>> loaded;
    manager.loadMergeConflictInfosForEntries(
        entries, [&](const QList<VLGitMergeConflictInfo>& infos, const ErrorPtr& error) {
            EXPECT_FALSE(error);
            loaded = infos;
        });
    EXPECT_TRUE(pumpMainQueueUntil([&] { return loaded.has_value(); }));
    // Callers can look infos up without relying on the order of the list. A path that is absent
    // yields a default info from value(), so a missing one shows up as a failed comparison rather
    // than a crash.
    QHash<QByteArray, VLGitMergeConflictInfo> byPath;
    for (const VLGitMergeConflictInfo& info : loaded.value_or(QList<VLGitMergeConflictInfo>()))
        byPath.insert(info.filePath, info);
    return byPath;
}

} // namespace

TEST_F(ConflictFixture, aConflictsInfoTellsBothSidesCommitsAndWhatTheFileHoldsNow)
{
    using State = VLGitMergeResultState;
    using Status = VLGitFileStatus;
    makeConflicts();
    // Looks the path up among the unmerged entries of the last reload. A missing entry fails the
    // test but still returns a default info, so the remaining rows are checked as well.
    const auto info = [&](const char* path) {
        const auto entry =
            workingTree().workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Unmerged, path);
        EXPECT_TRUE(entry) << path;
        return entry ? loadInfo(*manager, *entry) : VLGitMergeConflictInfo();
    };
    struct Row {
        const char* path;
        Status mine;
        Status theirs;
        bool isMergeable;
        State state;
    };
    // Loaded all at once, without contents, each info says the same as when loaded alone.
    const auto expectSameInBatch = [&](const VLGitMergeConflictInfo& alone) {
        const VLGitMergeConflictInfo batched =
            loadInfos(*manager, workingTree().workingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged))
                .value(alone.filePath);
        EXPECT_EQ(batched.filePath, alone.filePath);
        EXPECT_EQ(batched.resultState, alone.resultState);
        EXPECT_EQ(batched.isOriginalUnmergedState, alone.isOriginalUnmergedState);
        EXPECT_EQ(batched.myObjectHash, alone.myObjectHash);
        EXPECT_EQ(batched.theirObjectHash, alone.theirObjectHash);
        EXPECT_EQ(batched.ancestorObjectHash, alone.ancestorObjectHash);
        EXPECT_EQ(batched.myFileStatus, alone.myFileStatus);
        // File contents are left out of a batch, and just the info loaded alone carries them.
        // Hashes, states and statuses have to agree in both ways of loading.
        EXPECT_FALSE(batched.myContents || batched.theirContents || batched.currentContents);
    };
    // As git left them: markers in the file both changed, the kept side in the others.
    for (const Row& row :
         {Row{"both.txt", Status::Modified, Status::Modified, true, State::Conflicted},
          Row{"mine-deleted.txt", Status::Deleted, Status::Modified, false, State::TheirVersion},
          Row{"theirs-deleted.txt", Status::Modified, Status::Deleted, false, State::MyVersion}}) {
        SCOPED_TRACE(row.path);
        const VLGitMergeConflictInfo loaded = info(row.path);
        EXPECT_EQ(loaded.myFileStatus, row.mine);
        EXPECT_EQ(loaded.theirFileStatus, row.theirs);
        EXPECT_EQ(loaded.isMergeable, row.isMergeable);
        EXPECT_EQ(loaded.resultState, row.state);
        EXPECT_TRUE(loaded.isOriginalUnmergedState);
        // The commits are pointers read just below, so a missing one has to end the test here.
        ASSERT_TRUE(loaded.myCommit && loaded.theirCommit);
        EXPECT_EQ(loaded.myCommit->subject(), "main");
        EXPECT_EQ(loaded.theirCommit->subject(), "topic");
        expectSameInBatch(loaded);
    }
    // Touched since: an edit, the other side's text, a removed file both sides still have.
    write("both.txt", "edited by hand\n");
    // This is the common ancestor's text. It matches neither main's version nor topic's deletion,
    // so the state is Other.
    write("theirs-deleted.txt", "base\n");
    // My side deleted this file, so its absence is exactly my version, although the merge had left
    // their text there.
    QFile::remove(folders.path("repo/mine-deleted.txt"));
    // The statuses are left empty because this round does not compare them. The files were changed
    // without a reload, so the states must come from what is on disk now.
    for (const Row& row : {Row{"both.txt", {}, {}, true, State::Other},
                           Row{"mine-deleted.txt", {}, {}, false, State::MyVersion},
                           Row{"theirs-deleted.txt", {}, {}, false, State::Other}}) {
        SCOPED_TRACE(row.path);
        const VLGitMergeConflictInfo loaded = info(row.path);
        EXPECT_EQ(loaded.resultState, row.state);
        EXPECT_FALSE(loaded.isOriginalUnmergedState);
        expectSameInBatch(loaded);
    }
    // A file that holds one side's text in full counts as that side, even though it was reached by
    // hand and not through an action.
    write("both.txt", "topic\n");
    EXPECT_EQ(info("both.txt").resultState, State::TheirVersion);
}

// The parameter is the text of a .gitattributes file, which makeConflicts writes before the merge.
// Each test of this class runs once for every value listed in the instantiation below.
class ConvertedConflictFixture : public ConflictFixture, public ::testing::WithParamInterface<const char*> {};

// git checks a side out as the file's attributes say, with CRLF endings or in another encoding: the
// file still reads as that side, loaded alone or with the others, not as an edit of it.
TEST_P(ConvertedConflictFixture, aSideCheckedOutWithConvertedLineEndsOrEncodingReadsAsThatSide)
{
    using State = VLGitMergeResultState;
    makeConflicts(GetParam());
    // Proves that the conversion took place: with CRLF endings the file holds "main\r\n" while the
    // blob holds "main\n". Without a difference the rest would pass without testing anything.
    ASSERT_NE(contents("theirs-deleted.txt"), "main\n");
    const QHash<QByteArray, VLGitMergeConflictInfo> batched =
        loadInfos(*manager, workingTree().workingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged));
    for (const auto& [path, state] :
         {std::pair{"both.txt", State::Conflicted}, std::pair{"mine-deleted.txt", State::TheirVersion},
          std::pair{"theirs-deleted.txt", State::MyVersion}}) {
        SCOPED_TRACE(path);
        const auto entry =
            workingTree().workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Unmerged, path);
        ASSERT_TRUE(entry);
        const VLGitMergeConflictInfo alone = loadInfo(*manager, *entry);
        EXPECT_EQ(alone.resultState, state);
        EXPECT_TRUE(alone.isOriginalUnmergedState);
        EXPECT_EQ(batched.value(path).resultState, state);
        EXPECT_TRUE(batched.value(path).isOriginalUnmergedState);
    }
    // Under the CRLF attribute this converts back to "edited by hand\n", which is still not main's
    // text, so the conversion must not hide a real edit.
    write("theirs-deleted.txt", "edited by hand\r\n");
    const auto edited =
        workingTree().workingTreeEntryForPath(VLGitWorkingTreeEntryCategory::Unmerged, "theirs-deleted.txt");
    ASSERT_TRUE(edited);
    EXPECT_EQ(loadInfo(*manager, *edited).resultState, State::Other);
}

INSTANTIATE_TEST_SUITE_P(LineEndsAndEncodings, ConvertedConflictFixture,
                         ::testing::Values("*.txt eol=crlf\n", "*.txt text working-tree-encoding=UTF-16\n"));

// A colleague renormalised the file to LF under "* text=auto" while my side kept its CRLF blob, and
// git checks files out with CRLF here: resolving with their version stores their blob, not the
// CRLF file it was checked out as (git reads my side to decide whether to convert it back).
TEST_F(ConflictFixture, resolvingWithASideStoresThatSidesBlobWhateverTheLineEndsOfTheCheckout)
{
    makeRepository();
    // Committed while no attribute asks for a conversion, so the CRLF goes into the blob itself.
    write("f.txt", "base\r\n");
    folders.commitAll("repo", "base");
    git({"switch", "-q", "-c", "topic"});
    write(".gitattributes", "* text=auto\n");
    write("f.txt", "topic\n");
    folders.commitAll("repo", "renormalised");
    // Going back to main also takes topic's .gitattributes away, so the next commit stores CRLF
    // again.
    git({"switch", "-q", "main"});
    write("f.txt", "main\r\n");
    folders.commitAll("repo", "main");
    // Set after the commits on purpose. Had it been on for the first one, git would have turned
    // the CRLF into LF on the way in, and there would be no CRLF blob on my side.
    git({"config", "core.autocrlf", "true"});
    EXPECT_NE(folders.gitStatus({"merge", "-q", "topic"}, "repo"), 0);
    ASSERT_FALSE(reload());
    // Stage 3 has to be read now, since resolving removes it. Afterwards ":f.txt" names the one
    // resolved entry, which must be this very blob.
    const QByteArray theirs = git({"rev-parse", ":3:f.txt"});

    const auto resolve = std::make_shared<VLGitResolveUnmergedEntriesAction>(record);
    resolve->setEntries(unmerged());
    resolve->setMode(4);
    EXPECT_FALSE(perform(resolve));
    EXPECT_EQ(git({"ls-files", "-u"}), "");
    EXPECT_EQ(git({"rev-parse", ":f.txt"}), theirs);
    EXPECT_EQ(contents("f.txt"), "topic\r\n");
    // The M in the first column is the staged change against main. The blank in the second says
    // that the CRLF file on disk counts as equal to the LF blob.
    EXPECT_EQ(git({"status", "--porcelain", "--", "f.txt"}), "M  f.txt\n");
}

// A reload reads the files still in conflict beside git's status, and the infos loaded after it
// use what it read: a file edited while git ran, or after, is read again, even when the edit kept
// its size and its modification time.
TEST_F(ConflictFixture, aFileEditedDuringOrAfterAReloadShowsItsNewStateThoughItsSizeAndTimeStayed)
{
    using State = VLGitMergeResultState;
    makeConflicts();
    const QByteArray markers = contents("both.txt");
    QByteArray withoutMarkers = markers;
    // Each bracket is replaced by one other character, so the text loses its markers but keeps its
    // length to the byte.
    withoutMarkers.replace('>', '}').replace('<', '{');
    const QDateTime longAgo = QDateTime::fromSecsSinceEpoch(1600000000);
    // Opening for reading and writing leaves the content as it is, and the time can be set through
    // the open file. All three files have to exist when this is called.
    const auto keepOldTime = [&] {
        for (const char* name : {"both.txt", "mine-deleted.txt", "theirs-deleted.txt"}) {
            QFile file(folders.path(QStringLiteral("repo/") + name));
            EXPECT_TRUE(file.open(QIODevice::ReadWrite) &&
                        file.setFileTime(longAgo, QFileDevice::FileModificationTime))
                << name;
        }
    };
    struct Row {
        const char* path;
        State state;
    };
    const auto expectStates = [&](std::initializer_list<Row> rows) {
        const QHash<QByteArray, VLGitMergeConflictInfo> infos = loadInfos(*manager, unmerged());
        for (const Row& row : rows)
            EXPECT_EQ(infos.value(row.path).resultState, row.state) << row.path;
    };
    keepOldTime();
    ASSERT_FALSE(reload());

    // While git lists the status: a git that edits the files in place before it runs.
    const QString wrapper = folders.path(QStringLiteral("editing/git"));
    // On the first call with "status" among its arguments the script waits a moment, so that the
    // reads beside it can see the old files. It then edits them, puts the old time back on the two
    // it rewrites and creates "done", which keeps later calls from editing again. "base\n" is as
    // long as "main\n", so sizes stay too. In the end it becomes the real git, whose path is put
    // into the script before the setting changes.
    folders.writeFile(
        QStringLiteral("editing/git"),
        "#!/bin/sh\ncase \" $* \" in *\" status \"*) if [ ! -e '" +
            QFile::encodeName(folders.path(QStringLiteral("editing/done"))) + "' ]; then sleep 0.3; cd '" +
            QFile::encodeName(folders.path(QStringLiteral("repo"))) +
            "' && printf 'base\\n' > theirs-deleted.txt && printf '%s' '" + withoutMarkers +
            "' > both.txt && rm mine-deleted.txt && touch -m -d @1600000000 both.txt "
            "theirs-deleted.txt && touch '" +
            QFile::encodeName(folders.path(QStringLiteral("editing/done"))) + "'; fi;; esac\nexec '" +
            QFile::encodeName(GitRunner::executablePath()) + "' \"$@\"\n");
    QFile::setPermissions(wrapper, QFile::permissions(wrapper) | QFileDevice::ExeOwner);
    const QString chosenGit = GitRunner::settings().executablePath;
    GitRunner::updateSettings([&](GitRunner::Settings& settings) { settings.executablePath = wrapper; });
    const ErrorPtr editedWhileLoading = reload();
    // The setting is shared by whatever runs git afterwards, so it is put back before the result
    // is asserted. A failing ASSERT leaves the test at once and would otherwise leave the wrapper
    // in use.
    GitRunner::updateSettings([&](GitRunner::Settings& settings) { settings.executablePath = chosenGit; });
    ASSERT_FALSE(editedWhileLoading);
    // Without this file the script did not make its edits, and the states below would say nothing
    // about edits during a reload.
    ASSERT_TRUE(QFileInfo::exists(folders.path(QStringLiteral("editing/done"))));
    expectStates({{"both.txt", State::Other},
                  {"mine-deleted.txt", State::MyVersion},
                  {"theirs-deleted.txt", State::Other}});

    // After the reload: each file as git left it again, with the same size and time as the edit.
    ASSERT_FALSE(reload());
    write("both.txt", markers);
    write("theirs-deleted.txt", "main\n");
    write("mine-deleted.txt", "topic\n");
    keepOldTime();
    expectStates({{"both.txt", State::Conflicted},
                  {"mine-deleted.txt", State::TheirVersion},
                  {"theirs-deleted.txt", State::MyVersion}});
}

TEST_F(ConflictFixture, duringARebaseMyCommitIsTheOneBeingReplayed)
{
    makeRepository(RepositoryState::RebaseInProgress);
    ASSERT_FALSE(reload());
    // value(0) gives a default entry for an empty list instead of reading past its end, so a
    // missing conflict shows up as a failed check.
    const VLGitMergeConflictInfo info = loadInfo(*manager, unmerged().value(0));
    ASSERT_TRUE(info.myCommit && info.theirCommit);
    EXPECT_EQ(info.myContents, "topic\n");
    EXPECT_EQ(info.myCommit->commitHash().toLatin1() + '\n', git({"rev-parse", "topic"}));
    // In the middle of a rebase HEAD is the commit reached so far on the new base, so here it is
    // their side, while in a merge it is mine. The newline is added because rev-parse prints one.
    EXPECT_EQ(info.theirCommit->commitHash().toLatin1() + '\n', git({"rev-parse", "HEAD"}));
}

TEST(MergeMarkers, aMarkerThatNamesASideCountsInTextOfAnyCommonEncoding)
{
    // Builds the text with its byte-order mark in front. Each unit becomes two bytes: "<" is 00 3C
    // in big-endian order and 3C 00 in little-endian, so an ASCII marker is spread over fourteen
    // bytes with zeros between.
    const auto utf16 = [](const QString& text, bool bigEndian) {
        QByteArray data = bigEndian ? QByteArray("\xfe\xff") : QByteArray("\xff\xfe");
        for (const QChar c : text) {
            const char high = char(c.unicode() >> 8);
            const char low = char(c.unicode() & 0xff);
            data.append(bigEndian ? high : low).append(bigEndian ? low : high);
        }
        return data;
    };
    const QString conflict = QStringLiteral("<<<<<<< HEAD\nmine\n=======\ntheirs\n>>>>>>> topic\n");
    // The rows fix the rule: seven marker characters count when a blank and some more text follow
    // on the same line, wherever the line has them. A NUL makes the data binary and cancels the
    // markers, unless a byte-order mark says that it is UTF-16. The two rows with a NUL give their
    // length, 16 and 15 bytes, because a plain C string would end at it.
    const struct {
        const char* name;
        QByteArray data;
        bool hasMarkers;
    } rows[] = {
        {"git's markers", conflict.toUtf8(), true},
        {"a marker after other text", "see >>>>>>> here\n", true},
        {"the opening marker left alone", "<<<<<<< HEAD\nmine\ntheirs\n", true},
        {"the base marker of diff3 and zdiff3 left alone", "mine\n||||||| 478259b\nbase\n=======\n", true},
        {"bare opening and base markers", "<<<<<<<\n|||||||\n", false},
        {"bare", "mine\n>>>>>>>\n", false},
        {"only a blank after it", "mine\n>>>>>>> \nmore", false},
        {"at the very end", "mine\n>>>>>>> ", false},
        {"UTF-16 little-endian with its mark", utf16(conflict, false), true},
        {"UTF-16 big-endian with its mark", utf16(conflict, true), true},
        {"Latin-1", QByteArray("caf\xe9\n>>>>>>> th\xe9irs\n"), true},
        {"binary", QByteArray("\x00\x01>>>>>>> topic\n", 16), false},
        {"a NUL after the marker", QByteArray(">>>>>>> topic\n\x00", 15), false},
        {"no conflict", "plain text\n", false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(VLGitMergeConflictInfo::containsMergeMarkers(row.data), row.hasMarkers) << row.name;
        // Files are scanned piece by piece: a marker, a byte-order mark or a NUL split anywhere.
        for (qsizetype split = 1; split < row.data.size(); ++split) {
            // A new scanner for each split, as it carries state from one piece to the next. The
            // answer holds once all the data is in: in the row that ends with a NUL, the first
            // piece can contain a full marker and the last byte still turns the result to false.
            VLGitMergeMarkerScanner scanner;
            scanner.addData(QByteArrayView(row.data).first(split));
            scanner.addData(QByteArrayView(row.data).sliced(split));
            EXPECT_EQ(scanner.hasMarkers(), row.hasMarkers) << row.name << " split at " << split;
        }
        // The hardest case for the carried state, as no piece holds more than a fraction of a
        // marker or of a UTF-16 unit.
        VLGitMergeMarkerScanner bytewise;
        for (const char byte : row.data)
            bytewise.addData(QByteArrayView(&byte, 1));
        EXPECT_EQ(bytewise.hasMarkers(), row.hasMarkers) << row.name << " byte by byte";
    }
}

TEST_F(ConflictFixture, savedVersionsHoldTheFilesContentNotLFSPointersAndNeverReplaceAFile)
{
    makeRepository();
    // Sets the LFS filters up in this repository's own configuration, so the commits below store
    // pointers in place of the *.bin contents.
    git({"lfs", "install", "--local"});
    git({"lfs", "track", "*.bin"});
    write("art.bin", "base art");
    write("notes.txt", "base\n");
    git({"add", "-A"});
    git({"commit", "-q", "-m", "base"});
    git({"switch", "-q", "-c", "topic"});
    write("art.bin", "topic art");
    write("notes.txt", "topic\n");
    git({"commit", "-q", "-am", "topic"});
    git({"switch", "-q", "main"});
    write("art.bin", "main art");
    write("notes.txt", "main\n");
    git({"commit", "-q", "-am", "main"});
    EXPECT_NE(folders.gitStatus({"merge", "-q", "topic"}, "repo"), 0);
    ASSERT_FALSE(reload());
    ASSERT_EQ(unmerged().size(), 2);
    // Makes sure that the blob really is a pointer. Copying blobs out as they are would then save
    // the pointer text, which the checks below would notice.
    ASSERT_TRUE(git({"cat-file", "blob", ":2:art.bin"}).startsWith("version https://git-lfs"));

    // Keeps the URLs and the error together, as the handler delivers both at once. Version 1 is my
    // side and 2 is theirs.
    const auto save = [&](qint64 version, const QString& folder) {
        std::optional<std::pair<QList<QUrl>, ErrorPtr>> saved;
        manager->saveUnmergedEntries(
            unmerged(), version, QUrl::fromLocalFile(folders.path(folder)),
            [&](const QList<QUrl>& urls, const ErrorPtr& error) { saved = std::pair(urls, error); });
        EXPECT_TRUE(pumpMainQueueUntil([&] { return saved.has_value(); }));
        return saved.value_or(std::pair<QList<QUrl>, ErrorPtr>());
    };
    const auto read = [&](const QString& path) {
        QFile file(folders.path(path));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    };
    QDir().mkpath(folders.path("mine"));
    const auto [mine, mineError] = save(1, "mine");
    EXPECT_FALSE(mineError);
    EXPECT_EQ(mine.size(), 2);
    EXPECT_EQ(read("mine/art.bin"), "main art") << "smudged, as checked out";
    EXPECT_EQ(read("mine/notes.txt"), "main\n");

    // A file already there: nothing is written, and the error names it.
    QDir().mkpath(folders.path("theirs"));
    // Just one of the two targets is taken. That art.bin is missing afterwards, although nothing
    // was in its way, shows that all targets are checked before the first is written.
    folders.writeFile("theirs/notes.txt", "kept\n");
    const auto [theirs, theirError] = save(2, "theirs");
    ASSERT_TRUE(theirError);
    EXPECT_FALSE(VLGitErrors::isGitErrorDomain(*theirError))
        << "Velto refused it: there is no git output to show";
    EXPECT_TRUE(theirError->localizedFailureReason().contains("notes.txt"))
        << theirError->localizedFailureReason().toStdString();
    EXPECT_EQ(read("theirs/notes.txt"), "kept\n");
    EXPECT_EQ(read("theirs/art.bin"), "<missing>");
}

// A link's target is no text that merges: its conflict offers no merge of both sides, and as the
// merge left it, the link points where mine does, whether its unmerged version is restored or its
// resolved conflict recreated.
TEST_F(ConflictFixture, aConflictedLinkComesBackPointingWhereMineDoes)
{
    makeRepository();
    // A link cannot be created over an existing name, so the old one is removed first. The targets
    // do not exist as files, which does not matter to git, as it stores the target's path as the
    // blob.
    const auto pointLinkAt = [&](const QString& target, const QString& message) {
        QFile::remove(folders.path("repo/link"));
        ASSERT_TRUE(QFile::link(target, folders.path("repo/link")));
        git({"add", "link"});
        git({"commit", "-q", "-m", message});
    };
    pointLinkAt("target-base", "base");
    git({"switch", "-q", "-c", "topic"});
    pointLinkAt("target-theirs", "topic");
    git({"switch", "-q", "main"});
    pointLinkAt("target-mine", "main");
    EXPECT_NE(folders.gitStatus({"merge", "-q", "topic"}, "repo"), 0);
    ASSERT_FALSE(reload());
    const QByteArray conflictedIndex = git({"ls-files", "-u"});
    ASSERT_TRUE(conflictedIndex.contains("\tlink\n")) << conflictedIndex.constData();
    const QList<VLGitWorkingTreeEntry> entries = unmerged();
    // Reading through the link would fail because its target is missing, so the test looks at
    // where it points. Qt returns that as an absolute path, hence the comparison with a path
    // inside the repository.
    const auto target = [&] { return QFileInfo(folders.path("repo/link")).symLinkTarget(); };
    const auto pointsAtMine = [&] { return target() == folders.path("repo/target-mine"); };
    ASSERT_TRUE(pointsAtMine()) << target().toStdString();
    // Loading alone and loading in a batch each have to recognise the link, so both ways are
    // asked.
    EXPECT_FALSE(loadInfo(*manager, entries.value(0)).isMergeable);
    EXPECT_FALSE(loadInfos(*manager, entries).value("link").isMergeable);

    const auto restore = std::make_shared<VLGitRestoreUnmergedEntriesAction>(record);
    restore->setEntries(entries);
    restore->setMode(4);
    EXPECT_FALSE(perform(restore));
    EXPECT_TRUE(pointsAtMine()) << target().toStdString();
    EXPECT_EQ(git({"ls-files", "-u"}), conflictedIndex);

    const auto resolve = std::make_shared<VLGitResolveUnmergedEntriesAction>(record);
    resolve->setEntries(entries);
    // Resolving with their side makes the link's version the one pointing at target-theirs.
    // Recreating therefore has to turn the link back as well as the stages.
    resolve->setMode(4);
    ASSERT_FALSE(perform(resolve));
    ASSERT_EQ(git({"ls-files", "-u"}), "");
    EXPECT_FALSE(
        waitFor([&](auto handler) { manager->recreateUnmergedEntries(entries, std::move(handler)); }));
    EXPECT_EQ(git({"ls-files", "-u"}), conflictedIndex);
    EXPECT_TRUE(pointsAtMine()) << target().toStdString();
}
