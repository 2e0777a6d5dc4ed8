#pragma once

#include "PrivateTemporaryFolders.h"
#include "VLGitRepositoryOperation.h"
#include "VLGitTreeEntry.h"

#include <QStringList>
#include <mutex>

// Writes tree entries of a commit (a folder with everything below it) into a new private folder
// (mode 0700, "velto-export-<pid>-…") of the temporary location: regular files only, never with an executable bit, each
// path confined to that folder. Symbolic links and submodules are left out. When asked to refuse
// runnable files, a file that could run something when opened (executable mode, a desktop entry,
// a script or a program) fails the export before anything is written. A read of the history group.
class VLGitExportTreeEntriesOperation : public VLGitRepositoryOperation {
public:
    VLGitExportTreeEntriesOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                    const std::shared_ptr<VLGitRepository>& repository, QString commitHash,
                                    QList<VLGitTreeEntry> treeEntries);

    void setRefusesRunnableFiles(bool refuses) { m_refusesRunnableFiles = refuses; }
    // The paths written for the entries themselves (a folder's, not its files'), in entry order.
    QStringList exportedFilePaths() const;

    // The folders of the exports: an application opening a file may read it until Velto quits, so
    // they go at quit, and those of a run that crashed at the next start.
    static const PrivateTemporaryFolders& exportFolders();

    // Why opening the file could run something; empty when it could not.
    static QString reasonNotToOpenFile(const QString& fileName, bool isExecutable,
                                       const QByteArray& contents);

protected:
    void execute() override;

private:
    struct File {
        QString relativePath;
        QString objectHash;
        bool isExecutable = false;
    };

    const std::shared_ptr<VLGitRepository> m_repository;
    const QString m_commitHash;
    const QList<VLGitTreeEntry> m_treeEntries;
    bool m_refusesRunnableFiles = false;
    mutable std::mutex m_mutex;
    QStringList m_exportedFilePaths;
};
