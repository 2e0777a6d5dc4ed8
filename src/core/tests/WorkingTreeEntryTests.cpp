/*
 * Checks how working tree entries come out of git's status entries, how folder entries are derived
 * from file entries, and how a working tree counts, filters and finds both. The git side is filled
 * in by hand, so the tests set up no repository. Two small helpers do the building: one turns a
 * path and two statuses into an entry, the other turns a list of entries into its single folder.
 * Staged and current status are varied separately, because folders, equality and the category
 * counts treat them as two independent columns.
 */
#include "VLGitHelpers.h"
#include "VLGitRepositoryDescriptor.h"
#include "VLGitWorkingTree.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLGitWorkingTreeEntryDirectoryCreator.h"
#include "ZODivWorkingTreeEntry.h"

#include <gtest/gtest.h>

namespace {

using Status = VLGitFileStatus;
using GitStatus = ZODivFileStatus;

// Shared by the entries of all tests. It is const and default-made, so no test can change what
// another one sees.
const auto descriptor = std::make_shared<const VLGitRepositoryDescriptor>();

// Uses the same factory for each entry, so the mapping from git's statuses to the app's is tested
// along with whatever the caller checks. A mode is named just where it matters.
VLGitWorkingTreeEntry fileEntry(const QByteArray& path, GitStatus staged, GitStatus current,
                                ZODivFileMode mode = ZODivFileMode::RegularFile)
{
    ZODivWorkingTreeEntry gitEntry;
    gitEntry.filePath = path;
    gitEntry.stagedStatus = staged;
    gitEntry.currentStatus = current;
    gitEntry.fileMode = mode;
    return VLGitWorkingTreeEntry::workingTreeEntryWithGitWorkingTreeEntry(descriptor, gitEntry);
}

// Fits lists whose files all lie directly in one common folder. A path such as "a/b/c.txt" yields
// two folders and would fail the size check.
VLGitWorkingTreeEntry folderOf(const QList<VLGitWorkingTreeEntry>& entries)
{
    const QList<VLGitWorkingTreeEntry> folders =
        VLGitWorkingTreeEntryDirectoryCreator::workingTreeDirectoryEntriesFromWorkingTreeEntries(entries);
    // The check is non-fatal, so the next line still runs after a failure; value(0) then gives a
    // default entry for an empty list where an index would go out of bounds.
    EXPECT_EQ(folders.size(), 1);
    return folders.value(0);
}

} // namespace

// A folder's status must depend on the set of its children, not on the order in which git lists
// them, so each case runs in both directions.
TEST(VLGitWorkingTreeEntry, folderStatusSummarisesWhatIsBelowInAnyOrder)
{
    struct Case {
        const char* name;
        QList<std::pair<GitStatus, GitStatus>> children; // staged, current
        Status staged;
        Status current;
    };
    // Each column is summed up on its own. A lone deletion stays Deleted, but beside an untracked
    // file it becomes Modified, since the folder still holds something. Untracked files leave the
    // staged column Unchanged. An ignored file adds nothing to either: beside a staged deletion
    // the folder is Deleted and Unchanged. Added with Unchanged gives Modified, as the folder
    // itself is not new.
    const Case cases[] = {
        {"untracked beside unchanged",
         {{GitStatus::Untracked, GitStatus::Untracked}, {GitStatus::Unchanged, GitStatus::Unchanged}},
         Status::Unchanged,
         Status::Modified},
        {"only deleted", {{GitStatus::Unchanged, GitStatus::Deleted}}, Status::Unchanged, Status::Deleted},
        {"untracked beside deleted",
         {{GitStatus::Untracked, GitStatus::Untracked}, {GitStatus::Unchanged, GitStatus::Deleted}},
         Status::Unchanged,
         Status::Modified},
        {"ignored beside staged deletion",
         {{GitStatus::Ignored, GitStatus::Ignored}, {GitStatus::Deleted, GitStatus::Unchanged}},
         Status::Deleted,
         Status::Unchanged},
        {"added and modified",
         {{GitStatus::Added, GitStatus::Unchanged}, {GitStatus::Unchanged, GitStatus::Modified}},
         Status::Modified,
         Status::Modified},
    };
    for (const Case& c : cases) {
        QList<VLGitWorkingTreeEntry> forwards;
        // The counter gives each child its own path, "folder/file0", "folder/file1", all under the
        // same parent.
        int i = 0;
        for (const auto& [staged, current] : c.children)
            forwards.append(fileEntry("folder/file" + QByteArray::number(i++), staged, current));
        QList<VLGitWorkingTreeEntry> backwards(forwards.rbegin(), forwards.rend());
        for (const QList<VLGitWorkingTreeEntry>& order : {forwards, backwards}) {
            const VLGitWorkingTreeEntry folder = folderOf(order);
            // The case name goes into each message because a failing line number alone would not
            // tell which table row or status pair broke.
            EXPECT_TRUE(folder.isDirectory()) << c.name;
            EXPECT_EQ(folder.stagedStatus(), c.staged) << c.name;
            EXPECT_EQ(folder.currentStatus(), c.current) << c.name;
        }
    }
}

