#pragma once

#include "VLGitMergeProcessInfo.h"

// The record of a merge: the revision merged into HEAD and the merge option bits.
class VLGitMergeMergeProcessInfo : public VLGitMergeProcessInfo {
public:
    VLGitMergeMergeProcessInfo() { setOriginalMethodType(VLGitMergeMethodType::Merge); }
    std::shared_ptr<VLGitMergeProcessInfo> copy() const override;

    const QString& sourceRefName() const { return m_sourceRefName; }
    void setSourceRefName(const QString& refName) { m_sourceRefName = refName; }
    quint64 options() const { return m_options; }
    void setOptions(quint64 options) { m_options = options; }

private:
    QString m_sourceRefName;
    quint64 m_options = 0;
};
