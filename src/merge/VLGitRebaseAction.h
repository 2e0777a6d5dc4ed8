#pragma once

#include "VLGitMergeCommandAction.h"

#include <optional>

// Rebases HEAD's branch onto a revision, or, with a target base, the revision's commits after the
// current base onto it (option bits: 1 keep empty commits, 2 keep merge commits, 4 onto), local
// changes first saved in an automatic stash when the user agrees. The rewritten branch's lease is
// recorded, also when the rebase stops on conflicts.
class VLGitRebaseAction : public VLGitMergeCommandAction {
public:
    explicit VLGitRebaseAction(const std::shared_ptr<VLGitRepository>& repository);

    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }
    const std::optional<QString>& currentBaseRevision() const { return m_currentBaseRevision; }
    void setCurrentBaseRevision(const std::optional<QString>& revision) { m_currentBaseRevision = revision; }
    const std::optional<QString>& targetBaseRevision() const { return m_targetBaseRevision; }
    void setTargetBaseRevision(const std::optional<QString>& revision) { m_targetBaseRevision = revision; }
    quint64 options() const { return m_options; }
    void setOptions(quint64 options) { m_options = options; }

    bool createsLeaseValue() const override { return true; }
    bool createsLeaseValueDespiteError() const override;

protected:
    void performMainAction(std::function<void(const ErrorPtr&)> completionHandler) override;
    Texts texts() const override;
    QString startNotificationName() const override;
    QString endNotificationName() const override;

private:
    QString m_revision;
    std::optional<QString> m_currentBaseRevision;
    std::optional<QString> m_targetBaseRevision;
    quint64 m_options = 0;
};
