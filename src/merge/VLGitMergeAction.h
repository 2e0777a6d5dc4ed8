#pragma once

#include "VLGitMergeCommandAction.h"

// Merges a revision into HEAD's branch (option bits: 1 no commit, 2 squash, 4 no fast-forward, 8
// verify signatures), local changes first saved in an automatic stash when the user agrees.
class VLGitMergeAction : public VLGitMergeCommandAction {
public:
    explicit VLGitMergeAction(const std::shared_ptr<VLGitRepository>& repository);

    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }
    quint64 options() const { return m_options; }
    void setOptions(quint64 options) { m_options = options; }

protected:
    void performMainAction(std::function<void(const ErrorPtr&)> completionHandler) override;
    Texts texts() const override;
    QString startNotificationName() const override;
    QString endNotificationName() const override;

private:
    QString m_revision;
    quint64 m_options = 0;
};
