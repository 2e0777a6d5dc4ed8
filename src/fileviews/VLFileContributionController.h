#pragma once

#include "VLBackgroundSession.h"
#include "VLGitContribution.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class VLFileContributionControllerDelegate;
class VLGitHistoryManager;
class VLGitRepository;

// Who contributed to one file at one revision, for a view: the client sets the revision and the
// file path, reloads, and reads the contributions when its delegate hears of the reload. Of
// several reloads in flight only the newest one's result counts, however they finish. Make it
// shared: loads hold it weakly. Main thread only.
class VLFileContributionController : public std::enable_shared_from_this<VLFileContributionController> {
public:
    explicit VLFileContributionController(const std::shared_ptr<VLGitRepository>& repository);
    ~VLFileContributionController();
    static std::shared_ptr<VLFileContributionController>
    controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository);

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    std::shared_ptr<VLFileContributionControllerDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(const std::weak_ptr<VLFileContributionControllerDelegate>& delegate)
    {
        m_delegate = delegate;
    }

    const std::optional<QString>& revision() const { return m_revision; }
    void setRevision(const std::optional<QString>& revision) { m_revision = revision; }
    const std::optional<QString>& filePath() const { return m_filePath; }
    void setFilePath(const std::optional<QString>& filePath) { m_filePath = filePath; }
    // "revision:filePath" of the current values, stored by clients beside the contributions.
    QString dataRevision() const;

    // The newest successful load; kept when a later load fails.
    const QList<VLGitContribution>& contributions() const { return m_contributions; }
    // From a reload until the newest reload has ended.
    bool isLoading() const { return m_session.hasActiveTasks(); }
    VLGitHistoryManager& historyManager();

    // Starts loading the contributions of filePath up to revision; nothing without either.
    void reload();

private:
    void controllerDidLoadContributions(const std::shared_ptr<VLBackgroundTask>& task,
                                        const QList<VLGitContribution>& contributions);
    void controllerDidFailLoadingContributionsWithError(const std::shared_ptr<VLBackgroundTask>& task,
                                                        const ErrorPtr& error);

    const std::shared_ptr<VLGitRepository> m_repository;
    std::weak_ptr<VLFileContributionControllerDelegate> m_delegate;
    std::optional<QString> m_revision;
    std::optional<QString> m_filePath;
    QList<VLGitContribution> m_contributions;
    std::shared_ptr<VLGitHistoryManager> m_historyManager;
    VLBackgroundSession m_session;
};
