// The services area's costs: a remote's service among 100 services (one table per services
// change, so a lookup reads it only), the start-up step over 200 accounts with unchanged defaults
// (what it writes and posts), an account's credentials read from the keychain (a keyring daemon on
// a private bus), and a 200-account backup written and restored. Prints figures; asserts nothing.
#include "BenchKeyring.h"
#include "BenchStore.h"
#include "BenchTiming.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceAccountManager.h"
#include "VLServiceHostURLMatcher.h"
#include "VLServicesInitializer.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <optional>
#include <vector>

namespace {

// The vector is taken by value, so the sort leaves the caller's order alone. It must hold at least
// one value. The index is (size - 1) * fraction with its decimals cut off: of 5,000 values the
// median is at 2499 (from 2499.5) and the 95th percentile at 4749 (from 4749.05). Nanoseconds go
// in and microseconds come out.
double percentile(std::vector<qint64> nanoseconds, double fraction)
{
    std::sort(nanoseconds.begin(), nanoseconds.end());
    return double(nanoseconds[size_t(double(nanoseconds.size() - 1) * fraction)]) / 1e3;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    // The keychain is a keyring daemon on a bus of the benchmark's own, never the user's.
    if (const std::optional<int> exitCode = BenchKeyring::runAgainOnPrivateBus())
        return *exitCode;
    // Made only in the process that goes on, after the check above gave no exit code to pass on.
    // Whether the daemon came up is asked further down, so without it the other figures are still
    // printed.
    const BenchKeyring keyring;
    BenchStore store;
    if (!store.open())
        return 1;
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    QTemporaryDir data;
    VLServicesInitializer initializer([] { return false; }, data.path());
    ErrorPtr error;
    // This run is not timed. It puts the defaults in place, so that the timed run further down
    // finds them unchanged.
    initializer.initialize(&error);

    // 97 self-hosted servers beside the three public services, 200 accounts among them.
    const VLServiceAccountManager accounts(ManagedObjectContext::mainContext());
    for (int i = 0; i < 200; ++i) {
        // The type follows the server's number, not the account's, so one host keeps one type:
        // accounts 1 and 98 both land on git1 and both are GitLabCEEE, though 1 is odd and 98
        // even. Servers 0 to 5 get three accounts, the others two.
        VLServiceAccountCredentials credentials((i % 97) % 2 ? VLServiceType::GitLabCEEE
                                                             : VLServiceType::Stash);
        credentials.serviceAPIURL = QUrl(QStringLiteral("https://git%1.example.com/api").arg(i % 97));
        credentials.username = QStringLiteral("user%1").arg(i);
        credentials.authenticationMethod = VLServiceAccountAuthenticationMethod::PrivateToken;
        credentials.accessToken = QStringLiteral("glpat-bench-%1").arg(i);
        accounts.createServiceAccountFromServiceAccountCredentials(credentials, nullptr);
    }
    const int services = int(VLService::fetchAllServices(context, nullptr)->size());

    QStringList remotes;
    // A third each of SSH remotes, github.com remotes and HTTPS remotes with a user name. The SSH
    // ones count hosts modulo 120, so 56 of the 1,000 name a host from git99 to git117, for which
    // no account was made.
    for (int i = 0; i < 1000; ++i)
        remotes.append(i % 3 == 0 ? QStringLiteral("git@git%1.example.com:team/app%2.git").arg(i % 120).arg(i)
                       : i % 3 == 1
                           ? QStringLiteral("https://github.com/team/app%1.git").arg(i)
                           : QStringLiteral("https://user@git%1.example.com/api/r%2.git").arg(i % 97).arg(i));
    // The call is timed by itself and its result dropped. The matcher is fetched again below, so
    // the building enters no lookup's figure.
    const double building = milliseconds([] { VLServiceHostURLMatcher::mainContextMatcher(); });
    const auto matcher = VLServiceHostURLMatcher::mainContextMatcher();
    std::vector<qint64> lookups;
    int found = 0;
    // Five rounds over 1,000 remotes give 5,000 timings. The found count runs over all the rounds
    // too, so its ceiling is 5,000.
    for (int round = 0; round < 5; ++round)
        for (const QString& remote : remotes) {
            QElapsedTimer timer;
            timer.start();
            found += matcher->serviceForGitRemoteURL(remote) != nullptr;
            // The elapsed time is read before the vector stores it, so a growing vector adds
            // nothing to this lookup's figure.
            lookups.push_back(timer.nsecsElapsed());
        }
    std::printf(
        "matcher over %d services: built in %.2f ms; per lookup median %.2f us, p95 %.2f us (%d of %zu "
        "found)\n",
        services, building, percentile(lookups, 0.5), percentile(lookups, 0.95), found, lookups.size());

    int posts = 0;
    // Registered only now, so that what the accounts' creation posted is not counted. The name is
    // left empty and the prefix is checked in the handler.
    const ObserverToken token =
        NotificationCenter::defaultCenter().addObserver(QString(), nullptr, [&](const Notification& n) {
            posts += n.name.startsWith(QLatin1String("VLService"));
        });
    int saves = 0;
    const ObserverToken saved = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
        [&](const Notification&) { ++saves; });
    const double startUp = milliseconds([&] { initializer.initialize(&error); });
    std::printf("start-up with %d accounts, unchanged defaults: %.2f ms, %d saves, %d notifications\n", 200,
                startUp, saves, posts);

    if (keyring.isReady()) {
        std::vector<qint64> reads;
        int complete = 0;
        const auto configured = VLServiceAccount::fetchAllConfiguredUserServiceAccounts(context, nullptr);
        // A failed fetch becomes an empty list, and the loop then does nothing.
        for (const auto& account : configured.value_or(QList<std::shared_ptr<VLServiceAccount>>())) {
            QElapsedTimer timer;
            timer.start();
            const auto credentials = VLServiceAccountCredentialsManager(*account->service())
                                         .serviceAccountCredentialsForServiceAccount(*account, nullptr);
            reads.push_back(timer.nsecsElapsed());
            // Credentials that could not be read are tested first and count as 0, as does an empty
            // token.
            complete += credentials && !credentials->accessToken.isEmpty();
        }
        // percentile() answers microseconds, hence the second division: 2,500,000 ns become 2,500
        // and then 2.5 ms.
        std::printf("keychain: an account's credentials read in median %.2f ms, p95 %.2f ms (%d of %zu "
                    "with their token)\n",
                    percentile(reads, 0.5) / 1e3, percentile(reads, 0.95) / 1e3, complete, reads.size());
    } else {
        std::printf("keychain: no keyring daemon on a private bus (%s), no figure\n",
                    qPrintable(keyring.failure()));
    }

    const QUrl backup = QUrl::fromLocalFile(data.filePath(QStringLiteral("service-accounts-v3.plist")));
    const double writing = milliseconds([&] { accounts.createBackupAtFileURL(backup, 3, &error); });
    VLServiceAccountsRestoreResult result;
    // The 200 accounts are still in the store, so the restore meets existing records and its
    // figure is not that of filling an empty store.
    const double restoring =
        milliseconds([&] { accounts.restoreBackupFromFileAtURL(backup, &result, &error); });
    std::printf(
        "backup of 200 accounts: written in %.2f ms, restored (%d, each updating its own) in %.2f ms\n",
        writing, result.restoredCount, restoring);
    return 0;
}
