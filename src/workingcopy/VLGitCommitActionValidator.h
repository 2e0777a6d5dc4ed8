#pragma once

#include "VLGitActionValidator.h"

#include <QString>

// Whether the composed commit can be made now: something staged (or an amend that changes the
// message, or a merge to conclude with every conflict resolved) and a message.
class VLGitCommitActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    void setAmends(bool amends) { m_amends = amends; }
    void setCommitMessage(const QString& message) { m_commitMessage = message; }
    // HEAD's message, as git stored it.
    void setLastCommitMessage(const QString& message) { m_lastCommitMessage = message; }

    bool validateBefore(ErrorPtr* error) override;

private:
    bool m_amends = false;
    QString m_commitMessage;
    QString m_lastCommitMessage;
};
