#pragma once

#include <QDateTime>
#include <QString>

struct ZODivRefLogEntry;

// One reflog entry, a value handed from the worker thread to the views; never stored.
struct VLGitRefLogEntry {
    QString subject;
    // The commit hash of the entry.
    QString revision;
    QString commandName;
    QDateTime date;

    static VLGitRefLogEntry refLogEntryWithGitRefLogEntry(const ZODivRefLogEntry& entry);
    bool operator==(const VLGitRefLogEntry&) const = default;
};