TEST(VLGitWorkingTreeEntry, foldersAtEveryDepthAndTheAttributesOfEachKind)
{
    const VLGitWorkingTreeEntry deep = fileEntry("a/b/c.txt", GitStatus::Unchanged, GitStatus::Modified);
    // Parents come nearest first, and the root is not listed.
    EXPECT_EQ(deep.allParentDirectoryPaths(), (QList<QByteArray>{"a/b", "a"}));
    EXPECT_EQ(deep.parentDirectory(), QStringLiteral("a/b"));
    EXPECT_EQ(deep.fileName(), QStringLiteral("c.txt"));
    // One file two levels down needs both "a/b" and "a" as entries, even though "a" holds no file
    // directly.
    EXPECT_EQ(VLGitWorkingTreeEntryDirectoryCreator::workingTreeDirectoryEntriesFromWorkingTreeEntries({deep})
                  .size(),
              2);
    // A file at the top has no parent at all, which differs from a parent with an empty name.
    EXPECT_FALSE(fileEntry("c.txt", GitStatus::Unchanged, GitStatus::Modified).parentDirectory());

    const VLGitWorkingTreeEntry untracked =
        fileEntry("new", GitStatus::Untracked, GitStatus::Untracked, ZODivFileMode::None);
    EXPECT_TRUE(untracked.isUntracked());
    EXPECT_TRUE(untracked.canBeStaged());
    EXPECT_FALSE(untracked.isTracked()) << "an unknown mode reads the file section";
    // Ignored files are shown but cannot be staged, and their negative order value is fixed here
    // because sorting builds on it.
    const VLGitWorkingTreeEntry ignored = fileEntry("x.log", GitStatus::Ignored, GitStatus::Ignored);
    EXPECT_TRUE(ignored.isIgnored());
    EXPECT_FALSE(ignored.canBeStaged());
    EXPECT_EQ(ignored.fileStatusOrder(), -100);
    // One entry can belong to both sides at once: part of the change is staged, the rest is not.
    const VLGitWorkingTreeEntry both = fileEntry("both", GitStatus::Modified, GitStatus::Modified);
    EXPECT_TRUE(both.hasStagedChanges());
    EXPECT_TRUE(both.hasUnstagedChanges());
    // The file is already gone from the working tree, so there is nothing left to delete.
    const VLGitWorkingTreeEntry deleted = fileEntry("gone", GitStatus::Unchanged, GitStatus::Deleted);
    EXPECT_TRUE(deleted.isDeleted());
    EXPECT_FALSE(deleted.canBeDeleted());

    // Built by hand because the helper sets no original path. The original name must be the last
    // component, "old name", without the folder "old".
    ZODivWorkingTreeEntry renamed;
    renamed.filePath = "dir/new name";
    renamed.originalFilePath = "old/old name";
    renamed.stagedStatus = GitStatus::Renamed;
    renamed.currentStatus = GitStatus::Unchanged;
    const auto renamedEntry =
        VLGitWorkingTreeEntry::workingTreeEntryWithGitWorkingTreeEntry(descriptor, renamed);
    EXPECT_TRUE(renamedEntry.isRenamed());
    EXPECT_EQ(renamedEntry.originalFileName(), QStringLiteral("old name"));

    EXPECT_TRUE(fileEntry("same", GitStatus::Unchanged, GitStatus::Modified)
                    .isEqualToWorkingTreeEntry(fileEntry("same", GitStatus::Unchanged, GitStatus::Modified,
                                                         ZODivFileMode::ExecutableFile)))
        << "the mode is not part of the digest";
    // The same two statuses in swapped columns are different entries, so a change moving from
    // unstaged to staged is noticed.
    EXPECT_FALSE(
        fileEntry("same", GitStatus::Unchanged, GitStatus::Modified)
            .isEqualToWorkingTreeEntry(fileEntry("same", GitStatus::Modified, GitStatus::Unchanged)));
}

