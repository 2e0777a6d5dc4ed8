#pragma once

#include "VLGitMergeCommandAction.h"

#include <QStringList>

// Cherry-picks commits onto HEAD or reverts them, in the order given; a merge commit is taken
// against its mainline parent (0 for none). Option bits: 1 no commit, 2 fast-forward where
// possible (cherry-pick only).
class VLGitApplyRevisionsAction : public VLGitMergeCommandAction {
public:
    enum class Kind { CherryPick, Revert };
    VLGitApplyRevisionsAction(const std::shared_ptr<VLGitRepository>& repository, Kind kind);

    Kind kind() const { return m_kind; }
    const QStringList& revisions() const { return m_revisions; }
    void setRevisions(const QStringList& revisions) { m_revisions = revisions; }
    quint64 mainline() const { return m_mainline; }
    void setMainline(quint64 mainline) { m_mainline = mainline; }
    quint64 options() const { return m_options; }
    void setOptions(quint64 options) { m_options = options; }

protected:
    void performMainAction(std::function<void(const ErrorPtr&)> completionHandler) override;
    Texts texts() const override;
    QString startNotificationName() const override;
    QString endNotificationName() const override;

private:
    const Kind m_kind;
    QStringList m_revisions;
    quint64 m_mainline = 0;
    quint64 m_options = 0;
};
