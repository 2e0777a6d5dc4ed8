// Figures of the object store: a large background save beside the same rows written with raw SQLite
// over the same schema and pragmas, its way into the main context, and lookups by a string attribute.
#include "BenchTiming.h"
#include "KDCoreDataStore.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "PersistentStoreCoordinator.h"
#include "StoreSchema.h"
#include "VLManagedObjectModel.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <malloc.h>
#include <sqlite3.h>
#include <time.h>
#include <vector>

namespace {

// Times an object store and weighs its heap use, then prints the figures to standard output. The
// main function opens one store in a temporary folder and saves in a background context; an
// observer of that context's save notification queues the merge on the main context. A shared flag
// is set at the end of that merge, and the waiting loops keep the Qt event loop turning until they
// see it. The helper measurements either reuse this store or open files of their own in the same
// folder. Repeated rounds are reduced to medians, so one slow round hardly moves a figure.
std::shared_ptr<ManagedObjectModel> benchModel()
{
    auto model = std::make_shared<ManagedObjectModel>();
    // Each to-many names its target entity and the inverse on it, so setting a branch's or ref's
    // "repository" is the other side of "branches" or "refs". RawWriter's insert fills only "uuid"
    // of the two attributes and leaves "fileURLString" null, as the store comparison does.
    model->addEntity(EntityDescription(QStringLiteral("Repository"))
                         .attribute(QStringLiteral("uuid"), AttributeType::String)
                         .attribute(QStringLiteral("fileURLString"), AttributeType::String)
                         .toMany(QStringLiteral("branches"), QStringLiteral("Branch"),
                                 QStringLiteral("repository"), DeleteRule::Cascade)
                         .toMany(QStringLiteral("refs"), QStringLiteral("Ref"), QStringLiteral("repository"),
                                 DeleteRule::Cascade));
    // RawWriter spells out this entity's columns in its SQL and binds 0 for "isHead" and
    // "position", which equals the defaults here. An attribute renamed, or a default changed, has
    // to be carried over there, or the two sides no longer write the same rows.
    model->addEntity(
        EntityDescription(QStringLiteral("Branch"))
            .attribute(QStringLiteral("name"), AttributeType::String)
            .attribute(QStringLiteral("revision"), AttributeType::String)
            .attribute(QStringLiteral("isHead"), AttributeType::Boolean, false)
            .attribute(QStringLiteral("position"), AttributeType::Integer, 0)
            .toOne(QStringLiteral("repository"), QStringLiteral("Repository"), QStringLiteral("branches")));
    // A record of 13 values shaped as a window's branch record.
    model->addEntity(
        EntityDescription(QStringLiteral("Ref"))
            .attribute(QStringLiteral("type"), AttributeType::Integer)
            .attribute(QStringLiteral("fullRefName"), AttributeType::String)
            .attribute(QStringLiteral("refName"), AttributeType::String)
            .attribute(QStringLiteral("commitHash"), AttributeType::String)
            .attribute(QStringLiteral("head"), AttributeType::Boolean, false)
            .attribute(QStringLiteral("ahead"), AttributeType::Integer, 0)
            .attribute(QStringLiteral("behind"), AttributeType::Integer, 0)
            .attribute(QStringLiteral("trackedRemoteName"), AttributeType::String)
            .attribute(QStringLiteral("trackedSVNRemoteName"), AttributeType::String)
            .attribute(QStringLiteral("leaseRefName"), AttributeType::String)
            .attribute(QStringLiteral("leaseCommitHash"), AttributeType::String)
            .toOne(QStringLiteral("tracked"), QStringLiteral("Ref"))
            .toOne(QStringLiteral("repository"), QStringLiteral("Repository"), QStringLiteral("refs"))
            .toMany(QStringLiteral("trackedRefs"), QStringLiteral("Ref"), QStringLiteral("trackingRefs"))
            .toMany(QStringLiteral("trackingRefs"), QStringLiteral("Ref"), QStringLiteral("trackedRefs")));
    return model;
}

// Works from nanoseconds to keep the fraction: 2,500,000 ns gives 2.5, where a whole-millisecond
// reading would give 2.
double milliseconds(const QElapsedTimer& timer)
{
    return double(timer.nsecsElapsed()) / 1e6;
}

// The clock counts only the calling thread, so a difference means something only when both
// readings come from the same thread, and work handed to another thread is not in it. One second
// and 500,000,000 ns of CPU time give 1500.0.
double threadMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Wall time, and the thread's own CPU time, which other processes on the machine and the disk do not
// lengthen.
struct Stopwatch {
    QElapsedTimer wall;
    // Read when the object is made, which ties a Stopwatch to the thread that creates it. Inside
    // performAndWait it is therefore created and added to the figures within the same block.
    double cpuStart = threadMilliseconds();
    // The CPU reading is a member initializer and so is taken before the wall clock starts.
    // Assigning a fresh Stopwatch over an old one restarts both clocks together.
    Stopwatch() { wall.start(); }
};

// One sample per round and clock; add() pushes to both vectors, so they stay equally long and the
// size of one stands for the number of rounds.
struct Figures {
    std::vector<double> wall;
    std::vector<double> cpu;
    // Takes both readings at once, so it has to be called straight after the measured work and on
    // the thread that created the stopwatch.
    void add(const Stopwatch& stopwatch)
    {
        wall.push_back(milliseconds(stopwatch.wall));
        cpu.push_back(threadMilliseconds() - stopwatch.cpuStart);
    }
    // Sets this object's medians beside those of the raw writer. The factor is the quotient of the
    // two medians, not the median of per-round quotients: 60 ms against 20 ms prints as 3.0x. Both
    // objects need at least one sample.
    void print(const char* what, int count, const Figures& raw) const
    {
        std::printf("save %d %s records: store %.1f ms, raw SQLite %.1f ms (%.1fx); CPU time %.1f ms against "
                    "%.1f ms (%.1fx); medians of %zu\n",
                    count, what, median(wall), median(raw.wall), median(wall) / median(raw.wall), median(cpu),
                    median(raw.cpu), median(cpu) / median(raw.cpu), wall.size());
    }
};

QString branchName(int i)
{
    return QStringLiteral("feature/branch-%1").arg(i);
}

// Gives 40 hexadecimal digits, padded with zeros, the shape of a commit hash. For i = 2 and round
// = 1 the number is 2 * 7919 + 1 = 15839, so the text ends in 3ddf. Neighbouring i lie 7919 apart,
// so the few rounds used here never make two branches share a value, while the next round changes
// every one of them.
QString revision(int i, int round)
{
    return QStringLiteral("%1").arg(qint64(i) * 7919 + round, 40, 16, QLatin1Char('0'));
}

// The rows a store save writes, with one prepared statement each and nothing else: the floor under
// the store's own save.
class RawWriter {
public:
    // Opens without the create flag, so the file and its tables must exist already; the statements
    // below are compiled against them. The connection has no mutex of its own and must not be used
    // by two threads at once.
    explicit RawWriter(const QString& path)
    {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        // Waits up to ten seconds for a lock held by another connection instead of failing at once
        // with a busy error.
        sqlite3_busy_timeout(m_db, 10000);
        exec("PRAGMA journal_mode = WAL");
        // Unlike the WAL mode, which is recorded in the database file, this setting belongs to the
        // connection and has to be made on each one.
        exec("PRAGMA synchronous = NORMAL");
        m_insertRepository =
            prepare("INSERT INTO \"Repository\" (\"Z_PK\", \"Z_ENT\", \"uuid\") VALUES (?, ?, ?)");
        m_insertBranch = prepare("INSERT INTO \"Branch\" (\"Z_PK\", \"Z_ENT\", \"isHead\", \"name\", "
                                 "\"position\", \"repository\", \"revision\") VALUES (?, ?, ?, ?, ?, ?, ?)");
        m_updateBranch = prepare("UPDATE \"Branch\" SET \"revision\" = ? WHERE \"Z_PK\" = ?");
        // Holds the highest key given out per table. Replacing the row lets the same statement
        // serve the first round and the later ones.
        m_reserveKeys =
            prepare("INSERT OR REPLACE INTO \"Z_PRIMARYKEY\" (\"Z_TABLE\", \"Z_MAX\") VALUES (?, ?)");
    }
    ~RawWriter()
    {
        // Statements go before the connection, since sqlite3_close refuses to close while one is
        // still open. Finalizing a null statement does nothing, so one that failed to compile
        // needs no special case.
        for (sqlite3_stmt* statement : {m_insertRepository, m_insertBranch, m_updateBranch, m_reserveKeys})
            sqlite3_finalize(statement);
        sqlite3_close(m_db);
    }

