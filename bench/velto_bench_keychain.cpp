// Reads of one item another process stored in a keyring daemon on a private bus: the process's
// first read (the keychain's set-up included), then reads on one thread and reads each on a thread
// of its own (the services queue's workers come and go), with the wall and processor time of each
// (median and 95th percentile), and the daemon's plain round trips beside them.
// Prints figures; asserts nothing.
#include "BenchKeyring.h"
#include "BenchTiming.h"
#include "KDKeychain.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QProcess>
#include <QUrl>
#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

const QUrl ServerURL(QStringLiteral("https://gitlab.example.com"));
const QString Account = QStringLiteral("ada");

constexpr char StoreArgument[] = "--store";

bool storeItem()
{
    ErrorPtr error;
    return KDKeychain::setInternetPassword(QByteArrayLiteral("glpat-bench"), ServerURL, Account, &error);
}

BenchTimes read()
{
    return benchTimes([] {
        ErrorPtr error;
        if (!KDKeychain::internetPassword(ServerURL, Account, &error))
            std::printf("read failed\n");
    });
}

void print(const char* what, std::vector<BenchTimes> times)
{
    const auto figure = [&](double BenchTimes::*field, double share) {
        std::vector<double> values;
        for (const BenchTimes& time : times)
            values.push_back(time.*field);
        std::sort(values.begin(), values.end());
        return values[std::min(values.size() - 1, size_t(double(values.size()) * share))];
    };
    std::printf("%-28s wall median %6.3f ms p95 %6.3f ms; processor median %6.3f ms p95 %6.3f ms\n", what,
                figure(&BenchTimes::wall, 0.5), figure(&BenchTimes::wall, 0.95),
                figure(&BenchTimes::processor, 0.5), figure(&BenchTimes::processor, 0.95));
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The item is stored by this program run again on the same bus, as an earlier run of the app
    // stored it, so that the first read is this process's first keychain call.
    if (argc > 1 && qstrcmp(argv[1], StoreArgument) == 0)
        return storeItem() ? 0 : 1;
    if (const std::optional<int> exitCode = BenchKeyring::runAgainOnPrivateBus())
        return *exitCode;
    const BenchKeyring keyring;
    if (!keyring.isReady()) {
        std::printf("no keyring daemon on a private bus: %s\n", qPrintable(keyring.failure()));
        return 1;
    }
    if (QProcess::execute(QCoreApplication::applicationFilePath(), {QString::fromLatin1(StoreArgument)}) !=
        0) {
        std::printf("the item could not be stored\n");
        return 1;
    }
    std::vector<BenchTimes> first;
    std::thread([&] { first.push_back(read()); }).join();
    print("first read of the process", first);
    constexpr int Reads = 200;
    std::vector<BenchTimes> sameThread;
    std::thread([&] {
        for (int index = 0; index < Reads; ++index)
            sameThread.push_back(read());
    }).join();
    print("reads on one thread", sameThread);
    std::vector<BenchTimes> ownThread;
    for (int index = 0; index < Reads; ++index)
        std::thread([&] { ownThread.push_back(read()); }).join();
    print("reads on a thread each", ownThread);
    // A read makes two round trips, its search for the item and the read of its secret. Beside it,
    // plain calls through Qt's bus library: a ping, answered by the daemon's bus thread; a property,
    // answered by its main loop as the read's two calls are; the read's search; its read of the secret.
    using Attributes = QMap<QString, QString>;
    qDBusRegisterMetaType<Attributes>();
    const QString secrets = QStringLiteral("org.freedesktop.secrets");
    const QString servicePath = QStringLiteral("/org/freedesktop/secrets");
    const QString serviceInterface = QStringLiteral("org.freedesktop.Secret.Service");
    const auto roundTrips = [&](const QString& interface, const QString& method,
                                const QVariantList& arguments) {
        std::vector<BenchTimes> times;
        std::thread([&] {
            QDBusConnection bus = QDBusConnection::sessionBus();
            QDBusMessage message = QDBusMessage::createMethodCall(secrets, servicePath, interface, method);
            message.setArguments(arguments);
            for (int index = 0; index < Reads; ++index)
                times.push_back(benchTimes([&] { bus.call(message); }));
        }).join();
        return times;
    };
    print("one round trip (ping)",
          roundTrips(QStringLiteral("org.freedesktop.DBus.Peer"), QStringLiteral("Ping"), {}));
    print("one round trip (property)",
          roundTrips(QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"),
                     {serviceInterface, QStringLiteral("Collections")}));
    const Attributes attributes{{QStringLiteral("xdg:schema"), QStringLiteral("com.kadrano.velto.internet")},
                                {QStringLiteral("server"), KDKeychain::normalizedServerURL(ServerURL)},
                                {QStringLiteral("account"), Account}};
    print("one search",
          roundTrips(serviceInterface, QStringLiteral("SearchItems"), {QVariant::fromValue(attributes)}));
    // A session without encryption: the secret is the benchmark's own, on a bus of its own.
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusMessage open =
        QDBusMessage::createMethodCall(secrets, servicePath, serviceInterface, QStringLiteral("OpenSession"));
    open.setArguments({QStringLiteral("plain"), QVariant::fromValue(QDBusVariant(QString()))});
    const QDBusMessage opened = bus.call(open);
    QDBusMessage search =
        QDBusMessage::createMethodCall(secrets, servicePath, serviceInterface, QStringLiteral("SearchItems"));
    search.setArguments({QVariant::fromValue(attributes)});
    const QDBusMessage found = bus.call(search);
    if (opened.arguments().size() != 2 || found.arguments().isEmpty()) {
        std::printf("the item could not be found through the bus\n");
        return 1;
    }
    print("one read of its secret", roundTrips(serviceInterface, QStringLiteral("GetSecrets"),
                                               {found.arguments().first(), opened.arguments().at(1)}));
    return 0;
}
