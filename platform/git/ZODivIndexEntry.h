#pragma once

#include "ZODivEnumerations.h"

#include <QByteArray>
#include <QString>

// One line of `git ls-files -s -v`.
struct ZODivIndexEntry {
    QByteArray filePath;
    ZODivFileMode fileMode = ZODivFileMode::None;
    QString objectHash;
    int stage = 0; // 1 to 3 while the path has a conflict
    bool isAssumeUnchanged = false;
    // Tagged "S": outside a sparse checkout's cone (then not in the working tree), or so marked.
    bool isSkipWorktree = false;

    // The entry as `git update-index -z --index-info` reads it back: "<mode> <hash> <stage>\t<path>"
    // and a NUL (the flags are not part of it).
    QByteArray indexInfoRecord() const;
};