    // The texts are made before the clock starts: the store's records hold theirs already.
    void insert(qint64 firstKey, const QList<QByteArray>& names, const QList<QByteArray>& revisions)
    {
        // Takes the write lock at the start rather than at the first insert. One transaction
        // around all rows means one commit for the round instead of one per row.
        exec("BEGIN IMMEDIATE");
        sqlite3_bind_int64(m_insertRepository, 1, firstKey);
        bindText(m_insertRepository, 2, "Repository");
        // The first branch name serves as the repository's uuid, so the list must not be empty.
        bindText(m_insertRepository, 3, names.first());
        step(m_insertRepository);
        for (qsizetype i = 0; i < names.size(); ++i) {
            // The repository takes firstKey and the branches the keys right after it. With
            // firstKey = 1 and 10,000 names, the branches get 2 to 10001, and update() finds them
            // again by the same sum.
            sqlite3_bind_int64(m_insertBranch, 1, firstKey + 1 + i);
            bindText(m_insertBranch, 2, "Branch");
            sqlite3_bind_int64(m_insertBranch, 3, 0);
            bindText(m_insertBranch, 4, names[i]);
            sqlite3_bind_int64(m_insertBranch, 5, 0);
            // The foreign key of the to-one: every branch points at the repository row inserted
            // above.
            sqlite3_bind_int64(m_insertBranch, 6, firstKey);
            bindText(m_insertBranch, 7, revisions[i]);
            step(m_insertBranch);
        }
        reserve("Repository", firstKey);
        // The last branch used firstKey + 1 + (size - 1), which is firstKey + size: 10001 in the
        // first round. The repository's highest key is firstKey itself.
        reserve("Branch", firstKey + names.size());
        exec("COMMIT");
    }

