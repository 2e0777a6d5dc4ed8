/*
 * Stashes only chosen working tree entries, either with a message asked for in a sheet or at once
 * with an empty one. Both ways turn the entries into paths, include untracked files and end in
 * saveStashWithMessage, which registers the undo.
 */
#include "VLRefsRepositoryCommands.h"

#include "VLGitSaveStashOperation.h"
#include "VLGitWorkingTreeEntry.h"
#include "VLSavePartialStashViewController.h"

namespace {

// Both sides of a rename go, so that the stash holds the move and the old name is not left deleted.
QList<QByteArray> stashPathsOfEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    QList<QByteArray> paths;
    for (const VLGitWorkingTreeEntry& entry : entries) {
        // An entry moved from a.txt to b.txt adds b.txt, then a.txt; one without an original path
        // adds a single path.
        paths.append(entry.filePath());
        if (!entry.originalFilePath().isEmpty())
            paths.append(entry.originalFilePath());
    }
    return paths;
}

} // namespace

void VLRefsRepositoryCommands::saveStashWithEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    if (entries.isEmpty())
        return;
    showSheet([&] { return std::make_unique<VLSavePartialStashViewController>(repository(), entries); },
              [](VLRefsRepositoryCommands& self, VLSavePartialStashViewController& dialogue) {
                  self.saveStashWithMessage(dialogue.message(), VLGitSaveStashOptionIncludeUntrackedFiles,
                                            stashPathsOfEntries(dialogue.workingTreeEntries()));
              });
}

void VLRefsRepositoryCommands::quickSaveStashWithEntries(const QList<VLGitWorkingTreeEntry>& entries)
{
    // With nothing chosen, no undo step may be registered either.
    if (!entries.isEmpty())
        saveStashWithMessage({}, VLGitSaveStashOptionIncludeUntrackedFiles, stashPathsOfEntries(entries));
}
