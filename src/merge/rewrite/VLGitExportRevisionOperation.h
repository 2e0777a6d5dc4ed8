#pragma once

#include "VLGitRepositoryOperation.h"

// Writes a revision's files (all, or the paths given) to a destination: a ZIP archive, written beside it and
// renamed over it, or the files themselves into a folder, unpacked beside them first. An item already at the
// destination is never replaced unless overwriting is asked for: it fails the operation with
// destinationItemExists, before anything is moved. The repository is not changed.
class VLGitExportRevisionOperation : public VLGitRepositoryOperation {
public:
    VLGitExportRevisionOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                 const std::shared_ptr<VLGitRepository>& repository, QString revision,
                                 QStringList filePaths, QString destinationPath, bool createsArchive,
                                 bool overwrites);

    // Once it failed: because an item was already at the destination.
    bool destinationItemExists() const { return m_destinationItemExists; }

protected:
    void execute() override;

private:
    bool exportArchive(const QString& commitHash, ErrorPtr* error) const;
    bool exportFiles(const QString& commitHash, ErrorPtr* error) const;

    const QString m_revision;
    const QStringList m_filePaths;
    const QString m_destinationPath;
    const bool m_createsArchive;
    const bool m_overwrites;
    mutable bool m_destinationItemExists = false;
};