    // Expects the firstKey that insert() was given, and the revisions in the same order, because a
    // row is found only by its position in the list. Just the changed column is written.
    void update(qint64 firstKey, const QList<QByteArray>& revisions)
    {
        exec("BEGIN IMMEDIATE");
        for (qsizetype i = 0; i < revisions.size(); ++i) {
            bindText(m_updateBranch, 1, revisions[i]);
            sqlite3_bind_int64(m_updateBranch, 2, firstKey + 1 + i);
            step(m_updateBranch);
        }
        exec("COMMIT");
    }

private:
    // On a failure the message goes to standard error and the statement stays null, as
    // sqlite3_prepare_v2 leaves it.
    sqlite3_stmt* prepare(const char* sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql, -1, &statement, nullptr) != SQLITE_OK)
            std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(m_db));
        return statement;
    }
    void exec(const char* sql) { sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr); }
    // SQLITE_TRANSIENT makes SQLite take its own copy during the call. That is needed because
    // callers pass literals, which become temporary byte arrays that are gone before the statement
    // is stepped. The length is passed along, so SQLite does not search for a terminating null.
    static void bindText(sqlite3_stmt* statement, int index, const QByteArray& text)
    {
        sqlite3_bind_text64(statement, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }
    // Suits statements that return no rows, which finish in a single step. The error text is read
    // before the reset, and the reset makes the statement ready for the next row. Bindings survive
    // a reset, so callers bind every parameter anew.
    void step(sqlite3_stmt* statement)
    {
        if (sqlite3_step(statement) != SQLITE_DONE)
            std::fprintf(stderr, "raw: %s\n", sqlite3_errmsg(m_db));
        sqlite3_reset(statement);
    }
    void reserve(const QByteArray& table, qint64 key)
    {
        bindText(m_reserveKeys, 1, table);
        sqlite3_bind_int64(m_reserveKeys, 2, key);
        step(m_reserveKeys);
    }

    // Owned by this object together with the statements below, which are valid only as long as
    // this connection is open.
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_insertRepository = nullptr;
    sqlite3_stmt* m_insertBranch = nullptr;
    sqlite3_stmt* m_updateBranch = nullptr;
    sqlite3_stmt* m_reserveKeys = nullptr;
};

