#include "PrivateSessionBus.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>

namespace {

constexpr char InnerRunVariable[] = "VELTO_TEST_PRIVATE_SESSION_BUS";

QString dbusRunSession()
{
    return QStandardPaths::findExecutable(QStringLiteral("dbus-run-session"));
}

} // namespace

bool PrivateSessionBus::isRunningOnPrivateBus()
{
    return qEnvironmentVariableIsSet(InnerRunVariable);
}

bool PrivateSessionBus::isAvailable()
{
    return !dbusRunSession().isEmpty();
}

bool PrivateSessionBus::runTestsOnPrivateBus(const QString& gtestFilter, QByteArray* output)
{
    output->clear();
    if (!isAvailable())
        return false;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(InnerRunVariable), QStringLiteral("1"));
    // The outer run's share of a sharded executable is not the inner run's: it runs all it names.
    environment.remove(QStringLiteral("GTEST_TOTAL_SHARDS"));
    environment.remove(QStringLiteral("GTEST_SHARD_INDEX"));
    // Without a display: a keyring's unlock prompt would show on one (a walk's, a desktop's) where
    // nobody answers it, and the read waits out the keychain's deadline instead of being refused.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(dbusRunSession(), {QStringLiteral("--"), QCoreApplication::applicationFilePath(),
                                     QStringLiteral("--gtest_filter=") + gtestFilter});
    // Only against a hang, below CTest's limit: a loaded machine took over a minute for a day's work.
    const bool finished = process.waitForFinished(480000);
    *output = process.readAll();
    return finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0 &&
           output->contains("[  PASSED  ]") && !output->contains("[  SKIPPED ]");
}

int PrivateSessionBus::runAgainOnPrivateBus()
{
    if (!isAvailable())
        return -1;
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(InnerRunVariable), QStringLiteral("1"));
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(dbusRunSession(),
                  QStringList{QStringLiteral("--"), QCoreApplication::applicationFilePath()} +
                      QCoreApplication::arguments().mid(1));
    if (!process.waitForFinished(-1) || process.exitStatus() != QProcess::NormalExit)
        return -1;
    return process.exitCode();
}
