#pragma once

#include "VLBackgroundSession.h"
#include "VLDiffImageData.h"
#include "VLGitFileRevision.h"
#include "VLLoadDiffImageDataOperation.h"

#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class VLDiffImageItemController;
class VLGitHistoryManager;
class VLGitManager;
class VLGitRepository;

// Told on the main thread once per load that was not superseded.
class VLDiffImageItemControllerDelegate {
public:
    virtual ~VLDiffImageItemControllerDelegate() = default;
    // The data, or the reason the load failed (then no data).
    virtual void diffImageItemControllerDidReload(VLDiffImageItemController* controller) = 0;
};

// Loads the two pictures of one file at a commit: the commit's (unless the file was deleted) and
// its first parent's (when the file was modified or deleted; an unknown status reads both, a side
// the commit or its parent lacks being absent, the parent's under the name a rename came from).
// Always asynchronous; a reload drops every earlier load's result. Main thread only.
class VLDiffImageItemController : public std::enable_shared_from_this<VLDiffImageItemController> {
public:
    explicit VLDiffImageItemController(const std::shared_ptr<VLGitRepository>& repository);
    virtual ~VLDiffImageItemController();
    static std::shared_ptr<VLDiffImageItemController>
    controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    void setDelegate(VLDiffImageItemControllerDelegate* delegate) { m_delegate = delegate; }
    void setFileRevision(const std::optional<VLGitFileRevision>& fileRevision)
    {
        m_fileRevision = fileRevision;
    }

    virtual void reload();
    void cancel();
    bool isLoading() const { return m_backgroundSession.hasActiveTasks(); }
    // Of the last load; cleared when a load starts.
    const VLDiffImageDataPtr& diffImageData() const { return m_diffImageData; }
    const ErrorPtr& error() const { return m_error; }

protected:
    using Source = VLLoadDiffImageDataOperation::Source;
    // Starts the load of both sides; without either, tells the delegate at once.
    void loadSides(const Source& added, const Source& deleted);

private:
    // An unknown status: the commit's changes tell whether the parent holds the file under
    // another name, the one it was renamed from.
    void loadSidesWithRenameSource(const QString& revision, const QString& filePath);
    void didLoad(const std::shared_ptr<VLBackgroundTask>& task, const VLDiffImageDataPtr& data,
                 const ErrorPtr& error);

    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitManager> m_manager;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    VLDiffImageItemControllerDelegate* m_delegate = nullptr;
    std::optional<VLGitFileRevision> m_fileRevision;
    VLDiffImageDataPtr m_diffImageData;
    ErrorPtr m_error;
    VLBackgroundSession m_backgroundSession;
};