// Saves of the store beside the raw writer, each round on fresh rows, the median of the rounds.
void compareWithRawSQLite(const QString& folder)
{
    constexpr int Count = 10000;
    constexpr int Rounds = 5;
    auto store =
        std::make_shared<KDCoreDataStore>(QDir(folder).filePath(QStringLiteral("Compared.sqlite3")),
                                          QString::fromLatin1(SQLiteStoreType), QVariantMap(), benchModel());
    // The raw writer gets a file with the very schema the store creates.
    const QString rawPath = QDir(folder).filePath(QStringLiteral("Raw.sqlite3"));
    {
        // Lives only in this block, so its connection work is over before the raw writer opens the
        // same file. Both files come from the same model and thus have the same tables.
        KDCoreDataStore schemaOnly(rawPath, QString::fromLatin1(SQLiteStoreType), QVariantMap(),
                                   benchModel());
        if (!schemaOnly.initialize(nullptr) || !store->initialize(nullptr)) {
            std::fprintf(stderr, "cannot open the stores\n");
            return;
        }
    }
    RawWriter raw(rawPath);
    Figures storeInserts, storeUpdates, rawInserts, rawUpdates;
    for (int round = 0; round < Rounds; ++round) {
        // A new context per round starts without the records of earlier rounds, so a save handles
        // just the 10,001 records of its own round.
        const auto context =
            ManagedObjectContext::create(ConcurrencyType::PrivateQueue, store->persistentStoreCoordinator());
        // performAndWait returns only after the block has run, which is why the block may capture
        // the locals by reference.
        context->performAndWait([&] {
            auto repository = context->insertNewObject(QStringLiteral("Repository"));
            repository->setValue(QStringLiteral("uuid"), QStringLiteral("repository-%1").arg(round));
            QList<std::shared_ptr<ManagedObject>> branches;
            branches.reserve(Count);
            for (int i = 0; i < Count; ++i) {
                auto branch = context->insertNewObject(QStringLiteral("Branch"));
                branch->setValue(QStringLiteral("name"), branchName(i));
                branch->setValue(QStringLiteral("revision"), revision(i, round));
                branch->setToOne(QStringLiteral("repository"), repository);
                branches.append(branch);
            }
            // Starts after the records are built, so the figure covers the save and not the
            // creation of objects and texts.
            Stopwatch stopwatch;
            context->save(nullptr);
            storeInserts.add(stopwatch);
            // Moves every branch to the revision of the next round, so that the second save has a
            // real change in each of the 10,000 records and nothing to insert.
            for (int i = 0; i < Count; ++i)
                branches[i]->setValue(QStringLiteral("revision"), revision(i, round + 1));
            stopwatch = Stopwatch();
            context->save(nullptr);
            storeUpdates.add(stopwatch);
        });
        // A round uses Count + 1 keys, one repository and Count branches. Round 0 starts at 1 and
        // ends at 10001, round 1 starts at 10002, so rounds never collide.
        const qint64 firstKey = qint64(round) * (Count + 1) + 1;
        QList<QByteArray> names, revisions, newRevisions;
        for (int i = 0; i < Count; ++i) {
            names.append(branchName(i).toUtf8());
            revisions.append(revision(i, round).toUtf8());
            newRevisions.append(revision(i, round + 1).toUtf8());
        }
        // Started anew out here because the raw writer runs on the calling thread, and its CPU
        // time has to be read on that thread.
        Stopwatch stopwatch;
        raw.insert(firstKey, names, revisions);
        rawInserts.add(stopwatch);
        stopwatch = Stopwatch();
        raw.update(firstKey, newRevisions);
        rawUpdates.add(stopwatch);
    }
    storeInserts.print("inserted", Count, rawInserts);
    storeUpdates.print("updated ", Count, rawUpdates);
}

