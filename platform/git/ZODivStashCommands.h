#pragma once

#include "ZODivRepository.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// One entry of the stash list, newest first.
struct ZODivStashEntry {
    int index = 0;
    QString commitHash;
    // The message given when the stash was saved, without git's "On <branch>: " prefix.
    QString userMessage;
};

// The stash commands of a repository with a working tree. Errors are of ZODivErrorDomain.
namespace ZODivStashCommands {
// Tracked files differ from HEAD in the index or the working tree (what a stash would save).
std::optional<bool> hasLocalChanges(const ZODivRepository& repository, ErrorPtr* error);
// Saves the local changes of tracked files as a new stash with the message.
bool saveStash(const ZODivRepository& repository, const QString& message, ErrorPtr* error);
std::optional<QList<ZODivStashEntry>> stashList(const ZODivRepository& repository, ErrorPtr* error);
// Applies the stash and drops it; a stash that does not apply cleanly stays in the list.
bool popStash(const ZODivRepository& repository, int index, ErrorPtr* error);
} // namespace ZODivStashCommands
