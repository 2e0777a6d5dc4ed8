#pragma once

#include "ZODivRepository.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
struct ZODivWorkingTreeSnapshot;

// The changes a discard throws away, kept on disk from just before it changes anything: a
// stash-like commit on HEAD (its tree HEAD's with the snapshot's files, its index commit the
// snapshot's index), named by a record file of the working tree's Git directory. A Velto killed
// while the discard could still be undone leaves the record, and the next window puts the commit
// on the stash list, where the user finds the changes.
class ZODivDiscardSafeguard {
public:
    // The snapshot's files at or below the paths the discard changes (a snapshot may hold others,
    // which would stand in the way of the stash's apply); the record's path, an empty one for a
    // repository without commits, where no stash can stand. An error leaves nothing behind.
    static std::optional<QString> save(const ZODivRepository& repository,
                                       const ZODivWorkingTreeSnapshot& snapshot,
                                       const QList<QByteArray>& filePaths, ErrorPtr* error);
    // The records in the working tree's Git directory, by their files alone: no git runs.
    static QStringList recordPathsIn(const QString& gitDirectoryPath);
    // The message of the stash, after "On <branch>: " as git's own stash saved with a message.
    static QString stashMessage();
    // The record's changes onto the stash list, newest, under the commit's own subject; the record
    // goes once they are there. False without an error, the record gone, when it names no commit here.
    static bool storeOnStashList(const ZODivRepository& repository, const QString& recordPath,
                                 ErrorPtr* error);
};
