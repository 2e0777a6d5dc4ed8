#pragma once

#include "VLGitAction.h"

#include <optional>

// Writes a repository's committer identity and signing key into its Git configuration, then whether
// its commits are signed, each only when given. Success or not, the repository info is reloaded
// afterwards.
class VLGitSetRepositoryUserAction : public VLGitAction {
public:
    // What becomes of the repository's "commit.gpgsign": left alone, written on or off, or its own
    // setting removed so that the global one applies.
    enum class GPGSigning { Unchanged, Enabled, Disabled, FollowsGlobalSetting };

    using VLGitAction::VLGitAction;

    const std::optional<QString>& userName() const { return m_userName; }
    void setUserName(const std::optional<QString>& userName) { m_userName = userName; }
    const std::optional<QString>& userEmail() const { return m_userEmail; }
    void setUserEmail(const std::optional<QString>& userEmail) { m_userEmail = userEmail; }
    const std::optional<QString>& userGPGKey() const { return m_userGPGKey; }
    void setUserGPGKey(const std::optional<QString>& userGPGKey) { m_userGPGKey = userGPGKey; }
    GPGSigning gpgSigning() const { return m_gpgSigning; }
    void setGPGSigning(GPGSigning signing) { m_gpgSigning = signing; }

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    std::optional<QString> m_userName;
    std::optional<QString> m_userEmail;
    std::optional<QString> m_userGPGKey;
    GPGSigning m_gpgSigning = GPGSigning::Unchanged;
};