// The heap a context holds for each record it fetched and keeps, with the record's texts: what a
// window pays per ref before any view of its own.
void measureHeldBytes(const std::shared_ptr<KDCoreDataStore>& store)
{
    constexpr int Count = 20000;
    const auto writer =
        ManagedObjectContext::create(ConcurrencyType::PrivateQueue, store->persistentStoreCoordinator());
    writer->performAndWait([&] {
        auto repository = writer->insertNewObject(QStringLiteral("Repository"));
        for (int i = 0; i < Count; ++i) {
            auto ref = writer->insertNewObject(QStringLiteral("Ref"));
            ref->setValue(QStringLiteral("type"), 1);
            ref->setValue(QStringLiteral("fullRefName"), QStringLiteral("refs/heads/") + branchName(i));
            ref->setValue(QStringLiteral("refName"), branchName(i));
            ref->setValue(QStringLiteral("commitHash"), revision(i, 0));
            // Every second ref has a remote name, so the average per record mixes rows with and
            // without that text.
            if (i % 2 == 0)
                ref->setValue(QStringLiteral("trackedRemoteName"), QStringLiteral("origin"));
            ref->setToOne(QStringLiteral("repository"), repository);
        }
        writer->save(nullptr);
    });
    // Alone, and with a relationship of its own loaded, as a window's branches load their upstreams.
    for (const QString& prefetched : {QString(), QStringLiteral("trackedRefs")}) {
        // A new reader for each pass begins with no records, so the second pass does not profit
        // from what the first one fetched.
        const auto reader =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        FetchRequest request(QStringLiteral("Ref"));
        if (!prefetched.isEmpty())
            request.relationshipKeyPathsForPrefetching = {prefetched};
        // Read after the reader and the request exist, so their own memory is not counted. The
        // result is still held at the second reading, which keeps the fetched records in the
        // difference.
        const size_t before = mallinfo2().uordblks;
        const auto refs = reader->execute(request, nullptr);
        const size_t after = mallinfo2().uordblks;
        // Divides by what was really fetched rather than by Count: the request takes every ref in
        // the store, including the 5 * 1,000 that measureReadBack saves there when it runs first.
        // A failed or empty fetch prints 0 instead of dividing by zero.
        const qsizetype fetched = refs ? refs->size() : 0;
        // The 13 values are the entity's 11 attributes and its 2 to-one relationships. No ref here
        // is given an upstream, so the second pass shows what empty loaded relationships cost.
        std::printf("heap held per fetched record of 13 values%s: %.0f B (%lld records)\n",
                    prefetched.isEmpty() ? "" : ", its tracked refs loaded (none)",
                    fetched ? double(after - before) / double(fetched) : 0.0,
                    static_cast<long long>(fetched));
    }
}

