#include "VLGitRemoteConnectionEnvironmentGenerator.h"

#include "KDStringAdditions.h"
#include "VLAskpassPromptServer.h"
#include "VLGitExecutables.h"
#include "VLGitRemoteURL.h"
#include "VLGitURLHelpers.h"

#include <QProcessEnvironment>

namespace {

const QString& processDisplay()
{
    static const QString display = QProcessEnvironment::systemEnvironment().value(QStringLiteral("DISPLAY"));
    return display;
}

// GIT_SSH_COMMAND goes through the shell.
QString shellQuoted(const QString& text)
{
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

} // namespace

VLGitRemoteConnectionEnvironmentGenerator::Environment
VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(
    const VLGitRemoteConnection& connection, Interaction interaction)
{
    VLGitRemoteConnectionEnvironmentGenerator generator(connection);
    generator.setInteraction(interaction);
    return generator.makeGitCommandEnvironmentVariables();
}

VLGitRemoteConnectionEnvironmentGenerator::VLGitRemoteConnectionEnvironmentGenerator(
    const VLGitRemoteConnection& connection, std::optional<QString> display,
    std::optional<QUrl> askpassProgramURL, std::optional<QUrl> SSHWrapperScriptURL)
    : m_connection(connection)
    , m_url(VLGitURLHelpers::URLWithGitURLString(connection.remoteURL))
    , m_display(display.value_or(processDisplay()))
    , m_askpassProgramURL(askpassProgramURL ? askpassProgramURL : VLGitExecutables::askpassURL())
    , m_SSHWrapperScriptURL(SSHWrapperScriptURL ? SSHWrapperScriptURL
                                                : VLGitExecutables::sshWrapperScriptURL())
    , m_runIdentifier(KDUUIDString())
{
}

bool VLGitRemoteConnectionEnvironmentGenerator::remoteConnectionRequiresServiceAccountTokenAuthentication()
    const
{
    return m_connection.isAuthenticationMethodServiceAPIAccessToken() &&
           !m_connection.credentialsStoreTokenIdentifier.isEmpty();
}

bool VLGitRemoteConnectionEnvironmentGenerator::remoteConnectionRequiresPasswordAuthentication() const
{
    const bool isSSH = VLGitURLHelpers::isSSHProtocol(m_url);
    if (isSSH && m_connection.isAuthenticationMethodSSHPrivateKey() &&
        m_connection.privateSSHKeyFileURL.isValid())
        return false;
    if (isSSH && m_url.userName().isEmpty())
        return true;
    return VLGitURLHelpers::requiresAuthentication(m_url);
}

bool VLGitRemoteConnectionEnvironmentGenerator::remoteConnectionRequiresPrivateKeyAuthentication() const
{
    return VLGitURLHelpers::isSSHProtocol(m_url) && m_connection.isAuthenticationMethodSSHPrivateKey() &&
           m_connection.privateSSHKeyFileURL.isValid();
}

QString VLGitRemoteConnectionEnvironmentGenerator::askpassServerURLString(const QUrl& url)
{
    if (url.host().isEmpty())
        return {};
    QUrl server;
    server.setScheme(url.scheme().toLower());
    server.setHost(url.host().toLower());
    server.setPort(url.port());
    return server.toString(QUrl::FullyEncoded);
}

void VLGitRemoteConnectionEnvironmentGenerator::setUpEnvironmentForAskpass()
{
    if (!m_askpassProgramURL)
        return;
    const QString path = m_askpassProgramURL->toLocalFile();
    m_environment.insert(QStringLiteral("GIT_ASKPASS"), path);
    m_environment.insert(QStringLiteral("SSH_ASKPASS"), path);
    // Without a display or the force switch ssh reads the terminal instead of asking the helper.
    m_environment.insert(QStringLiteral("DISPLAY"), m_display.isEmpty() ? QStringLiteral(":0.0") : m_display);
    m_environment.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("force"));
    // The only server whose credentials prompts the helper answers: a redirect or a submodule
    // elsewhere gets nothing. Scheme, host and port; no user, no path.
    if (const QString server = askpassServerURLString(m_url); !server.isEmpty())
        m_environment.insert(QStringLiteral("VELTO_ASKPASS_SERVER_URL"), server);
    // Where the helper asks what the keychain cannot answer; absent while Velto does not listen,
    // and for unattended work.
    const QString socketPath = VLAskpassPromptServer::socketPath();
    if (!socketPath.isEmpty() && m_interaction == Interaction::MayAskUser) {
        m_environment.insert(QStringLiteral("VELTO_ASKPASS_SOCKET"), socketPath);
        m_environment.insert(QStringLiteral("VELTO_ASKPASS_NONCE"), VLAskpassPromptServer::nonce());
        // What the user typed for this git is judged by how it ends (VLAskpassRunAnswers).
        m_environment.insert(QStringLiteral("VELTO_ASKPASS_RUN"), m_runIdentifier);
        if (!m_connection.promptSessionIdentifier.isEmpty())
            m_environment.insert(QStringLiteral("VELTO_ASKPASS_SESSION"),
                                 m_connection.promptSessionIdentifier);
    }
}

