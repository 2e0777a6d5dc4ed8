// The Repositories page opened on a GitLab CE/EE account, reloading its 1,000 repositories (pages
// of 100) from the loopback server until its list shows them, against the same requests made by a
// plain libcurl loop; then an unchanged Reload: what it writes, posts and changes in the list. Both
// count how often the list and its scroll bars were painted.
// Beside them the floor: each step the opening must take after its requests, alone and plainly.
// Prints figures; asserts nothing.
#include "BenchGitLabAccount.h"
#include "BenchKeyring.h"
#include "BenchPlainRequestLoop.h"
#include "BenchStore.h"
#include "BenchTiming.h"
#include "GitLabDialect.h"
#include "KDCoreDataStore.h"
#include "LoopbackHTTPServer.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "VLManagedObjectModel.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceAccountCredentialsManager.h"
#include "VLServiceQueue.h"
#include "VLServiceRepository.h"
#include "VLServicesRepositoriesViewController.h"
#include "VLServicesRepositoryCellView.h"
#include "VLServicesRepositoryListModel.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QListView>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The account's token in the keychain, written off the main thread as the app does.
bool storeToken(const VLServiceAccount& account, const QByteArray& token)
{
    auto credentials = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(account);
    credentials.accessToken = QString::fromLatin1(token);
    const VLServiceAccountCredentialsManager manager(*account.service());
    bool stored = false;
    std::thread([&] { stored = manager.storeServiceAccountCredentials(credentials, nullptr); }).join();
    return stored;
}

// The last row of each table of a store's file, by rowid: the rows after it came later.
std::map<QByteArray, qint64> lastRows(const QString& path)
{
    std::map<QByteArray, qint64> last;
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* tables = nullptr;
    sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%'",
                       -1, &tables, nullptr);
    while (sqlite3_step(tables) == SQLITE_ROW) {
        const QByteArray table = reinterpret_cast<const char*>(sqlite3_column_text(tables, 0));
        sqlite3_stmt* max = nullptr;
        sqlite3_prepare_v2(db, "SELECT coalesce(max(rowid), 0) FROM \"" + table + "\"", -1, &max, nullptr);
        last[table] = sqlite3_step(max) == SQLITE_ROW ? sqlite3_column_int64(max, 0) : 0;
        sqlite3_finalize(max);
    }
    sqlite3_finalize(tables);
    sqlite3_close(db);
    return last;
}

// The rows a store's file gained after `before`, table by table, written again with raw SQLite into
// another file of the same schema: one prepared statement per table, one transaction, nothing else.
class RawRows {
public:
    RawRows(const QString& path, const std::map<QByteArray, qint64>& before)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        for (const auto& [table, last] : before) {
            if (table == "Z_METADATA")
                continue;
            sqlite3_stmt* select = nullptr;
            sqlite3_prepare_v2(db, "SELECT * FROM \"" + table + "\" WHERE rowid > ?", -1, &select, nullptr);
            sqlite3_bind_int64(select, 1, last);
            Table rows;
            rows.columns = sqlite3_column_count(select);
            while (sqlite3_step(select) == SQLITE_ROW)
                for (int column = 0; column < rows.columns; ++column)
                    rows.values.push_back(sqlite3_value_dup(sqlite3_column_value(select, column)));
            QByteArrayList marks(rows.columns, "?");
            rows.insert = "INSERT INTO \"" + table + "\" VALUES (" + marks.join(", ") + ")";
            sqlite3_finalize(select);
            if (!rows.values.empty())
                m_tables.push_back(std::move(rows));
        }
        sqlite3_close(db);
    }
    ~RawRows()
    {
        for (const Table& table : m_tables)
            for (sqlite3_value* value : table.values)
                sqlite3_value_free(value);
    }
    RawRows(const RawRows&) = delete;
    RawRows& operator=(const RawRows&) = delete;

    qsizetype rowCount() const
    {
        qsizetype count = 0;
        for (const Table& table : m_tables)
            count += qsizetype(table.values.size()) / table.columns;
        return count;
    }
    // Into a file of the same schema and pragmas as the store's; answers the milliseconds from the
    // transaction's start to its commit.
    double write(const QString& path) const
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(db, "PRAGMA journal_mode = WAL", nullptr, nullptr, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
        // The store's file has been written to before its save, so its log is there: so is this one's.
        sqlite3_exec(db, "UPDATE \"Z_METADATA\" SET \"Z_VALUE\" = \"Z_VALUE\"", nullptr, nullptr, nullptr);
        std::vector<sqlite3_stmt*> statements;
        for (const Table& table : m_tables) {
            sqlite3_stmt* statement = nullptr;
            sqlite3_prepare_v2(db, table.insert.constData(), -1, &statement, nullptr);
            statements.push_back(statement);
        }
        const double taken = milliseconds([&] {
            sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
            for (size_t at = 0; at < m_tables.size(); ++at) {
                const Table& table = m_tables[at];
                sqlite3_stmt* statement = statements[at];
                for (size_t value = 0; value < table.values.size(); value += size_t(table.columns)) {
                    for (int column = 0; column < table.columns; ++column)
                        sqlite3_bind_value(statement, column + 1, table.values[value + size_t(column)]);
                    if (sqlite3_step(statement) != SQLITE_DONE)
                        std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(db));
                    sqlite3_reset(statement);
                }
            }
            sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        });
        for (sqlite3_stmt* statement : statements)
            sqlite3_finalize(statement);
        sqlite3_close(db);
        return taken;
    }

