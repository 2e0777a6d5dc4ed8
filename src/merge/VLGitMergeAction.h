#pragma once

#include "VLGitMergeCommandAction.h"

// Merges a revision into HEAD's branch (option bits: 1 no commit, 2 squash, 4 no fast-forward, 8
// verify signatures), local changes first saved in an automatic stash when the user agrees. A
// revision HEAD has every commit of already is not merged: the action fails with "Already up to date."
class VLGitMergeAction : public VLGitMergeCommandAction {
public:
    explicit VLGitMergeAction(const std::shared_ptr<VLGitRepository>& repository);

    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }
    quint64 options() const { return m_options; }
    void setOptions(quint64 options) { m_options = options; }

protected:
    void actionNeedsAutoStash() override;
    void performMainAction(std::function<void(const ErrorPtr&)> completionHandler) override;
    Texts texts() const override;
    QString startNotificationName() const override;
    QString endNotificationName() const override;

private:
    // The handler runs on the main thread, while the action goes on.
    void checkIsMergedAlready(std::function<void(VLGitMergeAction&, bool isMerged)> handler);
    ErrorPtr alreadyUpToDateError() const;

    QString m_revision;
    quint64 m_options = 0;
    bool m_bringsCommits = false; // known once asked before the stash question
};
