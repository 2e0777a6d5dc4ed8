#pragma once

#include "VLGitActionValidator.h"

#include <optional>

// Enables a reset: a working copy that is not being updated, a revision that is not where HEAD's
// branch already is, and for a reset to HEAD that discards changes, changes to discard.
class VLGitResetActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    const std::optional<QString>& revision() const { return m_revision; }
    void setRevision(const std::optional<QString>& revision) { m_revision = revision; }
    qint64 resetMode() const { return m_resetMode; }
    void setResetMode(qint64 resetMode) { m_resetMode = resetMode; }

    bool validateBefore(ErrorPtr* error) override;
    // Also no without a revision.
    bool validate(ErrorPtr* error) override;

private:
    std::optional<QString> m_revision;
    qint64 m_resetMode = 0;
};
