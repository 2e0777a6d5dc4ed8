// The askpass helper of Velto's git and ssh. It answers from the keychain only what Velto named
// for the connection, and only to the connection's own server, VELTO_ASKPASS_SERVER_URL (scheme,
// host and port): the key passphrase of VELTO_ASKPASS_SERVICE_ACCOUNT (or of a key ssh took from
// its own configuration, kept by the key's path; a passphrase never leaves the machine), the token of
// VELTO_ASKPASS_SERVICE_NAME and ..._ACCOUNT, and the password of the keychain URL
// VELTO_ASKPASS_REMOTE_URL; and the password of the connection's HTTP proxy, VELTO_ASKPASS_PROXY_URL,
// to that proxy. Anything else (a host key to confirm, a password nobody stored) goes
// over VELTO_ASKPASS_SOCKET to the Velto that ran git, which asks the user; automatic work names
// no socket. Velto hears of each secret's place in the keyring (a password's keychain URL, a key
// passphrase's service and account) with the run: it keeps an answer the user asked to have
// remembered there once this git succeeded, and has a stored secret the server refused asked anew.
// No answer exits 1, which git and ssh take for "no".

#include "KDKeychain.h"
#include "KDURLAdditions.h"

#include <QCoreApplication>
#include <QDir>
#include <QHash>
#include <QLocalSocket>
#include <QProcess>
#include <QString>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <unistd.h>

