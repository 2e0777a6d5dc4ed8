#pragma once

#include <QDateTime>
#include <QString>

// The commit a blame names for some lines, with the fields git prints once per commit.
struct ZODivBlameCommit {
    QString commitHash;
    QString authorName;
    QString authorEmail;
    QDateTime authorDate;
    QString committerName;
    QString committerEmail;
    QDateTime committerDate;
    QString summary;
    // The commit at the bottom of the blamed range: its lines may be older than it. git's output
    // says so of a root commit too; a blame run keeps it only where a shallow clone's history stops.
    bool isBoundary = false;
};
