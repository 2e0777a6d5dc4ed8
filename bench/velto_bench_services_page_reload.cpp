// The Repositories page opened on a GitLab CE/EE account, reloading its 1,000 repositories (pages
// of 100) from the loopback server until its list shows them, against the same requests made by a
// plain libcurl loop; then an unchanged Reload: what it writes, posts and changes in the list. Both
// count how often the list and its scroll bars were painted.
// Prints figures; asserts nothing.
#include "BenchKeyring.h"
#include "BenchPlainRequestLoop.h"
#include "BenchStore.h"
#include "BenchTiming.h"
#include "GitLabDialect.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceQueue.h"
#include "VLServicesRepositoriesViewController.h"
#include "VLServicesRepositoryListModel.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QListView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

int main(int argc, char** argv)
{
    BenchStore store(argc, argv);
    // The token is read from a keyring daemon on a bus of the benchmark's own, never the user's.
    if (const std::optional<int> exitCode = BenchKeyring::runAgainOnPrivateBus())
        return *exitCode;
    const BenchKeyring keyring;
    if (!keyring.isReady()) {
        std::printf("no keyring daemon on a private bus: %s\n", qPrintable(keyring.failure()));
        return 1;
    }
    if (!store.open())
        return 1;
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();

    const QByteArray token = QByteArrayLiteral("glpat-bench-page");
    GitLabDialect dialect(token);
    dialect.setUser(7, QStringLiteral("ada"), QStringLiteral("Ada Lovelace"));
    for (int project = 0; project < 1000; ++project)
        dialect.addProject(1000 + project, QStringLiteral("project%1").arg(project), 0);
    // When each request reached the server and when its answer was made, from the page's appearance.
    QElapsedTimer sinceOpening;
    std::atomic<bool> timing{false};
    std::mutex timelineMutex;
    QStringList serverTimeline;
    const auto at = [&] { return double(sinceOpening.nsecsElapsed()) / 1e6; };
    LoopbackHTTPServer server([&](const auto& request) {
        const double arrived = timing ? at() : 0;
        LoopbackHTTPServer::Reply reply = dialect.answer(request);
        if (timing) {
            const std::lock_guard lock(timelineMutex);
            serverTimeline.append(QStringLiteral("%1–%2").arg(arrived, 0, 'f', 1).arg(at(), 0, 'f', 1));
        }
        return reply;
    });
    ErrorPtr error;
    const auto service = VLService::fetchOrCreatePrivateServiceWithType(VLServiceType::GitLabCEEE,
                                                                        server.url(), context, &error);
    const auto account = VLServiceAccount::userServiceAccountWithService(service, QStringLiteral("ada"));
    account->setAccountID(QStringLiteral("7"));
    account->setAuthenticationMethod(VLServiceAccountAuthenticationMethod::PrivateToken);
    account->setValid(true);
    context.save(&error);
    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
    credentials.accessToken = QString::fromLatin1(token);
    // The keychain is written off the main thread, as the app does.
    const VLServiceAccountCredentialsManager manager(*service);
    bool stored = false;
    std::thread([&] { stored = manager.storeServiceAccountCredentials(credentials, &error); }).join();
    if (!stored)
        return 1;

    QWidget window;
    window.resize(900, 700);
    auto* layout = new QVBoxLayout(&window);
    // The window is up, with text of its own, before the page appears in it, as the app's is: its
    // first show loads the process's fonts, which is the start's cost and no page's.
    layout->addWidget(new QLabel(QStringLiteral("Ada Lovelace")));
    VLServicesRepositoriesViewController page;
    layout->addWidget(page.view());
    page.view()->hide();
    window.show();
    pumpMainQueueUntil([&] { return window.windowHandle() && window.windowHandle()->isExposed(); }, 300000);
    drainMainQueue();
    VLServicesRepositoryListModel& model = *page.repositoriesListModel();
    // Paints of the list, its rows and its scroll bars: the list shows only once it has rows.
    struct PaintCounter : QObject {
        int paints = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            paints += event->type() == QEvent::Paint;
            return false;
        }
    } listPaints;
    page.repositoriesListView()->installEventFilter(&listPaints);
    for (QWidget* part : page.repositoriesListView()->findChildren<QWidget*>())
        part->installEventFilter(&listPaints);
    // The main thread waits in its event loop, as the app's does, woken by what the workers post (and
    // every millisecond at the latest), rather than sleeping between polls.
    QTimer wake;
    wake.start(1);
    // Until every request was answered, the reload's operation has ended and the list shows the rows.
    const auto waitForList = [&](qsizetype asked) {
        while (server.requests().size() < asked + 10 ||
               VLServiceQueue::sharedQueue().registeredOperationCount() != 0 || model.rowCount() != 1000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        drainMainQueue();
        QApplication::processEvents();
    };
    // The steps of the opening after its requests: the list's save (on the saving thread), its
    // notification, the rows and the list's first paint (on the main thread).
    double savedAt = 0;
    double notifiedAt = 0;
    double rowsAt = 0;
    const ObserverToken savedList = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr, [&](const Notification&) {
            const std::lock_guard lock(timelineMutex);
            if (timing)
                savedAt = at();
        });
    const ObserverToken notifiedList = NotificationCenter::defaultCenter().addObserver(
        QString(), nullptr, [&](const Notification& notification) {
            if (notification.name == QLatin1String("VLServiceRepositoriesDidUpdateNotification") && !notifiedAt)
                notifiedAt = at();
        });
    const QMetaObject::Connection rowsCame =
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { rowsAt = rowsAt ? rowsAt : at(); });
    // The page appears for the account and reloads its list.
    sinceOpening.start();
    timing = true;
    const double first = milliseconds([&] {
        page.setServiceAccount(account);
        page.view()->show();
        page.update();
        waitForList(0);
    });
    const int openingPaints = std::exchange(listPaints.paints, 0);
    const double listedAt = at();
    QObject::disconnect(rowsCame);
    {
        const std::lock_guard lock(timelineMutex);
        std::printf("timeline of the opening (ms): server asked and answering %s; saved %.1f, heard %.1f, "
                    "rows %.1f, painted %.1f\n",
                    qPrintable(serverTimeline.join(QStringLiteral(", "))), savedAt, notifiedAt, rowsAt, listedAt);
        timing = false;
    }
    const QList<LoopbackHTTPServer::Request> requests = server.requests();
    const double loop = plainRequestLoop(requests, server.url(), token);
    std::printf(
        "Repositories page opened on an account of %d repositories, until it lists them, in %lld requests: "
        "%.1f ms; the same requests in a plain libcurl loop: %.1f ms (%.2f x)\n",
        model.rowCount(), qint64(requests.size()), first, loop, first / loop);

    int saves = 0;
    const ObserverToken saved = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), nullptr,
        [&](const Notification&) { ++saves; });
    int posts = 0;
    const ObserverToken posted = NotificationCenter::defaultCenter().addObserver(
        QString(), nullptr, [&](const Notification& notification) {
            posts += notification.name == QLatin1String("VLServiceRepositoriesDidUpdateNotification");
        });
    int listChanges = 0;
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++listChanges; });
    QObject::connect(&model, &QAbstractItemModel::dataChanged, [&] { ++listChanges; });
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++listChanges; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, [&] { ++listChanges; });
    QObject::connect(&model, &QAbstractItemModel::rowsMoved, [&] { ++listChanges; });
    const double again = milliseconds([&] {
        const qsizetype asked = server.requests().size();
        page.reloadServiceRepositories();
        waitForList(asked);
    });
    std::printf("unchanged Reload: %.1f ms, %d saves, %d notifications, %d list changes\n", again, saves,
                posts, listChanges);
    std::printf("paints of the list and its scroll bars: %d as the page opened, %d in the unchanged Reload\n",
                openingPaints, listPaints.paints);
    return 0;
}
