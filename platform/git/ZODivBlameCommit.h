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
    // The commit at the bottom of the blamed range: its lines may be older than it.
    bool isBoundary = false;
};