namespace {

// Key passphrases are kept under the first name; builds before it kept them under the second, by
// the key's path as it was given.
const QString KeyPassphraseService = QStringLiteral("com.kadrano.Velto2.PrivateKey");
const QString LegacyKeyPassphraseService = QStringLiteral("Velto SSH Key");

// Long enough for a person to read a host key; never for ever.
constexpr int AnswerTimeoutMilliseconds = 5 * 60 * 1000;

bool print(QByteArray answer)
{
    answer.append('\n');
    const bool written =
        std::fwrite(answer.constData(), 1, size_t(answer.size()), stdout) == size_t(answer.size());
    std::fflush(stdout);
    answer.fill('\0');
    return written;
}

// ssh-add's and ssh's "Enter passphrase for key '/path':" and "Enter passphrase for /path:".
std::optional<QString> keyOfPassphrasePrompt(const QString& prompt)
{
    const QString prefix = QStringLiteral("Enter passphrase for ");
    if (!prompt.startsWith(prefix))
        return std::nullopt;
    QString key = prompt.mid(prefix.size());
    if (key.endsWith(QLatin1Char(':')))
        key.chop(1);
    if (key.startsWith(QLatin1String("key ")))
        key.remove(0, 4);
    key = key.section(QStringLiteral(" ("), 0, 0).trimmed();
    for (const QChar quote : {QLatin1Char('"'), QLatin1Char('\'')})
        if (key.size() >= 2 && key.startsWith(quote) && key.endsWith(quote))
            key = key.mid(1, key.size() - 2);
    return key;
}

// git's "Username for 'https://host': " and "Password for 'https://user@host': ".
std::optional<QUrl> URLOfGitPrompt(const QString& prompt, const QString& kind)
{
    const QString prefix = kind + QStringLiteral(" for '");
    if (!prompt.startsWith(prefix))
        return std::nullopt;
    const qsizetype end = prompt.lastIndexOf(QLatin1Char('\''));
    if (end <= prefix.size())
        return std::nullopt;
    // git-svn's "Password for 'ada': " names the user, not a server: it is the connection's own.
    const QUrl url(prompt.mid(prefix.size(), end - prefix.size()));
    if (url.host().isEmpty())
        return std::nullopt;
    return url;
}

// A credentials prompt's server. ssh's names no port: the SSH wrapper tells it in VELTO_SSH_PORT,
// and without the wrapper (a user's core.sshCommand) the port is unknown.
struct PromptedServer {
    QUrl url;
    bool isPortKnown = true;
};

QList<QUrl> connectionServerURLs();

// The host ssh's password prompt names for a host git gave it, after the user's ssh configuration
// ("HostName", or "HostKeyAlias" when set), as `ssh -G` tells.
QString promptedSSHHostName(const QString& host)
{
    // A prompt is read several times over; ssh's configuration is asked once.
    static QHash<QString, QString> named;
    if (const auto it = named.constFind(host); it != named.cend())
        return *it;
    QString& hostName = named[host];
    QProcess ssh;
    ssh.setStandardInputFile(QProcess::nullDevice());
    ssh.start(QStringLiteral("ssh"), {QStringLiteral("-G"), QStringLiteral("--"), host});
    if (!ssh.waitForFinished(10000) || ssh.exitStatus() != QProcess::NormalExit || ssh.exitCode() != 0)
        return {};
    for (const QByteArray& line : ssh.readAllStandardOutput().split('\n')) {
        if (line.startsWith("hostkeyalias "))
            return hostName = QString::fromUtf8(line.mid(13).trimmed());
        if (line.startsWith("hostname "))
            hostName = QString::fromUtf8(line.mid(9).trimmed());
    }
    return hostName;
}

// ssh's prompt names the host it connects to, which the user's ssh configuration may give a
// connection's host ("Host work" with "HostName git.example.com"): that connection's own host.
QString connectionHostOfSSHHost(const QString& host)
{
    const QList<QUrl> servers = connectionServerURLs();
    const auto isSSH = [](const QUrl& server) {
        return server.scheme() == QLatin1String("ssh") || server.scheme() == QLatin1String("svn+ssh");
    };
    const auto names = [&](const QUrl& server) {
        return server.host().compare(host, Qt::CaseInsensitive) == 0;
    };
    if (std::any_of(servers.cbegin(), servers.cend(), names))
        return host;
    for (const QUrl& server : servers)
        if (isSSH(server) && !server.host().isEmpty() &&
            promptedSSHHostName(server.host()).compare(host, Qt::CaseInsensitive) == 0)
            return server.host();
    return host;
}

// ssh's "user@host's password: ".
std::optional<PromptedServer> serverOfSSHPasswordPrompt(const QString& prompt)
{
    const QString suffix = QStringLiteral("'s password:");
    if (!prompt.endsWith(suffix))
        return std::nullopt;
    const QString address = prompt.left(prompt.size() - suffix.size()).trimmed();
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at <= 0)
        return std::nullopt;
    PromptedServer server;
    server.url.setScheme(QStringLiteral("ssh"));
    server.url.setUserName(address.left(at));
    server.url.setHost(connectionHostOfSSHHost(address.mid(at + 1)));
    bool isNumber = false;
    const int port = qEnvironmentVariable("VELTO_SSH_PORT").toInt(&isNumber);
    server.isPortKnown = isNumber && port > 0 && port < 65536;
    if (server.isPortKnown)
        server.url.setPort(port);
    return server;
}

// "scheme://host[:port]" with the scheme's default port left out; svn+ssh is ssh's transport.
QString serverOf(const QUrl& url)
{
    QUrl server = url;
    if (server.scheme().compare(QLatin1String("svn+ssh"), Qt::CaseInsensitive) == 0) {
        server.setScheme(QStringLiteral("ssh"));
        if (server.port() == -1)
            server.setPort(22);
    }
    return KDKeychain::normalizedServerURL(server).section(QLatin1Char('/'), 0, 2);
}

bool isSameServer(const QUrl& a, const QUrl& b)
{
    return a.isValid() && b.isValid() && !a.host().isEmpty() && serverOf(a) == serverOf(b);
}

// The servers the connection reaches, separated by spaces: a push reaches every push URL of its
// remote. Earlier Velto named only the keychain URL.
QList<QUrl> connectionServerURLs()
{
    const QString named = qEnvironmentVariableIsEmpty("VELTO_ASKPASS_SERVER_URL")
                              ? qEnvironmentVariable("VELTO_ASKPASS_REMOTE_URL")
                              : qEnvironmentVariable("VELTO_ASKPASS_SERVER_URL");
    QList<QUrl> servers;
    for (const QString& server : named.split(QLatin1Char(' '), Qt::SkipEmptyParts))
        servers.append(QUrl(server));
    return servers;
}

