// Answers ssh's "Enter passphrase for <key>:" prompt with the passphrase kept in the keychain for
// that key, and only for the key Velto named in VELTO_ASKPASS_SERVICE_ACCOUNT, under the service
// VELTO_ASKPASS_SERVICE_NAME. Any other prompt, or no item, exits 1, so ssh asks no further.

#include "KDKeychain.h"

#include <QCoreApplication>
#include <QString>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    if (argc < 2)
        return 1;
    const QString prompt = QString::fromLocal8Bit(argv[1]).trimmed();
    const QString account = qEnvironmentVariable("VELTO_ASKPASS_SERVICE_ACCOUNT");
    const QString service = qEnvironmentVariable("VELTO_ASKPASS_SERVICE_NAME");
    const QString prefix = QStringLiteral("Enter passphrase for ");
    if (account.isEmpty() || service.isEmpty() || !prompt.startsWith(prefix))
        return 1;
    QString key = prompt.mid(prefix.size());
    // "key /path/to/id (will confirm each use)" and a trailing ':' are ssh-add's wordings.
    if (key.endsWith(QLatin1Char(':')))
        key.chop(1);
    if (key.startsWith(QLatin1String("key ")))
        key.remove(0, 4);
    key = key.section(QStringLiteral(" ("), 0, 0).trimmed();
    if (key.size() >= 2 && key.startsWith(QLatin1Char('"')) && key.endsWith(QLatin1Char('"')))
        key = key.mid(1, key.size() - 2);
    if (key != account)
        return 1;
    QByteArray passphrase = KDKeychain::genericPassword(service, account, nullptr).value_or(QByteArray());
    if (passphrase.isEmpty())
        return 1;
    passphrase.append('\n');
    const bool written = std::fwrite(passphrase.constData(), 1, size_t(passphrase.size()), stdout) ==
                         size_t(passphrase.size());
    std::fflush(stdout);
    passphrase.fill('\0');
    return written ? 0 : 1;
}
