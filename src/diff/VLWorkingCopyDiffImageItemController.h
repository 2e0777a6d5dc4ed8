#pragma once

#include "VLBackgroundSession.h"
#include "VLDiffImageData.h"
#include "VLDiffItemController.h"
#include "VLGitWorkingTreeEntry.h"

#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class VLGitManager;
class VLGitRepository;
class VLWorkingCopyDiffImageItemController;

// Told on the main thread once per load that was not superseded.
class VLWorkingCopyDiffImageItemControllerDelegate {
public:
    virtual ~VLWorkingCopyDiffImageItemControllerDelegate() = default;
    // The data, or the reason the load failed (then no data).
    virtual void diffImageItemControllerDidReload(VLWorkingCopyDiffImageItemController* controller) = 0;
};

// Loads the two pictures of one working-copy entry: mode 1 the working tree ("WORKINGTREE")
// against the index ("INDEX"), mode 2 the index against HEAD ("BASE"); an untracked file as
// mode 1. Added and untracked entries have no old side, a staged deletion no new side. Always
// asynchronous; a reload drops every earlier load's result. Main thread only.
class VLWorkingCopyDiffImageItemController
    : public std::enable_shared_from_this<VLWorkingCopyDiffImageItemController> {
public:
    explicit VLWorkingCopyDiffImageItemController(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLWorkingCopyDiffImageItemController>
    controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    void setDelegate(VLWorkingCopyDiffImageItemControllerDelegate* delegate) { m_delegate = delegate; }
    void setWorkingTreeEntry(const std::optional<VLGitWorkingTreeEntry>& entry)
    {
        m_workingTreeEntry = entry;
    }
    void setDiffMode(VLDiffMode diffMode) { m_diffMode = diffMode; }

    void reload();
    void cancel();
    bool isLoading() const { return m_backgroundSession.hasActiveTasks(); }
    // Of the last load; cleared when a load starts.
    const VLDiffImageDataPtr& diffImageData() const { return m_diffImageData; }
    const ErrorPtr& error() const { return m_error; }

    static QString revisionIdentifierForSource(const QString& source, const QString& path);

private:
    void didLoad(const std::shared_ptr<VLBackgroundTask>& task, const VLDiffImageDataPtr& data,
                 const ErrorPtr& error);

    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitManager> m_manager;
    VLWorkingCopyDiffImageItemControllerDelegate* m_delegate = nullptr;
    std::optional<VLGitWorkingTreeEntry> m_workingTreeEntry;
    VLDiffMode m_diffMode = VLDiffMode::WorkingTreeToIndex;
    VLDiffImageDataPtr m_diffImageData;
    ErrorPtr m_error;
    VLBackgroundSession m_backgroundSession;
};
