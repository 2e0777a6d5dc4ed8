#pragma once

#include "VLGitBinary.h"

#include <QList>
#include <QUrl>

// The known executables, at most one per path, and the default one every git command runs.
// Main thread only.
class VLGitBinaryManager {
public:
    static VLGitBinaryManager& sharedManager();

    // Appended unless an executable with the same path is known.
    void addGitBinary(const VLGitBinaryPtr& binary);
    void addGitBinaries(const QList<VLGitBinaryPtr>& binaries);
    void removeGitBinary(const VLGitBinaryPtr& binary);
    void removeGitBinaries(const QList<VLGitBinaryPtr>& binaries);
    void removeAllGitBinaries();
    // In the order they were added.
    QList<VLGitBinaryPtr> allGitBinaries() const { return m_managedGitBinaries; }
    VLGitBinaryPtr gitBinaryForPath(const QString& path) const;
    VLGitBinaryPtr gitBinaryForFileURL(const QUrl& fileURL) const;

    VLGitBinaryPtr defaultGitBinary() const { return m_defaultGitBinary; }
    // The known executable of the same path stands in for the given one; it is not added to the
    // list. Null clears the default.
    void setDefaultGitBinary(const VLGitBinaryPtr& binary);

private:
    VLGitBinaryManager() = default;

    QList<VLGitBinaryPtr> m_managedGitBinaries;
    VLGitBinaryPtr m_defaultGitBinary;
};
