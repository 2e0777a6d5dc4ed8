// The askpass helper of Velto's git and ssh. It answers from the keychain only what Velto named
// for the connection: the key passphrase of VELTO_ASKPASS_SERVICE_ACCOUNT, the token of
// VELTO_ASKPASS_SERVICE_NAME and ..._ACCOUNT, and the password of VELTO_ASKPASS_REMOTE_URL when
// the prompt's scheme, host and port are that URL's. Anything else (a host key to confirm, a
// password nobody stored) goes over VELTO_ASKPASS_SOCKET to the Velto that ran git, which asks the
// user. No answer exits 1, which git and ssh take for "no".

#include "KDKeychain.h"

#include <QCoreApplication>
#include <QLocalSocket>
#include <QString>
#include <QUrl>
#include <cstdio>
#include <optional>

namespace {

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
    return QUrl(prompt.mid(prefix.size(), end - prefix.size()));
}

bool isSameServer(const QUrl& a, const QUrl& b)
{
    return a.isValid() && b.isValid() &&
           KDKeychain::normalizedServerURL(a).section(QLatin1Char('/'), 0, 2) ==
               KDKeychain::normalizedServerURL(b).section(QLatin1Char('/'), 0, 2);
}

// ssh's "user@host's password: ".
std::optional<QUrl> URLOfSSHPasswordPrompt(const QString& prompt)
{
    const QString suffix = QStringLiteral("'s password:");
    if (!prompt.endsWith(suffix))
        return std::nullopt;
    const QString address = prompt.left(prompt.size() - suffix.size()).trimmed();
    const qsizetype at = address.lastIndexOf(QLatin1Char('@'));
    if (at <= 0)
        return std::nullopt;
    QUrl url;
    url.setScheme(QStringLiteral("ssh"));
    url.setUserName(address.left(at));
    url.setHost(address.mid(at + 1));
    return url;
}

std::optional<QByteArray> keychainAnswer(const QString& prompt)
{
    const QString account = qEnvironmentVariable("VELTO_ASKPASS_SERVICE_ACCOUNT");
    const QString service = qEnvironmentVariable("VELTO_ASKPASS_SERVICE_NAME");
    const QUrl remoteURL(qEnvironmentVariable("VELTO_ASKPASS_REMOTE_URL"));
    if (const auto key = keyOfPassphrasePrompt(prompt)) {
        if (account.isEmpty() || service.isEmpty() || *key != account)
            return std::nullopt;
        return KDKeychain::genericPassword(service, account, nullptr);
    }
    if (const auto url = URLOfGitPrompt(prompt, QStringLiteral("Username"))) {
        if (!account.isEmpty() && !service.isEmpty())
            return account.toUtf8(); // a token goes with its own account
        if (!isSameServer(*url, remoteURL))
            return std::nullopt;
        if (!remoteURL.userName().isEmpty())
            return remoteURL.userName().toUtf8();
        const auto items = KDKeychain::internetItems(remoteURL, nullptr);
        if (items && items->size() == 1)
            return items->first().account.toUtf8();
        return std::nullopt;
    }
    if (const auto url = URLOfGitPrompt(prompt, QStringLiteral("Password"))) {
        if (!account.isEmpty() && !service.isEmpty())
            return KDKeychain::genericPassword(service, account, nullptr);
        if (!isSameServer(*url, remoteURL))
            return std::nullopt;
        const QString user = url->userName().isEmpty() ? remoteURL.userName() : url->userName();
        return user.isEmpty() ? std::nullopt : KDKeychain::internetPassword(remoteURL, user, nullptr);
    }
    if (const auto url = URLOfSSHPasswordPrompt(prompt)) {
        if (remoteURL.host().compare(url->host(), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        return KDKeychain::internetPassword(remoteURL, url->userName(), nullptr);
    }
    return std::nullopt;
}

// Credentials of a server the connection does not name are never given, neither from the
// keychain nor by asking: a redirect or a submodule must not collect them.
bool isCredentialPromptOfAnotherServer(const QString& prompt)
{
    const QUrl remoteURL(qEnvironmentVariable("VELTO_ASKPASS_REMOTE_URL"));
    if (qEnvironmentVariableIsEmpty("VELTO_ASKPASS_REMOTE_URL"))
        return false;
    for (const QString& kind : {QStringLiteral("Username"), QStringLiteral("Password")})
        if (const auto url = URLOfGitPrompt(prompt, kind))
            return !isSameServer(*url, remoteURL);
    if (const auto url = URLOfSSHPasswordPrompt(prompt))
        return remoteURL.host().compare(url->host(), Qt::CaseInsensitive) != 0;
    return false;
}

std::optional<QByteArray> askVelto(const QString& prompt)
{
    const QString socketPath = qEnvironmentVariable("VELTO_ASKPASS_SOCKET");
    const QByteArray nonce = qgetenv("VELTO_ASKPASS_NONCE");
    if (socketPath.isEmpty() || nonce.isEmpty())
        return std::nullopt;
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(5000))
        return std::nullopt;
    socket.write(nonce + '\n' + prompt.toUtf8().toBase64() + '\n');
    if (!socket.waitForBytesWritten(5000))
        return std::nullopt;
    while (!socket.canReadLine())
        if (!socket.waitForReadyRead(AnswerTimeoutMilliseconds))
            return std::nullopt;
    const QByteArray answer = QByteArray::fromBase64(socket.readLine().trimmed());
    if (answer.isEmpty())
        return std::nullopt;
    return answer;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2)
        return 1;
    const QString prompt = QString::fromLocal8Bit(argv[1]).trimmed();
    if (isCredentialPromptOfAnotherServer(prompt))
        return 1;
    std::optional<QByteArray> answer = keychainAnswer(prompt);
    if (!answer || answer->isEmpty())
        answer = askVelto(prompt);
    if (!answer || answer->isEmpty())
        return 1;
    return print(*answer) ? 0 : 1;
}
