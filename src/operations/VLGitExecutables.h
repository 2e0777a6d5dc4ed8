#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The helpers that remote git commands run, installed beside the application's executable.
class VLGitExecutables {
public:
    static VLGitExecutables& sharedInstance();
    // Looks in the folder once; a helper that is not there is absent.
    explicit VLGitExecutables(const QString& folderPath);

    static std::optional<QUrl> askpassURL() { return sharedInstance().m_askpassURL; }
    static std::optional<QUrl> sshWrapperScriptURL() { return sharedInstance().m_sshWrapperScriptURL; }

    std::optional<QUrl> foundAskpassURL() const { return m_askpassURL; }
    std::optional<QUrl> foundSSHWrapperScriptURL() const { return m_sshWrapperScriptURL; }

private:
    std::optional<QUrl> m_askpassURL;
    std::optional<QUrl> m_sshWrapperScriptURL;
};
