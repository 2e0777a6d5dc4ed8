#pragma once

#include "VLGitBinary.h"

#include <QList>
#include <QStringList>

// Looks for a valid "git" in each of the folders. A file reached through several folders (/bin and
// /usr/bin are one folder on merged-/usr systems) is taken once, under the first folder's name.
class VLGitBinaryFinder {
public:
    explicit VLGitBinaryFinder(const QStringList& searchPaths = {});

    QStringList searchPaths() const { return m_searchPaths; }
    // In the order of the folders.
    QList<VLGitBinaryPtr> findAllGitBinaries() const;
    // The first valid one; files after it are not run at all.
    VLGitBinaryPtr findFirstGitBinary() const;

private:
    QStringList candidatePaths() const;

    QStringList m_searchPaths;
};
