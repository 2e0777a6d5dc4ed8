#pragma once

#include "ZODivStash.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// The stash commands of a repository with a working tree. Stashes are named by their commit
// hash: a position names another stash as soon as someone saves or drops one. Errors are of
// ZODivErrorDomain.
namespace ZODivStashCommands {
// Tracked files differ from HEAD in the index or the working tree (what a stash would save).
std::optional<bool> hasLocalChanges(const ZODivRepository& repository, ErrorPtr* error);
std::optional<QList<ZODivStash>> allStashes(const ZODivRepository& repository, ErrorPtr* error);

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
// Drops the entry of the stash commit wherever it is in the list now; UnknownRevision when it is
// in the list no more.
bool dropStash(const ZODivRepository& repository, const QString& commitHash, ErrorPtr* error);
// Puts the stash commit on top of the list with the message (git's own when empty).
bool storeStash(const ZODivRepository& repository, const QString& commitHash, const QString& message,
                ErrorPtr* error);
} // namespace ZODivStashCommands
