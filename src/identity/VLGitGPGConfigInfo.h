#pragma once

#include <QString>

// Signing settings to write: "commit.gpgsign" and "gpg.program" (empty removes it, so that git
// takes gpg from PATH).
class VLGitGPGConfigInfo {
public:
    VLGitGPGConfigInfo(bool signingEnabled, QString programPath)
        : m_signingEnabled(signingEnabled)
        , m_programPath(std::move(programPath))
    {
    }

    bool isSigningEnabled() const { return m_signingEnabled; }
    const QString& programPath() const { return m_programPath; }

private:
    bool m_signingEnabled = false;
    QString m_programPath;
};