// Of the flag pairs tried, dirty files with an unchanged commit alone give the separate status; a
// changed commit wins over dirty files and reads as Modified.
TEST(VLGitWorkingTreeEntry, aDirtySubmoduleAtItsIndexCommitIsMarkedDirty)
{
    const auto submodule = [](bool commitChanged, bool dirty) {
        ZODivWorkingTreeEntry gitEntry;
        gitEntry.filePath = "sub";
        gitEntry.stagedStatus = GitStatus::Unchanged;
        gitEntry.currentStatus = GitStatus::Modified;
        gitEntry.isSubmodule = true;
        gitEntry.submoduleCommitChanged = commitChanged;
        gitEntry.submoduleHasTrackedChanges = dirty;
        // The two revisions differ in all the cases, even with commitChanged false, so the
        // expected status follows the flags and not a comparison of these strings.
        gitEntry.indexSubmoduleRevision = QStringLiteral("1111111111111111111111111111111111111111");
        gitEntry.currentSubmoduleRevision = QStringLiteral("2222222222222222222222222222222222222222");
        return VLGitWorkingTreeEntry::workingTreeEntryWithGitWorkingTreeEntry(descriptor, gitEntry);
    };
    const VLGitWorkingTreeEntry dirty = submodule(false, true);
    EXPECT_TRUE(dirty.isSubmodule());
    EXPECT_EQ(dirty.currentStatus(), Status::DirtySubmodule);
    EXPECT_EQ(VLGitHelpers::shortStringRepresentationForFileStatus(dirty.currentStatus()),
              QStringLiteral("M"));
    EXPECT_TRUE(dirty.hasUnstagedChanges());
    EXPECT_FALSE(dirty.canBeStaged()) << "git add takes the submodule's commit, not its files";
    EXPECT_EQ(submodule(true, true).currentStatus(), Status::Modified);
    EXPECT_EQ(submodule(false, false).currentStatus(), Status::Modified);
    EXPECT_EQ(dirty.indexSubmoduleRevision(), QStringLiteral("1111111111111111111111111111111111111111"));
}

TEST(VLGitWorkingTree, filtersByCategoryAndFindsEntriesByTheirBytes)
{
    // A new tree must answer queries before its first status arrives: nothing found, nothing
    // counted.
    VLGitWorkingTree workingTree{ObjectID()};
    EXPECT_FALSE(workingTree.isMerging());
    EXPECT_FALSE(workingTree.workingTreeEntryForPath("a"));
    EXPECT_EQ(workingTree.numberOfChangedWorkingTreeEntries(), 0);

    VLGitWorkingTreeStatus status;
    status.workingTreeEntries = {fileEntry("dir/a", GitStatus::Modified, GitStatus::Modified),
                                 fileEntry("bad\xff", GitStatus::Untracked, GitStatus::Untracked),
                                 fileEntry("gone", GitStatus::Unchanged, GitStatus::Deleted)};
    // Adds the one folder "dir"; the other two files lie at the top and have no folder.
    status.workingTreeEntries +=
        VLGitWorkingTreeEntryDirectoryCreator::workingTreeDirectoryEntriesFromWorkingTreeEntries(
            status.workingTreeEntries);
    workingTree.updateWithWorkingTreeStatus(status);
    EXPECT_EQ(workingTree.numberOfChangedWorkingTreeEntries(), 4)
        << "without tree mode a folder entry is a change too";
    // The file "dir/a" and its folder "dir", which takes over the staged modification.
    EXPECT_EQ(workingTree.numberOfStagedWorkingTreeEntries(), 2);
    EXPECT_EQ(workingTree.numberOfWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unstaged), 4);

    // The same entries with tree mode on: the folder now serves as structure, so the count drops
    // from 4 to 3 and "dir" is reported by the directory list instead.
    status.options = VLGitStatusOptionIncludeDirectories;
    workingTree.updateWithWorkingTreeStatus(status);
    EXPECT_EQ(workingTree.numberOfChangedWorkingTreeEntries(), 3);
    EXPECT_EQ(workingTree.allChangedDirectoryPaths(), QList<QByteArray>{"dir"});
    EXPECT_EQ(workingTree.numberOfWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Deleted), 1);
    // The folder "dir" and the two top-level files; "dir/a" is reached through its folder.
    EXPECT_EQ(workingTree.rootWorkingTreeEntries().size(), 3);
    // Neither name is valid UTF-8, and decoding would turn both last bytes into the same
    // replacement character. The lookup must therefore compare raw bytes to tell them apart.
    EXPECT_TRUE(workingTree.workingTreeEntryForPath("bad\xff"));
    EXPECT_FALSE(workingTree.workingTreeEntryForPath("bad\xfe"));
    // Unknown paths are skipped without leaving an empty slot in the result.
    EXPECT_EQ(workingTree.workingTreeEntriesForPaths({"gone", "nothing", "dir/a"}).size(), 2);
    EXPECT_TRUE(workingTree.workingTreeEntriesForPaths({"nothing"}).isEmpty());
    EXPECT_TRUE(workingTree.holdsWorkingTreeStatus(status));
}
