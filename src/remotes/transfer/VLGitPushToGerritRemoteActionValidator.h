#pragma once

#include "VLGitRemoteActionValidator.h"

class VLGitRemote;

// A review push: a revision, a remote and the name of the branch under review, which git must take
// as a ref name (it becomes "refs/for/<name>").
class VLGitPushToGerritRemoteActionValidator : public VLGitRemoteActionValidator {
public:
    using VLGitRemoteActionValidator::VLGitRemoteActionValidator;

    void setRevision(const QString& revision) { m_revision = revision; }
    void setRemote(std::shared_ptr<VLGitRemote> remote) { m_remote = std::move(remote); }
    void setRefName(const QString& refName) { m_refName = refName; }

    bool validateBefore(ErrorPtr* error) override;
    bool validate(ErrorPtr* error) override;

private:
    QString m_revision;
    std::shared_ptr<VLGitRemote> m_remote;
    QString m_refName;
};
