#pragma once

#include "VLGitMergeProcessInfo.h"

#include <optional>

// The record of a rebase of HEAD's branch onto a revision, or of a revision's commits after a
// current base onto a target base; the rebase option bits.
class VLGitRebaseMergeProcessInfo : public VLGitMergeProcessInfo {
public:
    VLGitRebaseMergeProcessInfo() { setOriginalMethodType(VLGitMergeMethodType::Rebase); }
    std::shared_ptr<VLGitMergeProcessInfo> copy() const override;

    const QString& sourceRefName() const { return m_sourceRefName; }
    void setSourceRefName(const QString& refName) { m_sourceRefName = refName; }
    const std::optional<QString>& currentBaseRevision() const { return m_currentBaseRevision; }
    void setCurrentBaseRevision(const std::optional<QString>& revision) { m_currentBaseRevision = revision; }
    const std::optional<QString>& targetBaseRevision() const { return m_targetBaseRevision; }
    void setTargetBaseRevision(const std::optional<QString>& revision) { m_targetBaseRevision = revision; }
    quint64 options() const { return m_options; }
    void setOptions(quint64 options) { m_options = options; }

private:
    QString m_sourceRefName;
    std::optional<QString> m_currentBaseRevision;
    std::optional<QString> m_targetBaseRevision;
    quint64 m_options = 0;
};
