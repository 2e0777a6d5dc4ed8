#pragma once

#include "VLGitAction.h"

// Writes whether a repository's commits are signed into its Git configuration. Success or not,
// the repository info is reloaded afterwards.
class VLGitSetGPGSigningEnabledAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

    bool gpgSigningEnabled() const { return m_gpgSigningEnabled; }
    void setGPGSigningEnabled(bool enabled) { m_gpgSigningEnabled = enabled; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    bool m_gpgSigningEnabled = false;
};
