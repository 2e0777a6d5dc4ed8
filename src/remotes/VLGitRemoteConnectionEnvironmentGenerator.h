#pragma once

#include "VLGitRemoteConnection.h"

#include <QMap>
#include <QString>
#include <QUrl>
#include <optional>

// The variables of one remote git command: the askpass helper with the keychain keys of the
// connection's secret and the server it belongs to, the SSH wrapper with its key, the proxy and
// the TLS switch. Never a secret.
class VLGitRemoteConnectionEnvironmentGenerator {
public:
    using Environment = QMap<QString, QString>;
    // Unattended work (the automatic fetch) asks nobody: the askpass helper answers from the
    // keychain alone and ssh runs in batch mode where no keychain secret is its to ask for.
    enum class Interaction { MayAskUser, Unattended };

    static Environment environmentForRemoteConnection(const VLGitRemoteConnection& connection,
                                                      Interaction interaction = Interaction::MayAskUser);
    // The server of a URL as VELTO_ASKPASS_SERVER_URL names it: scheme, host and port, no user or
    // path; empty for a URL without a host.
    static QString askpassServerURLString(const QUrl& url);
    // A setting for the run, after those the environment already gives it (GIT_CONFIG_COUNT and
    // its pairs): never an argument, so that a URL in it stays off the argv.
    static void addConfigurationValue(Environment& environment, const QString& key, const QString& value);

    // Absent helpers are looked up (VLGitExecutables), an absent DISPLAY read from the process.
    explicit VLGitRemoteConnectionEnvironmentGenerator(
        const VLGitRemoteConnection& connection, std::optional<QString> display = std::nullopt,
        std::optional<QUrl> askpassProgramURL = std::nullopt,
        std::optional<QUrl> SSHWrapperScriptURL = std::nullopt);

    void setInteraction(Interaction interaction) { m_interaction = interaction; }

    Environment makeGitCommandEnvironmentVariables();

private:
    bool remoteConnectionRequiresServiceAccountTokenAuthentication() const;
    bool remoteConnectionRequiresPasswordAuthentication() const;
    bool remoteConnectionRequiresPrivateKeyAuthentication() const;
    void setUpEnvironmentForAskpass();
    void setUpEnvironmentForSSHWrapper();
    void bypassCredentialHelpers();

    const VLGitRemoteConnection& m_connection;
    const QUrl m_url;
    const QString m_display;
    const std::optional<QUrl> m_askpassProgramURL;
    const std::optional<QUrl> m_SSHWrapperScriptURL;
    // One per environment made: each git run with it is one run for the askpass helper.
    const QString m_runIdentifier;
    Interaction m_interaction = Interaction::MayAskUser;
    Environment m_environment;
};
