#pragma once

#include <QString>
#include <QtGlobal>

// What the changeset header of a commit shows, summed over the changesets loaded for it.
struct VLHistoryCommitChangesetSummary {
    quint64 numberOfChangedFiles = 0;
    quint64 numberOfLinesAdded = 0;
    quint64 numberOfLinesDeleted = 0;
    // Among the changed files, those whose lines git does not count.
    quint64 numberOfBinaryFiles = 0;
    // A merge's files are compared with its first parent (this hash), or with every parent at once.
    QString comparedParentHash;
    bool comparesEveryParent = false;
    // The search the files are narrowed by (empty for none) and how many of them it leaves, as the
    // rows show them.
    QString searchFilePattern;
    quint64 numberOfFilesShown = 0;
};
