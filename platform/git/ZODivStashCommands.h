#pragma once

#include "ZODivIndexEntry.h"
#include "ZODivStash.h"
#include "ZODivWorkingTreeSnapshot.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// What an apply of a stash changed, kept to take it back exactly: the paths the stash touches (its
// working tree's and index's changes and its untracked files), their index entries and files
// before the apply, and their files after it. An apply that stopped on
// conflicts names the files git left unmerged: their resolution is the user's, not a later edit.
struct ZODivStashApplyRecord {
    QList<QByteArray> filePaths;
    QList<ZODivIndexEntry> indexEntries;
    ZODivWorkingTreeSnapshot filesBefore;
    ZODivWorkingTreeSnapshot filesAfter;
    QList<QByteArray> conflictedFilePaths;
    // The message git held for the stash when the apply dropped it, which the undo stores it back with.
    QString droppedStashMessage;
};

// The stash commands of a repository with a working tree. Stashes are named by their commit
// hash: a position names another stash as soon as someone saves or drops one. Errors are of
// ZODivErrorDomain.
namespace ZODivStashCommands {
// Tracked files differ from HEAD in the index or the working tree (what a stash would save).
std::optional<bool> hasLocalChanges(const ZODivRepository& repository, ErrorPtr* error);
std::optional<QList<ZODivStash>> allStashes(const ZODivRepository& repository, ErrorPtr* error);
// The commit refs/stash names, or an empty text while there is no stash.
std::optional<QString> newestStashCommitHash(const ZODivRepository& repository, ErrorPtr* error);

struct SaveOptions {
    bool includesUntrackedFiles = false;
    bool keepsIndex = false;
};
// Saves the local changes (of the paths only, when given) as the newest stash and answers its
// commit hash; StashNoLocalChanges when git saved nothing, which it reports as success. An empty
// message leaves git's own.
std::optional<QString> saveStash(const ZODivRepository& repository, const QString& message,
                                 const SaveOptions& options, const QList<QByteArray>& paths, ErrorPtr* error);
// Applies the stash commit (with its index when asked); conflicts end in MergeConflict with the
// conflicts left in the working tree.
bool applyStash(const ZODivRepository& repository, const QString& commitHash, bool restoresIndex,
                ErrorPtr* error);
// Whether an apply failed because git could not restore the stash's index ("Try without
// --index"): it stages a change of a file the index no longer has. Nothing was applied.
bool isIndexRefusal(const ErrorPtr& error);
// Drops the entry of the stash commit wherever it is in the list now, and tells where that was and
// the message git held for it; UnknownRevision when it is in the list no more.
bool dropStash(const ZODivRepository& repository, const QString& commitHash, ErrorPtr* error,
               int* droppedPosition = nullptr, QString* droppedMessage = nullptr);
// Puts the stash commit on top of the list with the message (git's own when empty).
bool storeStash(const ZODivRepository& repository, const QString& commitHash, const QString& message,
                ErrorPtr* error);
// Puts the stash commit back at a position of the list (0 the newest; past the end, the oldest).
bool storeStashAtPosition(const ZODivRepository& repository, const QString& commitHash,
                          const QString& message, int position, ErrorPtr* error);
// The position "stash@{<n>}" names; 0 for any other name.
int positionOfStashRefName(const QString& refName);

// Taking an apply back (+Undo.cpp).
std::optional<QList<QByteArray>> filePathsOfStash(const ZODivRepository& repository,
                                                  const QString& commitHash, ErrorPtr* error);
// applyStash, recorded; none when it failed. Stopped on conflicts, the record comes with the
// MergeConflict error, the conflicts left for the user; with the index restored, the other files
// are staged or not as the stash had them, where the command left them alone.
std::optional<ZODivStashApplyRecord> applyStashRecorded(const ZODivRepository& repository,
                                                        const QString& commitHash, bool restoresIndex,
                                                        ErrorPtr* error);
// applyStashRecorded without the stash's index, for a stash whose index git cannot restore. Stopped
// on conflicts, git leaves every change it merged staged: those the stash had unstaged are unstaged
// again.
std::optional<ZODivStashApplyRecord> applyStashFilesRecorded(const ZODivRepository& repository,
                                                             const QString& commitHash, ErrorPtr* error);
// applyStashRecorded with the stash's index, the changes staged now set aside first and staged again
// afterwards: git would unstage them and refuse. Whatever the apply's outcome they are staged again.
// Refused, naming them, while files are unmerged: setting the staged changes aside would mark them
// resolved, their markers still in them.
std::optional<ZODivStashApplyRecord>
applyStashKeepingStagedChanges(const ZODivRepository& repository, const QString& commitHash, ErrorPtr* error);
// applyStashKeepingStagedChanges of a stash saved keeping its index: the staged changes it kept,
// while index and files still hold them as saved, are its own and go back to HEAD before the apply
// brings them back; git would find them in the way. Refused, everything is as it was.
std::optional<ZODivStashApplyRecord>
applyStashSavedKeepingIndex(const ZODivRepository& repository, const QString& commitHash, ErrorPtr* error);
// The stash's paths as they were before the apply, index entries and files; every other index
// entry stays as it is. Refused, naming them, while any of those files is unmerged, and when any of
// them changed since the apply (a conflict the apply left counts as changed by its resolution only).
bool revertStashApply(const ZODivRepository& repository, const ZODivStashApplyRecord& record,
                      ErrorPtr* error);
} // namespace ZODivStashCommands
