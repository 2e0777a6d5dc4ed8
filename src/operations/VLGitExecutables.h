#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The helpers that remote git commands run, installed with the application (HelperProgramLocator).
class VLGitExecutables {
public:
    static VLGitExecutables& sharedInstance();
    // Looks from the application's folder once; a helper that is not found is absent.
    explicit VLGitExecutables(const QString& folderPath);

    static std::optional<QUrl> askpassURL() { return sharedInstance().m_askpassURL; }
    static std::optional<QUrl> sshWrapperScriptURL() { return sharedInstance().m_sshWrapperScriptURL; }

    std::optional<QUrl> foundAskpassURL() const { return m_askpassURL; }
    std::optional<QUrl> foundSSHWrapperScriptURL() const { return m_sshWrapperScriptURL; }

private:
    std::optional<QUrl> m_askpassURL;
    std::optional<QUrl> m_sshWrapperScriptURL;
};
