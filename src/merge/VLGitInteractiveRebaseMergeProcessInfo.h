#pragma once

#include "VLGitMergeProcessInfo.h"

#include <QStringList>

// The record of a history rewrite, or of selected commits rebased onto a base (type 8, which counts
// as a rebase): which rewrite and its arguments.
class VLGitInteractiveRebaseMergeProcessInfo : public VLGitMergeProcessInfo {
public:
    enum class Type : qint64 {
        DeleteRevisions = 1,
        EditRevision = 2,
        AmendRevision = 3,
        EditCommitMessage = 4,
        MoveRevisions = 5,
        SquashRevisions = 6,
        FixupRevisions = 7,
        RebaseOnto = 8
    };

    explicit VLGitInteractiveRebaseMergeProcessInfo(Type type);
    std::shared_ptr<VLGitMergeProcessInfo> copy() const override;

    Type interactiveRebaseType() const { return m_interactiveRebaseType; }
    // HEAD branch's revision of a rebase onto.
    const QString& revision() const { return m_revision; }
    void setRevision(const QString& revision) { m_revision = revision; }
    const QStringList& revisions() const { return m_revisions; }
    void setRevisions(const QStringList& revisions) { m_revisions = revisions; }
    // The commit squashed or fixed up into, or moved beside (below: older).
    const QString& targetRevision() const { return m_targetRevision; }
    void setTargetRevision(const QString& revision) { m_targetRevision = revision; }
    bool insertsBelow() const { return m_insertsBelow; }
    void setInsertsBelow(bool insertsBelow) { m_insertsBelow = insertsBelow; }
    // The new base of a rebase onto.
    const QString& targetBaseRevision() const { return m_targetBaseRevision; }
    void setTargetBaseRevision(const QString& revision) { m_targetBaseRevision = revision; }

private:
    Type m_interactiveRebaseType;
    QString m_revision;
    QStringList m_revisions;
    QString m_targetRevision;
    bool m_insertsBelow = false;
    QString m_targetBaseRevision;
};