// A list in the main context shows the records another context just saved, right after the merge:
// the members of a new repository, 1,000 records of 13 values, read there for the first time.
void measureReadBack(ManagedObjectContext& main, ManagedObjectContext& background, std::atomic<bool>& merged)
{
    constexpr int Rounds = 5;
    constexpr int RefCount = 1000;
    std::vector<double> cpu;
    qsizetype read = 0;
    for (int round = 0; round < Rounds; ++round) {
        ObjectID repositoryID;
        // Cleared before the save; a value left over from an earlier merge would end the wait
        // below at once.
        merged = false;
        background.performAndWait([&] {
            auto repository = background.insertNewObject(QStringLiteral("Repository"));
            repositoryID = repository->objectID();
            for (int i = 0; i < RefCount; ++i) {
                auto ref = background.insertNewObject(QStringLiteral("Ref"));
                ref->setValue(QStringLiteral("type"), qint64(i % 3));
                ref->setValue(QStringLiteral("refName"), QStringLiteral("feature/topic-%1").arg(i));
                ref->setValue(QStringLiteral("fullRefName"),
                              QStringLiteral("refs/heads/feature/topic-%1").arg(i));
                ref->setValue(QStringLiteral("commitHash"),
                              QStringLiteral("%1").arg(i, 40, 16, QLatin1Char('0')));
                ref->setValue(QStringLiteral("trackedRemoteName"), QStringLiteral("origin"));
                ref->setToOne(QStringLiteral("repository"), repository);
            }
            background.save(nullptr);
        });
        // The merge is queued on the main context, so this thread has to process events for it to
        // run; merely sleeping here would hold it up.
        while (!merged)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        // Starts after the merge, so only the lookup, the loading of the relationship and the
        // reading of one attribute per ref are counted.
        const double start = threadMilliseconds();
        const auto repository = main.existingObjectWithID(repositoryID, nullptr);
        const auto refs =
            repository ? repository->toMany(QStringLiteral("refs")) : QList<std::shared_ptr<ManagedObject>>();
        // Reading an attribute makes sure each record's values are really there. The sum is
        // printed at the end and comes to 5 * 1,000 = 5000 when every ref was found with its name.
        for (const auto& ref : refs)
            read += ref->stringValue(QStringLiteral("refName")).size() > 0;
        cpu.push_back(threadMilliseconds() - start);
    }
    std::printf("read back in the main context %d records another context just saved (13 values each): "
                "CPU time %.2f ms, median of %d (%lld read)\n",
                RefCount, median(cpu), Rounds, static_cast<long long>(read));
}

// What the app's model costs the store once laid out, for the life of the process.
void measureAppSchema()
{
    // Fetched before the first heap reading, so the model's own memory stays out of the figure and
    // only the layout built from it counts.
    const std::shared_ptr<const ManagedObjectModel> model = VLManagedObjectModel::sharedModel();
    const size_t before = mallinfo2().uordblks;
    const auto schema = std::make_unique<StoreSchema>(model);
    const size_t after = mallinfo2().uordblks;
    std::printf("heap held by the layout of the app's model (%lld tables): %.1f KB\n",
                static_cast<long long>(schema->tables().size()), double(after - before) / 1024.0);
}