bool isConnectionServer(const QUrl& url)
{
    const QList<QUrl> servers = connectionServerURLs();
    return std::any_of(servers.cbegin(), servers.cend(),
                       [&](const QUrl& server) { return isSameServer(url, server); });
}

std::optional<PromptedServer> serverOfCredentialsPrompt(const QString& prompt)
{
    for (const QString& kind : {QStringLiteral("Username"), QStringLiteral("Password")})
        if (const auto url = URLOfGitPrompt(prompt, kind))
            return PromptedServer{*url};
    return serverOfSSHPasswordPrompt(prompt);
}

// The key's passphrase; one found only under the earlier name moves to the current one at this first
// lookup, and the earlier item goes once the current one is written.
std::optional<QByteArray> keyPassphrase(const QString& service, const QString& account)
{
    ErrorPtr error;
    std::optional<QByteArray> passphrase = KDKeychain::genericPassword(service, account, &error);
    if (passphrase || service != KeyPassphraseService || !error ||
        !error->is(QString::fromLatin1(KDKeychainErrorDomain), int(KDKeychainErrorCode::ItemNotFound)))
        return passphrase;
    const auto legacyItems = KDKeychain::genericItems(LegacyKeyPassphraseService, nullptr);
    for (const KDKeychain::Item& item : legacyItems.value_or(QList<KDKeychain::Item>())) {
        if (KDNormalizedPath(item.account) != account)
            continue;
        passphrase = KDKeychain::genericPassword(LegacyKeyPassphraseService, item.account, nullptr);
        if (passphrase && KDKeychain::setGenericPassword(*passphrase, service, account, nullptr))
            KDKeychain::removeGenericPassword(LegacyKeyPassphraseService, item.account, nullptr);
        return passphrase;
    }
    return std::nullopt;
}

// Where an answer to the prompt would be kept, for the lookup to find it the next time: only the
// connection's own secrets.
struct KeychainPlace {
    QUrl keychainURL; // a password, with its account
    QString account;
    QString service; // a key's passphrase, with its account
};

std::optional<KeychainPlace> keychainPlaceOfPrompt(const QString& prompt)
{
    const QString account = qEnvironmentVariable("VELTO_ASKPASS_SERVICE_ACCOUNT");
    const QString service = qEnvironmentVariable("VELTO_ASKPASS_SERVICE_NAME");
    const QUrl keychainURL(qEnvironmentVariable("VELTO_ASKPASS_REMOTE_URL"));
    if (const auto key = keyOfPassphrasePrompt(prompt)) {
        // ssh names the key as it was given (-i), the keychain by its normal path.
        if (!account.isEmpty() && !service.isEmpty() &&
            (*key == account || *key == qEnvironmentVariable("VELTO_PRIVATE_KEY_PATH")))
            return KeychainPlace{QUrl(), account, service};
        // A key ssh took by itself (the user's ssh configuration, its default files) is kept as
        // Velto's own keys are: its passphrase unlocks a file here and never goes to a server.
        if (!QDir::isAbsolutePath(*key) || !qEnvironmentVariableIsEmpty("VELTO_PRIVATE_KEY_PATH"))
            return std::nullopt;
        return KeychainPlace{QUrl(), KDNormalizedPath(*key), KeyPassphraseService};
    }
    // A token is the service account's, kept by Velto itself.
    if (!service.isEmpty())
        return std::nullopt;
    const auto prompted = serverOfCredentialsPrompt(prompt);
    if (!prompted || !prompted->isPortKnown || !isConnectionServer(prompted->url) ||
        !isSameServer(prompted->url, keychainURL))
        return std::nullopt;
    const QString user =
        prompted->url.userName().isEmpty() ? keychainURL.userName() : prompted->url.userName();
    return KeychainPlace{keychainURL, user, QString()};
}

