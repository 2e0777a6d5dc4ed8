#pragma once

#include "VLBackgroundSession.h"
#include "VLGitBlob.h"
#include "VLGitOperationManager.h"
#include "ZODivBlame.h"

#include <QString>
#include <memory>

class VLBlameControllerDelegate;
class VLGitHistoryManager;
class VLGitRepository;

// Loads one file at one revision for the blame view: its bytes and its blame at once, in
// parallel, the blame growing as git reports it. A reload cancels the load before it (killing its
// git) and drops whatever of it still arrives. Make it shared: loads hold it weakly. Main thread.
class VLBlameController : public std::enable_shared_from_this<VLBlameController> {
public:
    explicit VLBlameController(const std::shared_ptr<VLGitRepository>& repository);
    ~VLBlameController();

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    void setDelegate(VLBlameControllerDelegate* delegate) { m_delegate = delegate; }
    const QString& filePath() const { return m_filePath; }
    void setFilePath(const QString& filePath) { m_filePath = filePath; }
    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }

    // Of the newest load: its blob once loaded, the runs reported so far.
    const VLGitBlob& blob() const { return m_blob; }
    bool hasLoadedBlob() const { return m_hasLoadedBlob; }
    const ZODivBlame& blame() const { return m_blame; }
    bool isLoading() const { return m_session.hasActiveTasks(); }

    // Starts both loads; nothing without a file path and a revision.
    void reload();
    // Stops the load in flight; nothing of it arrives any more.
    void cancel();
    VLGitHistoryManager& historyManager();

private:
    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    VLBlameControllerDelegate* m_delegate = nullptr;
    QString m_filePath;
    QString m_revision;
    VLGitBlob m_blob;
    bool m_hasLoadedBlob = false;
    ZODivBlame m_blame;
    VLBackgroundSession m_session;
    VLGitRepositoryOperationPtr m_blameOperation;
};
