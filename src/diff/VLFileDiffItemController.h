#pragma once

#include "VLBackgroundSession.h"
#include "VLFileDiffItem.h"
#include "VLGitFileRevision.h"

#include <QList>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class VLFileDiffItemControllerDelegate;
class VLGitChangeset;
class VLGitDiffOptions;
class VLGitHistoryManager;
class VLGitRepository;

// The rows of one file's diff at one commit, made afresh on every load: the header, then a
// header and a content row per chunk. Every change of the rows is reported, failures included;
// a load overtaken by a newer one or by cancel is dropped. Main thread.
class VLFileDiffItemController : public std::enable_shared_from_this<VLFileDiffItemController> {
public:
    explicit VLFileDiffItemController(const std::shared_ptr<VLGitRepository>& repository);
    static std::shared_ptr<VLFileDiffItemController>
    controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    void setDelegate(VLFileDiffItemControllerDelegate* delegate) { m_delegate = delegate; }
    const std::optional<VLGitFileRevision>& fileRevision() const { return m_fileRevision; }
    void setFileRevision(const std::optional<VLGitFileRevision>& fileRevision)
    {
        m_fileRevision = fileRevision;
    }
    void setDiffOptions(const std::shared_ptr<VLGitDiffOptions>& diffOptions) { m_diffOptions = diffOptions; }

    const QList<VLFileDiffItem>& items() const { return m_items; }
    // The last load failed with this error (and left no rows).
    const ErrorPtr& error() const { return m_error; }
    bool isLoading() const { return m_backgroundSession.hasActiveTasks(); }

    void reload();
    void cancel();
    // Turns the event loop while a load is under way.
    void waitUntilLoaded();

private:
    void loadDiffs(const std::shared_ptr<VLBackgroundTask>& task, const QStringList& filePaths,
                   bool looksForRenameSource);
    void didLoadDiffs(const std::shared_ptr<VLBackgroundTask>& task, const QList<ZODivDiff>& diffs,
                      const ErrorPtr& error, bool looksForRenameSource);
    void loadDiffsWithRenameSource(const std::shared_ptr<VLBackgroundTask>& task,
                                   const QList<ZODivDiff>& diffs);
    void didLoadChangeset(const std::shared_ptr<VLBackgroundTask>& task, const QList<ZODivDiff>& diffs,
                          const std::shared_ptr<VLGitChangeset>& changeset, const ErrorPtr& error);
    std::shared_ptr<const VLGitDiffOptions> diffOptions() const;
    VLGitHistoryManager& historyManager();

    std::shared_ptr<VLGitRepository> m_repository;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    VLFileDiffItemControllerDelegate* m_delegate = nullptr;
    std::optional<VLGitFileRevision> m_fileRevision;
    std::shared_ptr<VLGitDiffOptions> m_diffOptions;
    QList<VLFileDiffItem> m_items;
    ErrorPtr m_error;
    VLBackgroundSession m_backgroundSession;
};
