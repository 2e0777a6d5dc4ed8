#pragma once

#include "VLGitMergeProcessInfo.h"

#include <QStringList>

// The record of a cherry-pick: the commits in the order applied, the parent a merge commit is
// taken against (0 for none) and the option bits.
class VLGitCherryPickMergeProcessInfo : public VLGitMergeProcessInfo {
public:
    VLGitCherryPickMergeProcessInfo() { setOriginalMethodType(VLGitMergeMethodType::CherryPick); }
    std::shared_ptr<VLGitMergeProcessInfo> copy() const override;

    const QStringList& revisions() const { return m_revisions; }
    void setRevisions(const QStringList& revisions) { m_revisions = revisions; }
    quint64 mainline() const { return m_mainline; }
    void setMainline(quint64 mainline) { m_mainline = mainline; }
    quint64 options() const { return m_options; }
    void setOptions(quint64 options) { m_options = options; }

private:
    QStringList m_revisions;
    quint64 m_mainline = 0;
    quint64 m_options = 0;
};
