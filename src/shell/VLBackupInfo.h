#pragma once

#include <QList>
#include <QUrl>

// One backed-up item: where it was and where its copy is.
struct VLBackupItem {
    QUrl originalFileURL;
    QUrl backupFileURL;
};

// The record of one backup, made by a backup and given to the restore.
struct VLBackupInfo {
    QUrl location;
    QList<VLBackupItem> items;
};