void VLGitRemoteConnectionEnvironmentGenerator::setUpEnvironmentForSSHWrapper()
{
    if (!m_SSHWrapperScriptURL)
        return;
    const QString wrapper = m_SSHWrapperScriptURL->toLocalFile();
    // A key's passphrase, or the password of an SSH-password account, kept in the keychain.
    const bool namesStoredSecret =
        m_environment.contains(QStringLiteral("VELTO_PRIVATE_KEY_PATH")) ||
        (m_connection.isAuthenticationMethodPassword() && !m_connection.serviceAccountIdentifier.isEmpty() &&
         m_environment.contains(QStringLiteral("VELTO_ASKPASS_REMOTE_URL")));
    // ssh in batch mode asks nothing, not even the helper for a secret the keychain holds. The
    // helper of unattended work asks nobody itself and may hold the passphrase of a key ssh takes
    // from its own configuration: batch mode is for an ssh without it, which would ask a terminal.
    if (m_interaction == Interaction::Unattended && !namesStoredSecret && !m_askpassProgramURL)
        m_environment.insert(QStringLiteral("VELTO_SSH_BATCH_MODE"), QStringLiteral("yes"));
    if (namesStoredSecret) {
        // GIT_SSH would lose to a configured core.sshCommand and leave the key unused, or the
        // password without the port the helper checks; the variant keeps git from probing the
        // wrapper with -G, after which it could not set a port.
        m_environment.insert(QStringLiteral("GIT_SSH_COMMAND"), shellQuoted(wrapper));
        m_environment.insert(QStringLiteral("GIT_SSH_VARIANT"), QStringLiteral("ssh"));
    } else if (qEnvironmentVariableIsEmpty("GIT_SSH")) {
        // Not over a GIT_SSH of the user's own in Velto's environment, which stays theirs as their
        // core.sshCommand does: the wrapper took its place and ran plain ssh instead.
        m_environment.insert(QStringLiteral("GIT_SSH"), wrapper);
    }
}

void VLGitRemoteConnectionEnvironmentGenerator::addConfigurationValue(Environment& environment,
                                                                      const QString& key,
                                                                      const QString& value)
{
    const int index = environment.value(QStringLiteral("GIT_CONFIG_COUNT")).toInt();
    environment.insert(QStringLiteral("GIT_CONFIG_KEY_%1").arg(index), key);
    environment.insert(QStringLiteral("GIT_CONFIG_VALUE_%1").arg(index), value);
    environment.insert(QStringLiteral("GIT_CONFIG_COUNT"), QString::number(index + 1));
}

// For the connection's own server alone: a submodule elsewhere keeps the user's helpers. Set in
// the run's environment, never on the argv.
void VLGitRemoteConnectionEnvironmentGenerator::bypassCredentialHelpers()
{
    if (const QString server = askpassServerURLString(m_url);
        VLGitURLHelpers::isHTTPProtocol(m_url) && !server.isEmpty())
        addConfigurationValue(m_environment, QStringLiteral("credential.%1.helper").arg(server), QString());
}

