#include "VLServiceConfig.h"

#include "UserDefaults.h"

#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QSysInfo>

namespace {

const QString FingerprintSaltKey = QStringLiteral("ServiceGitHubApp.fingerprintSalt");
const QString NoteURLKey = QStringLiteral("ServiceGitHubApp.noteURL");

} // namespace

VLServiceConfig& VLServiceConfig::sharedConfig()
{
    static VLServiceConfig config;
    return config;
}

QString VLServiceConfig::installationFingerprint()
{
    UserDefaults& defaults = UserDefaults::standardUserDefaults();
    QByteArray salt = QByteArray::fromHex(defaults.stringForKey(FingerprintSaltKey).toLatin1());
    if (salt.size() != 32) {
        salt.resize(32);
        QRandomGenerator::system()->generate(reinterpret_cast<quint32*>(salt.data()),
                                             reinterpret_cast<quint32*>(salt.data() + salt.size()));
        defaults.setValue(FingerprintSaltKey, QString::fromLatin1(salt.toHex()));
    }
    QByteArray machine = QSysInfo::machineUniqueId();
    if (machine.isEmpty())
        machine = QSysInfo::machineHostName().toUtf8();
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(machine, salt, QCryptographicHash::Sha256).toHex());
}

void VLServiceConfig::configureGitHubApplication()
{
    gitHubAppFingerprint = installationFingerprint();
    gitHubAppNote = QStringLiteral("Velto 2 for Mac (%1)").arg(QSysInfo::machineHostName());
    const QUrl noteURL(UserDefaults::standardUserDefaults().stringForKey(NoteURLKey));
    gitHubAppNoteURL = noteURL.scheme() == QLatin1String("https") ? noteURL : QUrl();
    gitHubAppScopes = {QStringLiteral("user"), QStringLiteral("admin:public_key"), QStringLiteral("read:org"),
                       QStringLiteral("repo")};
}
