#include "KDNetworkReachability.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace {

std::optional<bool> answerFor(const QString& host, bool asSSHDoes = false)
{
    std::optional<bool> answer;
    const auto handler = [&](bool reachable) { answer = reachable; };
    if (asSSHDoes)
        KDNetworkReachability::checkNetworkReachabilityForSSHHost(host, handler);
    else
        KDNetworkReachability::checkNetworkReachabilityForHost(host, handler);
    QElapsedTimer timer;
    timer.start();
    while (!answer && timer.elapsed() < 30000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    return answer;
}

} // namespace

TEST(KDNetworkReachability, aNamedLocalHostIsReachableAndANameNoResolverKnowsIsNot)
{
    EXPECT_EQ(answerFor(QStringLiteral("localhost")), true);
    EXPECT_EQ(answerFor(QStringLiteral("no-such-host.invalid")), false);
    EXPECT_EQ(answerFor(QString()), false);
}

// An ssh remote's host is looked up as ssh's configuration names it: an alias by its HostName, a host
// behind a jump host as reachable (only that host could tell). ssh reads its configuration from the
// passwd entry's home, so an `ssh` first on PATH gives it one of the test's.
TEST(KDNetworkReachability, anSSHHostIsLookedUpAsTheSSHConfigurationNamesIt)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile configuration(folder.filePath(QStringLiteral("ssh_config")));
    ASSERT_TRUE(configuration.open(QIODevice::WriteOnly));
    configuration.write(
        "Host work-alias\n  HostName localhost\nHost gone-alias\n  HostName no-such-host.invalid\n"
        "Host behind-jump\n  HostName no-such-host.invalid\n  ProxyJump localhost\n");
    configuration.close();
    QFile ssh(folder.filePath(QStringLiteral("ssh")));
    ASSERT_TRUE(ssh.open(QIODevice::WriteOnly));
    ssh.write("#!/bin/sh\nexec /usr/bin/ssh -F '" + QFile::encodeName(configuration.fileName()) +
              "' \"$@\"\n");
    ssh.close();
    ssh.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder.path()) + ':' + path);
    const struct {
        const char* host;
        bool reachable;
    } cases[] = {
        {"work-alias", true}, {"gone-alias", false},           {"behind-jump", true},
        {"localhost", true},  {"no-such-host.invalid", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(answerFor(QString::fromLatin1(c.host), true), c.reachable) << c.host;
    EXPECT_EQ(answerFor(QStringLiteral("work-alias")), false) << "no resolver knows the alias";
    qputenv("PATH", path);
}
