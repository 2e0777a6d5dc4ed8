#pragma once

#include "VLGitBinary.h"

#include <QList>
#include <QStringList>

class VLGitBinaryLoader {
public:
    // The valid executables: the system's git, then those in the folders; the system's first,
    // the others by path. The same path may come twice.
    static QList<VLGitBinaryPtr> loadGitBinariesWithAdditionalPaths(const QStringList& folderPaths);
};