std::optional<QByteArray> keychainAnswer(const QString& prompt)
{
    const QString account = qEnvironmentVariable("VELTO_ASKPASS_SERVICE_ACCOUNT");
    const QString service = qEnvironmentVariable("VELTO_ASKPASS_SERVICE_NAME");
    const bool namesToken =
        !account.isEmpty() && !service.isEmpty() && qEnvironmentVariableIsEmpty("VELTO_PRIVATE_KEY_PATH");
    if (keyOfPassphrasePrompt(prompt)) {
        const auto place = keychainPlaceOfPrompt(prompt);
        return place ? keyPassphrase(place->service, place->account) : std::nullopt;
    }
    const auto prompted = serverOfCredentialsPrompt(prompt);
    if (!prompted || !prompted->isPortKnown || !isConnectionServer(prompted->url))
        return std::nullopt;
    const bool asksUsername = prompt.startsWith(QLatin1String("Username for "));
    if (namesToken)
        return asksUsername ? account.toUtf8() : KDKeychain::genericPassword(service, account, nullptr);
    const auto place = keychainPlaceOfPrompt(prompt);
    if (!place)
        return std::nullopt;
    if (asksUsername) {
        if (!place->keychainURL.userName().isEmpty())
            return place->keychainURL.userName().toUtf8();
        // A URL without a user takes the server's login remembered first, as it did while it was
        // the only one: another login remembered later for the server does not take its place.
        const auto items = KDKeychain::internetItems(place->keychainURL, nullptr);
        const auto first = items ? KDKeychain::firstStoredItem(*items) : std::nullopt;
        if (!first)
            return std::nullopt;
        return first->account.toUtf8();
    }
    return place->account.isEmpty()
               ? std::nullopt
               : KDKeychain::internetPassword(place->keychainURL, place->account, nullptr);
}

// A user name is no secret to keep; a password without its account could not be found again.
std::optional<KeychainPlace> placeToRememberAnswerOfPrompt(const QString& prompt)
{
    if (prompt.startsWith(QLatin1String("Username for ")))
        return std::nullopt;
    auto place = keychainPlaceOfPrompt(prompt);
    if (place && place->service.isEmpty() && place->account.isEmpty())
        return std::nullopt;
    return place;
}

// Credentials of a server the connection does not name are never given, neither from the
// keychain nor by asking: a redirect or a submodule must not collect them.
bool isCredentialPromptOfAnotherServer(const QString& prompt)
{
    const QList<QUrl> servers = connectionServerURLs();
    if (servers.isEmpty())
        return false;
    const auto prompted = serverOfCredentialsPrompt(prompt);
    if (!prompted)
        return false;
    return std::none_of(servers.cbegin(), servers.cend(), [&](const QUrl& server) {
        // Of an unknown port the user, asked, reads the host at least; the keychain never answers it.
        QUrl url = prompted->url;
        if (!prompted->isPortKnown)
            url.setPort(server.port());
        return isSameServer(url, server);
    });
}

// The server a question is about, for Velto's dialogue: the one the prompt names, else the first.
QByteArray serverOfQuestion(const QString& prompt)
{
    const QList<QUrl> servers = connectionServerURLs();
    const auto prompted = serverOfCredentialsPrompt(prompt);
    for (const QUrl& server : servers)
        if (prompted && isSameServer(prompted->url, server))
            return server.toString(QUrl::FullyEncoded).toUtf8();
    return servers.isEmpty() ? QByteArray() : servers.first().toString(QUrl::FullyEncoded).toUtf8();
}

// git's "Password for 'http://user@proxy:port': " of the connection's HTTP proxy, which
// VELTO_ASKPASS_PROXY_URL names with its user: its password is kept in the keychain under the
// proxy's server and that user, and given to that proxy and user only. Never asked of the user.
std::optional<QByteArray> proxyPasswordAnswer(const QString& prompt, bool* isProxyPrompt)
{
    *isProxyPrompt = false;
    const QUrl proxy(qEnvironmentVariable("VELTO_ASKPASS_PROXY_URL"));
    const auto prompted = URLOfGitPrompt(prompt, QStringLiteral("Password"));
    if (proxy.userName().isEmpty() || !prompted || !isSameServer(*prompted, proxy) ||
        prompted->userName() != proxy.userName())
        return std::nullopt;
    *isProxyPrompt = true;
    return KDKeychain::internetPassword(proxy, proxy.userName(), nullptr);
}