// The Repositories page's first load stores an account's repositories as new records of the app's own
// entity: 17 attributes, the account as to-one and as one of its accessors. The save, processor time, and
// the main context's merge of it, where the page holds the account with its repositories loaded.
void measureServiceRepositoryInserts(const QString& folder)
{
    constexpr int Count = 1000;
    constexpr int Rounds = 7;
    const QString Account = QStringLiteral("VLServiceAccount");
    const QString Repository = QStringLiteral("VLServiceRepository");
    auto store = std::make_shared<KDCoreDataStore>(QDir(folder).filePath(QStringLiteral("Services.sqlite3")),
                                                   QString::fromLatin1(SQLiteStoreType), QVariantMap(),
                                                   VLManagedObjectModel::sharedModel());
    if (!store->initialize(nullptr)) {
        std::fprintf(stderr, "cannot open the services store\n");
        return;
    }
    const auto context =
        ManagedObjectContext::create(ConcurrencyType::PrivateQueue, store->persistentStoreCoordinator());
    const auto main =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    std::vector<double> saves;
    std::vector<double> merges;
    // A plain bool is enough here, as the merge block and the waiting loops both run on the main
    // thread.
    bool merged = false;
    // The account whose repositories the merge block reads. It is empty while the account itself
    // is being saved and set only for the save of its repositories.
    ObjectID shownAccountID;
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), context.get(),
        [&](const Notification& n) {
            const auto info =
                n.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey)).value<ContextDidSaveInfo>();
            // The save information is captured by value because the block runs later, when the
            // handler's local variable is gone.
            main->perform([&, info] {
                const double start = threadMilliseconds();
                main->mergeChanges(info);
                // The page then shows the account's repositories.
                if (const auto account = main->existingObjectWithID(shownAccountID, nullptr))
                    account->toMany(QStringLiteral("repositories"));
                merges.push_back(threadMilliseconds() - start);
                merged = true;
            });
        });
    const QDateTime date = QDateTime::fromMSecsSinceEpoch(1700000000000, Qt::UTC);
    for (int round = 0; round < Rounds; ++round) {
        ObjectID accountID;
        context->performAndWait([&] {
            auto account = context->insertNewObject(Account);
            account->setValue(QStringLiteral("uuid"), QStringLiteral("account-%1").arg(round));
            accountID = account->objectID();
            context->save(nullptr);
        });
        while (!merged)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        // Saving the account caused a merge of its own, which added a sample. It is dropped here,
        // so that each round leaves exactly one, that of the 1,000 repositories.
        merges.pop_back();
        merged = false;
        shownAccountID = accountID;
        // Held until the end of the round, so the main context has the account and both loaded
        // relationships in memory when the merge arrives and has to bring them up to date.
        const auto shownAccount = main->existingObjectWithID(accountID, nullptr);
        if (shownAccount) {
            shownAccount->toMany(QStringLiteral("repositories"));
            shownAccount->toMany(QStringLiteral("accessibleRepositories"));
        }
        context->performAndWait([&] {
            const auto account = context->existingObjectWithID(accountID, nullptr);
            for (int i = 0; i < Count; ++i) {
                auto repository = context->insertNewObject(Repository);
                const QString name = QStringLiteral("owner/repository-%1").arg(i);
                repository->setValue(QStringLiteral("name"), name);
                repository->setValue(QStringLiteral("repositoryID"), QString::number(100000 + i));
                repository->setValue(QStringLiteral("title"), QStringLiteral("repository-%1").arg(i));
                repository->setValue(QStringLiteral("userDescription"),
                                     QStringLiteral("A repository of the bench"));
                repository->setValue(QStringLiteral("cloneURLString"),
                                     QStringLiteral("https://git.example.com/%1.git").arg(name));
                repository->setValue(QStringLiteral("sshURLString"),
                                     QStringLiteral("git@git.example.com:%1.git").arg(name));
                repository->setValue(QStringLiteral("webURLString"),
                                     QStringLiteral("https://git.example.com/%1").arg(name));
                repository->setValue(QStringLiteral("forks"), qint64(i % 7));
                repository->setValue(QStringLiteral("watchers"), qint64(i % 11));
                repository->setValue(QStringLiteral("accessType"), qint64(1));
                repository->setValue(QStringLiteral("lastCommitDate"), date.addSecs(i));
                repository->setValue(QStringLiteral("creationDate"), date);
                repository->setValue(QStringLiteral("updatedDate"), date.addSecs(i));
                repository->setToOne(QStringLiteral("account"), account);
                repository->addToMany(QStringLiteral("accessors"), account);
            }
            // Both readings are taken inside the block, on the thread that runs the save; building
            // the records above is left out.
            const double start = threadMilliseconds();
            context->save(nullptr);
            saves.push_back(threadMilliseconds() - start);
        });
        while (!merged)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
        merged = false;
        // Makes the next round's account save merge without reading the repositories of this
        // round's account.
        shownAccountID = ObjectID();
    }
    std::printf("save %d new repositories of the app's model (17 attributes, an account, an accessor): "
                "CPU time %.2f ms; the main context's merge of it and read of them %.2f ms; medians of %d\n",
                Count, median(saves), median(merges), Rounds);
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Declared before the stores, so it is destroyed after them and the folder is removed only
    // once they are gone.
    QTemporaryDir folder;
    // This figure alone, for a profiler's run.
    if (app.arguments().contains(QStringLiteral("--repositories-only"))) {
        measureServiceRepositoryInserts(folder.path());
        return 0;
    }
    auto store =
        std::make_shared<KDCoreDataStore>(folder.filePath(QStringLiteral("Bench.sqlite3")),
                                          QString::fromLatin1(SQLiteStoreType), QVariantMap(), benchModel());
    ErrorPtr error;
    if (!store->initialize(&error)) {
        std::fprintf(stderr, "cannot open the store: %s\n", qPrintable(error->debugDescription()));
        return 1;
    }
    auto main = ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    auto background =
        ManagedObjectContext::create(ConcurrencyType::PrivateQueue, store->persistentStoreCoordinator());
    // Declared ahead of the observer, whose block writes to it by reference, and also handed to
    // measureReadBack, which resets it for every round.
    std::atomic<bool> merged{false};
    // Registered for the background context, so the main context's own save further down does not
    // start a merge.
    const ObserverToken observer = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(ManagedObjectContextDidSaveNotification), background.get(),
        [&](const Notification& n) {
            const auto info =
                n.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey)).value<ContextDidSaveInfo>();
            main->perform([&, info] {
                main->mergeChanges(info);
                merged = true;
            });
        });

    constexpr int BranchCount = 10000;
    ObjectID repositoryID;
    double insertTime = 0;
    double saveTime = 0;
    background->performAndWait([&] {
        QElapsedTimer timer;
        timer.start();
        auto repository = background->insertNewObject(QStringLiteral("Repository"));
        repositoryID = repository->objectID();
        for (int i = 0; i < BranchCount; ++i) {
            auto branch = background->insertNewObject(QStringLiteral("Branch"));
            branch->setValue(QStringLiteral("name"), QStringLiteral("feature/branch-%1").arg(i));
            branch->setValue(QStringLiteral("revision"),
                             QStringLiteral("%1").arg(i, 40, 16, QLatin1Char('0')));
            branch->setToOne(QStringLiteral("repository"), repository);
        }
        insertTime = milliseconds(timer);
        timer.restart();
        if (!background->save(&error))
            std::fprintf(stderr, "save failed: %s\n", qPrintable(error->debugDescription()));
        saveTime = milliseconds(timer);
    });
    // Starts when the save has returned. Both times below count from here, so the second includes
    // the first: 30 ms for the merge and 45 ms in all mean 15 ms for the fetch.
    QElapsedTimer visible;
    visible.start();
    while (!merged)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 10);
    const double mergeTime = milliseconds(visible);
    const auto branches =
        main->execute(FetchRequest(QStringLiteral("Branch"),
                                   Predicate::relatedTo(QStringLiteral("repository"), repositoryID)),
                      nullptr);
    const double visibleTime = milliseconds(visible);
    std::printf("insert %d branches in the background context: %.1f ms\n", BranchCount, insertTime);
    std::printf("save them in one transaction: %.1f ms\n", saveTime);
    std::printf(
        "merge into the main context: %.1f ms; fetched there (%lld records): %.1f ms after the save\n",
        mergeTime, static_cast<long long>(branches ? branches->size() : -1), visibleTime);

    constexpr int RepositoryCount = 1000;
    constexpr int Lookups = 2000;
    QStringList uuids;
    for (int i = 0; i < RepositoryCount; ++i) {
        auto repository = main->insertNewObject(QStringLiteral("Repository"));
        uuids.append(QStringLiteral("repository-%1").arg(i));
        repository->setValue(QStringLiteral("uuid"), uuids.last());
    }
    main->save(nullptr);
    std::vector<double> times;
    times.reserve(Lookups);
    for (int i = 0; i < Lookups; ++i) {
        // The request is built before the timer starts, so only its execution is timed. The random
        // index runs from 0 to 999, so each uuid looked up is one that was saved.
        FetchRequest request(QStringLiteral("Repository"),
                             Predicate::equal(QStringLiteral("uuid"),
                                              uuids[QRandomGenerator::global()->bounded(RepositoryCount)]));
        request.fetchLimit = 1;
        QElapsedTimer timer;
        timer.start();
        main->execute(request, nullptr);
        times.push_back(double(timer.nsecsElapsed()) / 1e3);
    }
    // Sorting lets the percentiles be read by position: of 2,000 times, index 1000 is the median
    // and index 1900 the 95th percentile. The count printed is 1,001, as the repository of the
    // branches is in the table too.
    std::sort(times.begin(), times.end());
    std::printf("fetch one repository by uuid among %d: median %.1f us, 95th percentile %.1f us\n",
                RepositoryCount + 1, times[times.size() / 2], times[times.size() * 95 / 100]);
    measureReadBack(*main, *background, merged);
    measureServiceRepositoryInserts(folder.path());
    measureAppSchema();
    measureHeldBytes(store);
    compareWithRawSQLite(folder.path());
    return 0;
}
