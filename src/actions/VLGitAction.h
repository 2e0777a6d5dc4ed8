#pragma once

#include "VLAction.h"

#include <QVariantMap>
#include <memory>
#include <vector>

class ManagedObjectContext;
class VLGitManager;
class VLGitRepository;
class VLGitRepositoryManager;
class VLUndoAction;

// Bits of the reload that follows an action; the same bits as the reload action's options.
enum class VLGitReloadRepositoryOption : qint64 {
    RepositoryInfo = 1,
    Branches = 2,
    Tags = 4,
    Remotes = 8,
    Stashes = 16,
    Submodules = 32,
    WorkingTreeStatus = 64,
};
inline constexpr qint64 VLGitReloadRepositoryOptionsAll = 127;

// An action on one repository. It carries the needs-reload flags that tell the action controller
// what to reload afterwards and whether undo is locked while it runs, and the lease value (the
// upstream commit the user last saw) captured at creation for a later force push with lease.
class VLGitAction : public VLAction {
public:
    explicit VLGitAction(const std::shared_ptr<VLGitRepository>& repository);
    ~VLGitAction() override;

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    const std::shared_ptr<ManagedObjectContext>& context() const { return m_context; }

    bool needsReloadRepositoryInfo() const { return m_needsReloadRepositoryInfo; }
    void setNeedsReloadRepositoryInfo(bool needs) { m_needsReloadRepositoryInfo = needs; }
    bool needsReloadBranches() const { return m_needsReloadBranches; }
    void setNeedsReloadBranches(bool needs) { m_needsReloadBranches = needs; }
    bool needsReloadTags() const { return m_needsReloadTags; }
    void setNeedsReloadTags(bool needs) { m_needsReloadTags = needs; }
    bool needsReloadRemotes() const { return m_needsReloadRemotes; }
    void setNeedsReloadRemotes(bool needs) { m_needsReloadRemotes = needs; }
    bool needsReloadStashes() const { return m_needsReloadStashes; }
    void setNeedsReloadStashes(bool needs) { m_needsReloadStashes = needs; }
    bool needsReloadSubmodules() const { return m_needsReloadSubmodules; }
    void setNeedsReloadSubmodules(bool needs) { m_needsReloadSubmodules = needs; }
    bool needsReloadWorkingTreeStatus() const { return m_needsReloadWorkingTreeStatus; }
    void setNeedsReloadWorkingTreeStatus(bool needs) { m_needsReloadWorkingTreeStatus = needs; }
    // The flags as reload-option bits, read at the moment of the call.
    qint64 reloadOptions() const;

    virtual bool needsLockUndo() const { return false; }
    // The undo step registered for this command; read when it failed.
    const std::shared_ptr<VLUndoAction>& undoAction() const { return m_undoAction; }
    void setUndoAction(const std::shared_ptr<VLUndoAction>& undoAction) { m_undoAction = undoAction; }
    virtual bool createsLeaseValue() const { return false; }
    virtual bool createsLeaseValueDespiteError() const { return false; }

    const QString& headBranchRefName() const { return m_headBranchRefName; }
    void setHeadBranchRefName(const QString& name) { m_headBranchRefName = name; }
    const QString& leaseRefName() const { return m_leaseRefName; }
    const QString& leaseCommitHash() const { return m_leaseCommitHash; }

    VLGitRepositoryManager& repositoryManager();
    // The action's repository's manager of an area (VLGitBranchManager, VLGitTagManager...), made
    // on first use and kept while the action lives.
    template <class Manager> Manager& manager();

    void deliverUserNotificationWithTitle(const QString& title, const QString& subtitle,
                                          const QString& informativeText = {});
    // Posts the notification for this action's repository.
    void postNotificationWithName(const QString& name, const QVariantMap& userInfo = {}) const;

protected:
    void actionDidFinish() override;
    // The handler for a manager's asynchronous command: ends the action with the command's outcome,
    // and keeps the action alive until the manager answers on the main queue.
    CompletionHandler actionEndingHandler();
    // Ends the action with the error (none for an end without one).
    virtual void actionDidAbortWithError(const ErrorPtr& error);
    void createLeaseValue();
    void actionDidCreateLeaseValueWithRefName(const QString& refName, const QString& commitHash);

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const std::shared_ptr<ManagedObjectContext> m_context;
    std::unique_ptr<VLGitRepositoryManager> m_repositoryManager;
    std::vector<std::shared_ptr<VLGitManager>> m_managers;
    std::shared_ptr<VLUndoAction> m_undoAction;
    QString m_headBranchRefName;
    QString m_leaseRefName;
    QString m_leaseCommitHash;
    bool m_needsReloadRepositoryInfo = false;
    bool m_needsReloadBranches = false;
    bool m_needsReloadTags = false;
    bool m_needsReloadRemotes = false;
    bool m_needsReloadStashes = false;
    bool m_needsReloadSubmodules = false;
    bool m_needsReloadWorkingTreeStatus = false;
};

template <class Manager> Manager& VLGitAction::manager()
{
    for (const auto& made : m_managers)
        if (const auto found = std::dynamic_pointer_cast<Manager>(made))
            return *found;
    m_managers.push_back(Manager::managerWithRepository(m_repository));
    return static_cast<Manager&>(*m_managers.back());
}