// How a question names its secret's place in the keyring: found there already, or not.
enum class PlaceUse { None, Keep, Stored };

struct VeltoAnswer {
    QByteArray text;
    // To a question about a stored secret: answer with it.
    bool usesStoredSecret = false;
};

// Velto keeps an answer the user asked to have remembered until this git succeeded with it, and
// passes over a stored secret the server refused; so it hears of each secret's place and this run.
std::optional<VeltoAnswer> askVelto(const QString& prompt, const std::optional<KeychainPlace>& place,
                                    PlaceUse use)
{
    const QString socketPath = qEnvironmentVariable("VELTO_ASKPASS_SOCKET");
    const QByteArray nonce = qgetenv("VELTO_ASKPASS_NONCE");
    if (socketPath.isEmpty() || nonce.isEmpty())
        return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(5000))
        return std::nullopt;
    // The connection's prompt session, when it has one, follows the nonce on its line.
    const QByteArray session = qgetenv("VELTO_ASKPASS_SESSION");
    QByteArray question =
        nonce + (session.isEmpty() ? QByteArray() : ' ' + session) + '\n' + prompt.toUtf8().toBase64();
    // Every question names its run, so that a "no" of the user ends the run's asking (git-svn asks
    // again as SSH_ASKPASS), and the server, which git-svn's prompts do not name.
    const QByteArray run = qgetenv("VELTO_ASKPASS_RUN");
    if (!run.isEmpty()) {
        QByteArray placeField = "-";
        if (place && use != PlaceUse::None)
            placeField = (place->keychainURL.toString(QUrl::FullyEncoded).toUtf8() + '\0' +
                          place->account.toUtf8() + '\0' + place->service.toUtf8() + '\0')
                             .toBase64();
        const char* useField = use == PlaceUse::Stored ? " stored "
                               : use == PlaceUse::Keep ? " keep "
                                                       : " none ";
        // git runs a repository's commands in its folder, and its helpers there: the prompt goes
        // over that repository's window. The process that asks (ssh, or git itself) follows: one
        // git may run several ssh, and only the same one asking again was refused its answer.
        question += useField + placeField + ' ' + run + ' ' + serverOfQuestion(prompt).toBase64() + ' ' +
                    QDir::currentPath().toUtf8().toBase64() + ' ' + QByteArray::number(::getppid());
    }
    socket.write(question + '\n');
    if (!socket.waitForBytesWritten(5000))
        return std::nullopt;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(AnswerTimeoutMilliseconds))
            return std::nullopt;
    const QByteArray line = socket.readLine().trimmed();
    if (use == PlaceUse::Stored && line == "=")
        return VeltoAnswer{QByteArray(), true};
    return VeltoAnswer{QByteArray::fromBase64(line)};
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2)
        return 1;
    const QString prompt = QString::fromLocal8Bit(argv[1]).trimmed();
    bool isProxyPrompt = false;
    if (const std::optional<QByteArray> proxyPassword = proxyPasswordAnswer(prompt, &isProxyPrompt);
        isProxyPrompt)
        return proxyPassword && !proxyPassword->isEmpty() && print(*proxyPassword) ? 0 : 1;
    if (isCredentialPromptOfAnotherServer(prompt))
        return 1;
    std::optional<QByteArray> answer = keychainAnswer(prompt);
    const std::optional<KeychainPlace> place = placeToRememberAnswerOfPrompt(prompt);
    if (answer && !answer->isEmpty()) {
        // A Velto that cannot be reached leaves the stored secret to answer.
        if (place)
            if (const std::optional<VeltoAnswer> asked = askVelto(prompt, place, PlaceUse::Stored);
                asked && !asked->usesStoredSecret)
                answer = asked->text;
    } else {
        const std::optional<VeltoAnswer> asked =
            askVelto(prompt, place, place ? PlaceUse::Keep : PlaceUse::None);
        if (!asked)
            return 1;
        answer = asked->text;
    }
    if (!answer || answer->isEmpty())
        return 1;
    return print(*answer) ? 0 : 1;
}
