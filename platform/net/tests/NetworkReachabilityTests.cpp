#include "KDNetworkReachability.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <gtest/gtest.h>
#include <optional>

namespace {

std::optional<bool> answerFor(const QString& host)
{
    std::optional<bool> answer;
    KDNetworkReachability::checkNetworkReachabilityForHost(host, [&](bool reachable) { answer = reachable; });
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
