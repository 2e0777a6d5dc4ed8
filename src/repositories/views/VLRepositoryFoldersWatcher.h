#pragma once

#include <QList>
#include <QObject>
#include <memory>

class QFileSystemWatcher;
class VLGitRepository;

// Tells when a folder of one of the given repositories goes or comes back. Each repository's folder,
// the folder above it (a move shows there only) and its Git directory are watched. A watch does not
// follow a folder moved away and back, and a folder made again is new, so while a folder is missing
// every change watches the folders anew.
class VLRepositoryFoldersWatcher : public QObject {
    Q_OBJECT
public:
    explicit VLRepositoryFoldersWatcher(QObject* parent = nullptr);

    // The same records at the same folders as before change nothing: the watches stay.
    void setRepositories(const QList<std::shared_ptr<VLGitRepository>>& repositories);
    // The working tree (when there is one) and the Git directory are both there.
    static bool repositoryFoldersExist(const VLGitRepository& repository);

Q_SIGNALS:
    void repositoryFoldersDidChange();

private:
    struct WatchedRepository {
        std::weak_ptr<VLGitRepository> repository;
        // The folders it named when watched: a located record names others.
        QStringList folders;
        // Whether its folders were there when last looked at.
        bool foldersExist = false;
    };
    void watchFolders();
    void folderDidChange();

    QFileSystemWatcher* m_watcher;
    QList<WatchedRepository> m_repositories;
};
