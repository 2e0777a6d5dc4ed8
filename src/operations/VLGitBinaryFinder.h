#pragma once

#include "VLGitBinary.h"

#include <QList>
#include <QStringList>

// Looks for a valid "git" in each of the folders.
class VLGitBinaryFinder {
public:
    explicit VLGitBinaryFinder(const QStringList& searchPaths = {});

    QStringList searchPaths() const { return m_searchPaths; }
    // In the order of the folders.
    QList<VLGitBinaryPtr> findAllGitBinaries() const;

private:
    QStringList m_searchPaths;
};