private:
    struct Table {
        QByteArray insert;
        int columns = 0;
        // Row after row.
        std::vector<sqlite3_value*> values;
    };
    std::vector<Table> m_tables;
};

struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject*, QEvent* event) override
    {
        paints += event->type() == QEvent::Paint;
        return false;
    }
};

// A file with the store's schema and no records.
bool makeEmptyStore(const QString& path)
{
    KDCoreDataStore store(path, QString::fromLatin1(SQLiteStoreType), QVariantMap(),
                          VLManagedObjectModel::sharedModel());
    return store.initialize(nullptr);
}

// The page's account's repositories as new records of a store of their own, with their values and
// their links to the account: the store's save of them, and the main context's merge of that save
// with its read of the account's list, as the page reads it.
struct StoreSaveFloor {
    double save = 0;
    double mergeAndRead = 0;
};

StoreSaveFloor storeSaveFloor(const QString& path, const std::shared_ptr<VLServiceAccount>& shown)
{
    KDCoreDataStore store(path, QString::fromLatin1(SQLiteStoreType), QVariantMap(),
                          VLManagedObjectModel::sharedModel());
    if (!store.initialize(nullptr))
        return {};
    const auto context =
        ManagedObjectContext::create(ConcurrencyType::PrivateQueue, store.persistentStoreCoordinator());
    const auto main =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store.persistentStoreCoordinator());
    const auto entity = VLManagedObjectModel::sharedModel()->entity(VLServiceRepository::entityName());
    const QList<std::shared_ptr<VLServiceRepository>> shownRepositories = shown->ownedRepositories();
    const std::shared_ptr<ManagedObject> shownAccount = shown;
    ObjectID accountID;
    context->performAndWait([&] {
        const auto account = context->insertNewObject(VLServiceAccount::entityName());
        account->setValue(QStringLiteral("uuid"), shown->stringValue(QStringLiteral("uuid")));
        accountID = account->objectID();
        context->save(nullptr);
    });
    // Loaded, as the page's is before its first list comes.
    const auto account =
        std::dynamic_pointer_cast<VLServiceAccount>(main->existingObjectWithID(accountID, nullptr));
    account->ownedRepositories();
    ContextDidSaveInfo saved;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), context.get(),
        [&](const Notification& n) {
            saved = n.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey)).value<ContextDidSaveInfo>();
        });
    StoreSaveFloor floor;
    context->performAndWait([&] {
        const auto owner = context->existingObjectWithID(accountID, nullptr);
        for (const auto& shownRepository : shownRepositories) {
            const auto repository = context->insertNewObject(VLServiceRepository::entityName());
            for (const AttributeDescription& attribute : entity->attributes())
                if (const QVariant value = shownRepository->value(attribute.name); !value.isNull())
                    repository->setValue(attribute.name, value);
            for (const RelationshipDescription& relationship : entity->relationships()) {
                if (!relationship.isToMany && shownRepository->toOne(relationship.name) == shownAccount)
                    repository->setToOne(relationship.name, owner);
                if (relationship.isToMany &&
                    shownRepository->toMany(relationship.name).contains(shownAccount))
                    repository->addToMany(relationship.name, owner);
            }
        }
        floor.save = milliseconds([&] { context->save(nullptr); });
    });
    floor.mergeAndRead = milliseconds([&] {
        main->mergeChanges(saved);
        account->ownedRepositories();
    });
    return floor;
}

} // namespace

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
    const auto account =
        makeBenchGitLabAccount(server.url(), VLServiceAccountAuthenticationMethod::PrivateToken, context);
    context.save(&error);
    if (!storeToken(*account, token))
        return 1;
    const VLServiceAccountCredentialsManager manager(*account->service());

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
    PaintCounter listPaints;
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
            if (notification.name == QLatin1String("VLServiceRepositoriesDidUpdateNotification") &&
                !notifiedAt)
                notifiedAt = at();
        });
    const QMetaObject::Connection rowsCame =
        QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { rowsAt = rowsAt ? rowsAt : at(); });
    const QString storePath = KDCoreDataStore::defaultFilePath(QString::fromLatin1(SQLiteStoreType));
    const std::map<QByteArray, qint64> rowsBeforeOpening = lastRows(storePath);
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
                    qPrintable(serverTimeline.join(QStringLiteral(", "))), savedAt, notifiedAt, rowsAt,
                    listedAt);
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

    // What a user waits for: the page opened on an account of its own each round, whose server answers
    // as over a network, until its list is painted, beside the plain loop against that server.
    DelayedServerFigures delayed;
    for (int round = 0; round < HostingDelayedRounds; ++round) {
        LoopbackHTTPServer roundServer([&](const auto& request) { return dialect.answer(request); });
        roundServer.setAnswerDelay(HostingAnswerDelayMilliseconds);
        const auto roundAccount = makeBenchGitLabAccount(
            roundServer.url(), VLServiceAccountAuthenticationMethod::PrivateToken, context);
        context.save(&error);
        if (!storeToken(*roundAccount, token))
            return 1;
        drainMainQueue();
        QApplication::processEvents();
        // Only a paint after the rows came shows them.
        const QMetaObject::Connection rowsShown =
            QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { listPaints.paints = 0; });
        qint64 paintedAt = 0;
        const double opened = milliseconds([&] {
            page.setServiceAccount(roundAccount);
            page.update();
            while (roundServer.requests().size() < requests.size() ||
                   VLServiceQueue::sharedQueue().registeredOperationCount() != 0 ||
                   model.rowCount() != 1000 || listPaints.paints == 0)
                QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
            paintedAt = steadyNanoseconds();
        });
        QObject::disconnect(rowsShown);
        const qint64 answered = roundServer.lastAnswerTime();
        const double loopTime = plainRequestLoop(roundServer.requests(), roundServer.url(), token);
        delayed.addRound(opened, loopTime, double(paintedAt - answered) / 1e6);
        drainMainQueue();
    }
    delayed.print("Repositories page first opened on 1,000 repositories", 25);

    // The floor, each step five times, the medians. The keychain's read of the token, on a thread
    // of its own as an operation's.
    constexpr int Rounds = 5;
    std::vector<double> reads;
    for (int round = 0; round < Rounds; ++round)
        std::thread([&] {
            auto read = VLServiceAccountCredentials::serviceAccountCredentialsWithServiceAccount(*account);
            ErrorPtr readError;
            reads.push_back(
                milliseconds([&] { manager.readSecretsIntoServiceAccountCredentials(read, &readError); }));
        }).join();
    // The rows the opening's save wrote, into a new file of the same schema; then the store's own
    // save of the same records, and the main context's merge and read of them.
    const RawRows written(storePath, rowsBeforeOpening);
    const QDir floorFolder(QFileInfo(storePath).absolutePath());
    std::vector<double> rawWrites, storeSaves, mergesAndReads;
    for (int round = 0; round < Rounds; ++round) {
        const QString rawPath = floorFolder.filePath(QStringLiteral("Raw%1.sqlite3").arg(round));
        if (makeEmptyStore(rawPath))
            rawWrites.push_back(written.write(rawPath));
        const StoreSaveFloor saved =
            storeSaveFloor(floorFolder.filePath(QStringLiteral("Saved%1.sqlite3").arg(round)), account);
        storeSaves.push_back(saved.save);
        mergesAndReads.push_back(saved.mergeAndRead);
    }
    // The rows made from the loaded records by a list model of their own, then a bare list's first
    // paint of them, as large as the page's, with its delegate and font, in a window already up.
    const QList<std::shared_ptr<VLServiceRepository>> loaded = account->ownedRepositories();
    std::vector<double> rowMakings, paints;
    int visibleRows = 0;
    for (int round = 0; round < Rounds; ++round) {
        VLServicesRepositoryListModel rows;
        rowMakings.push_back(milliseconds([&] { rows.setServiceRepositories(loaded); }));
        QWidget bare;
        bare.resize(page.repositoriesListView()->size());
        auto* bareLayout = new QVBoxLayout(&bare);
        bareLayout->setContentsMargins(0, 0, 0, 0);
        auto* list = new QListView(&bare);
        list->setFrameShape(QFrame::NoFrame);
        list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        list->setUniformItemSizes(true);
        list->setFont(page.repositoriesListView()->font());
        list->setItemDelegate(new VLServicesRepositoryCellView(list));
        list->setModel(&rows);
        bareLayout->addWidget(list);
        list->hide();
        bare.show();
        pumpMainQueueUntil([&] { return bare.windowHandle() && bare.windowHandle()->isExposed(); }, 300000);
        QApplication::processEvents();
        PaintCounter barePaints;
        list->viewport()->installEventFilter(&barePaints);
        paints.push_back(milliseconds([&] {
            list->show();
            while (barePaints.paints == 0)
                QApplication::processEvents();
        }));
        visibleRows = list->viewport()->height() / VLServicesRepositoryCellView::height() + 1;
    }
    const double best = loop + median(reads) + median(rawWrites) + median(rowMakings) + median(paints);
    std::printf(
        "floor, each step alone (medians of %d): the keychain's read %.1f ms; the opening's %lld new rows "
        "written by raw SQLite in one transaction %.1f ms (the store's save of the records %.1f ms, the "
        "main context's merge and read of them %.1f ms); the rows made %.1f ms; a bare list's first "
        "paint of its %d visible rows %.1f ms: with the loop's %.1f ms, %.1f ms, %.2f x at best\n",
        Rounds, median(reads), qint64(written.rowCount()), median(rawWrites), median(storeSaves),
        median(mergesAndReads), median(rowMakings), visibleRows, median(paints), loop, best, best / loop);
    return 0;
}