VLGitRemoteConnectionEnvironmentGenerator::Environment
VLGitRemoteConnectionEnvironmentGenerator::makeGitCommandEnvironmentVariables()
{
    m_environment.clear();
    if (remoteConnectionRequiresServiceAccountTokenAuthentication()) {
        setUpEnvironmentForAskpass();
        m_environment.insert(QStringLiteral("VELTO_ASKPASS_SERVICE_NAME"),
                             m_connection.credentialsStoreTokenIdentifier);
        m_environment.insert(QStringLiteral("VELTO_ASKPASS_SERVICE_ACCOUNT"),
                             m_connection.credentialsStoreTokenAccount);
        // git asks the user's credential helpers before its askpass helper, and they file a token
        // by host and user alone: accounts sharing the token user ("x-token-auth") share one entry,
        // the last one filed, and git sent that account's token for the other's repositories. For
        // this server the account's own token comes from the keychain instead, and git neither
        // reads nor files it there.
        bypassCredentialHelpers();
    } else if (remoteConnectionRequiresPasswordAuthentication()) {
        setUpEnvironmentForAskpass();
        if (m_connection.bypassesCredentialHelpers)
            bypassCredentialHelpers();
        if (m_connection.credentialsStoreRemoteURL.isValid())
            m_environment.insert(QStringLiteral("VELTO_ASKPASS_REMOTE_URL"),
                                 m_connection.credentialsStoreRemoteURL.toString(QUrl::FullyEncoded));
    } else if (remoteConnectionRequiresPrivateKeyAuthentication()) {
        setUpEnvironmentForAskpass();
        m_environment.insert(QStringLiteral("VELTO_PRIVATE_KEY_PATH"),
                             m_connection.privateSSHKeyFileURL.toLocalFile());
        m_environment.insert(QStringLiteral("VELTO_ASKPASS_SERVICE_NAME"),
                             m_connection.credentialsStorePrivateKeyIdentifier);
        m_environment.insert(QStringLiteral("VELTO_ASKPASS_SERVICE_ACCOUNT"),
                             m_connection.credentialsStorePrivateKeyPath);
    }
    if (VLGitURLHelpers::isSSHProtocol(m_url))
        setUpEnvironmentForSSHWrapper();
    // git waits for ever on a server that took the connection and went silent (a reply cut short
    // inside a packet line): an unattended run then held up every fetch and push of the repository
    // behind it, and the user's own run showed its progress until cancelled. Over http it gives up
    // after a minute without a byte, or five for the user's own, and says so; a limit set in
    // Velto's own environment stays. Without an answer unattended ssh gives up in the wrapper.
    // They go as settings, not git's variables: those rank above the user's configuration, whose
    // http.<url>.lowSpeed* (for a submodule's server too) and http.lowSpeed* win (see GitRunner).
    if (m_interaction == Interaction::Unattended || VLGitURLHelpers::isHTTPProtocol(m_url)) {
        const auto addUnlessSet = [this](const char* variable, const QString& key, const QString& value) {
            if (!qEnvironmentVariableIsSet(variable))
                addConfigurationValue(m_environment, key, value);
        };
        addUnlessSet("GIT_HTTP_LOW_SPEED_LIMIT", QStringLiteral("http.lowSpeedLimit"), QStringLiteral("1"));
        addUnlessSet("GIT_HTTP_LOW_SPEED_TIME", QStringLiteral("http.lowSpeedTime"),
                     m_interaction == Interaction::Unattended ? QStringLiteral("60") : QStringLiteral("300"));
    }
    if (m_interaction == Interaction::Unattended && VLGitURLHelpers::isSSHProtocol(m_url))
        m_environment.insert(QStringLiteral("VELTO_SSH_UNATTENDED"), QStringLiteral("yes"));
    if (VLGitURLHelpers::isHTTPProtocol(m_url) && m_connection.httpProxyURL.isValid()) {
        const QString proxy = m_connection.httpProxyURL.toString(QUrl::FullyEncoded);
        m_environment.insert(QStringLiteral("http_proxy"), proxy);
        m_environment.insert(QStringLiteral("HTTPS_PROXY"), proxy);
        // git's http.proxy (global, the repository's, or for the server) takes precedence over the
        // variables: the check of a connection went through that proxy, not the one it checked. A
        // key naming this very URL, its user too, is the closest match git can make, and the run's
        // own settings are read last. A remote's own proxy key still comes first, as it should.
        QUrl matched = m_url;
        matched.setPassword({});
        addConfigurationValue(
            m_environment, QStringLiteral("http.%1.proxy").arg(matched.toString(QUrl::FullyEncoded)), proxy);
        // git asks for the password of a proxy URL that names its user alone; the helper answers it
        // from the keychain for this proxy only.
        if (!m_connection.httpProxyURL.userName().isEmpty() && m_connection.httpProxyURL.password().isEmpty()) {
            setUpEnvironmentForAskpass();
            m_environment.insert(QStringLiteral("VELTO_ASKPASS_PROXY_URL"), proxy);
        }
    }
    if (VLGitURLHelpers::isHTTPSProtocol(m_url) && m_connection.skipsSSLVerification)
        m_environment.insert(QStringLiteral("GIT_SSL_NO_VERIFY"), QStringLiteral("true"));
    if (!VLGitRemoteURL(m_connection.remoteURL).isAnonymousProtocol())
        setUpEnvironmentForAskpass();
    // git then allows only its network transports (never file:// or a local path), which it
    // trusts whoever named the URL.
    if (m_connection.allowsOnlyNetworkTransports)
        m_environment.insert(QStringLiteral("GIT_PROTOCOL_FROM_USER"), QStringLiteral("0"));
    return m_environment;
}
