/*
 * Drives the SQLite store through real files in temporary folders: opening, upgrading, indexing,
 * saving, rebuilding, locking and surviving a killed process. Tests usually open a store, work
 * through a context on its coordinator, then look again through a fresh context or a plain SQLite
 * connection, so that the answer comes from the file and not from objects in memory. Where a file
 * must first be in some odd state, raw SQL or raw bytes put it there while no store is open on it
 * or beside the store's back. The tests about killed or competing processes start this same binary
 * again with a filter that picks one disabled test, and pass it the store's path in an environment
 * variable.
 */
#include "StoreTestModel.h"

#include "FetchQuery.h"
#include "MainQueuePump.h"
#include "MembersQuery.h"
#include "PersistentStoreCoordinator.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <csignal>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace {

// Names the environment variable that carries the store's path from a crash test to its child
// process. The child reads it back with the same constant, so both sides stay in step.
constexpr char CrashStoreVariable[] = "VELTO_STORE_CRASH_TEST_PATH";
// Branches written by one save. The number is large so that a save lasts long enough for a kill to
// land inside it, and the parent expects exactly this many under each repository it finds.
constexpr int CrashBatchSize = 3000;

// Works through a connection of its own and closes it before returning, so no lock of this helper
// is left when a store opens the file next. A failed ASSERT leaves only this function; the calling
// test goes on.
void runSql(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// The integer a query of the file answers first, -1 without one.
qint64 integerOf(const QString& path, const QByteArray& sql)
{
    // A failed open, a statement that does not compile and an empty result all end as -1, which no
    // row count can be. Finalize accepts the null statement of a failed prepare, and close runs
    // even after a failed open because SQLite may hand out a handle then too.
    sqlite3* db = nullptr;
    qint64 value = -1;
    if (sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &statement, nullptr) == SQLITE_OK &&
            sqlite3_step(statement) == SQLITE_ROW)
            value = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

// Counts a table's rows whatever entity they belong to. The name is pasted in as a quoted
// identifier because SQL parameters cannot stand for table names, so it must not contain a double
// quote itself. A missing table gives -1.
qint64 rowsIn(const QString& path, const char* table)
{
    return integerOf(path, QByteArray("SELECT count(*) FROM \"") + table + '"');
}

// Builds the store object without opening it; the caller decides between initialize and rebuild.
// The default options allow an upgrade, and tests pass {} to see what an open does without that
// permission.
std::shared_ptr<KDCoreDataStore> storeAt(const QString& path, std::shared_ptr<const ManagedObjectModel> model,
                                         QVariantMap options = migratingOptions())
{
    return std::make_shared<KDCoreDataStore>(path, QString::fromLatin1(SQLiteStoreType), std::move(options),
                                             std::move(model));
}

// How many of this process's descriptors are open on the file at path.
int descriptorsOpenOn(const QString& path)
{
    // The links under /proc/self/fd show resolved paths, so a temporary folder reached through a
    // symbolic link would not match without this. The file has to exist, since the canonical path
    // of a missing file is empty.
    const QString file = QFileInfo(path).canonicalFilePath();
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    int count = 0;
    // The System filter keeps links whose target is no existing path, such as those of sockets and
    // pipes, in the listing. Only the exact file counts: descriptors on its -wal or -shm neighbour
    // have another target.
    for (const QString& name : descriptors.entryList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot))
        count += QFile::symLinkTarget(descriptors.filePath(name)) == file;
    return count;
}

// A new context has no unsaved changes of its own, so the number reflects what was saved and not
// what a test's other contexts still hold. A failed count gives -1, which no expectation here
// takes for a real answer.
qint64 countOf(const std::shared_ptr<KDCoreDataStore>& store, const QString& entity)
{
    auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    return context->count(FetchRequest(entity), nullptr).value_or(-1);
}

} // namespace

TEST(StoreFile, olderStoreGainsTheNewEntityAttributeAndRelationship)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    ObjectID id;
    {
        // The scope ends the older store and its context before the file is opened with the newer
        // model. Only the ID is carried out, since the later lookup must work from that alone.
        auto older = storeAt(path, makeTestModel(true));
        ASSERT_TRUE(older->initialize(nullptr));
        auto context =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, older->persistentStoreCoordinator());
        auto repository = context->insertNewObject(QStringLiteral("Repository"));
        repository->setValue(QStringLiteral("name"), QStringLiteral("old"));
        ASSERT_TRUE(context->save(nullptr));
        id = repository->objectID();
    }
    ErrorPtr error;
    // The refused attempt comes first on purpose: the same file must still upgrade below, so a
    // refusal may not leave it changed in a way that blocks that.
    EXPECT_FALSE(storeAt(path, makeTestModel(), {})->initialize(&error)) << "no upgrade without the option";
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(StoreErrorCode::IncompatibleVersion));

    auto store = storeAt(path, makeTestModel());
    ASSERT_TRUE(store->initialize(&error)) << error->debugDescription().toStdString();
    auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    auto repository = context->existingObjectWithID(id, &error);
    ASSERT_TRUE(repository) << "IDs stay valid across the upgrade";
    EXPECT_EQ(repository->stringValue(QStringLiteral("name")), QStringLiteral("old"));
    // Nothing in this test assigns stars, so the 7 is what a record reads when nobody gave it a
    // value.
    EXPECT_EQ(repository->integerValue(QStringLiteral("stars")), 7);
    auto stash = context->insertNewObject(QStringLiteral("Stash"));
    stash->setValue(QStringLiteral("message"), QStringLiteral("wip"));
    // The key is there right after the insert, before any save. Relationships and IDs can
    // therefore be used between unsaved objects.
    EXPECT_NE(stash->objectID().primaryKey(), 0);
    ASSERT_TRUE(context->save(&error));
    EXPECT_EQ(countOf(store, QStringLiteral("Stash")), 1);
    auto branch = context->insertNewObject(QStringLiteral("Branch"));
    branch->addToMany(QStringLiteral("trackedRefs"), context->insertNewObject(QStringLiteral("Remote")));
    ASSERT_TRUE(context->save(&error)) << "the new many-to-many has its join table";
    EXPECT_NE(context->insertNewObject(QStringLiteral("Repository"))->objectID(), id)
        << "keys are not handed out twice";
}

// The plan SQLite makes for one of the store's statements, on the store's file.
QString planOf(const QString& path, const QString& sql)
{
    // EXPLAIN QUERY PLAN compiles the statement and describes it without reading its rows, so its
    // parameters can stay unbound. Column 3 holds the readable detail, one step for each row,
    // joined here by line breaks. Any failure gives an empty plan, so a check that some text is
    // absent means something only next to one that other text is present.
    sqlite3* db = nullptr;
    QString plan;
    if (sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, ("EXPLAIN QUERY PLAN " + sql).toUtf8().constData(), -1, &statement,
                               nullptr) == SQLITE_OK)
            while (sqlite3_step(statement) == SQLITE_ROW)
                plan += QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 3))) +
                        QLatin1Char('\n');
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return plan;
}

// The store's fetch of one repository's head branch among many refs.
QString planOfHeadBranchFetch(const QString& path, const std::shared_ptr<const ManagedObjectModel>& model)
{
    // The repository with key 1 need not exist, because only the text of the statement matters to
    // the plan. An invalid query gives an empty plan, which fails the callers' contains checks.
    const FetchRequest request(QStringLiteral("Branch"),
                               Predicate::relatedTo(QStringLiteral("repository"),
                                                    ObjectID(QString(), QStringLiteral("Repository"), 1)) &&
                                   Predicate::equal(QStringLiteral("isHead"), true));
    const FetchQuery query(*StoreSchema::of(model), request);
    return query.isValid() ? planOf(path, query.selectSql(false)) : QString();
}

// The store's read of one owner's members of a to-many relationship.
QString planOfMembersRead(const QString& path, const std::shared_ptr<const ManagedObjectModel>& model,
                          const QString& owner, const QString& key, bool readsInParts)
{
    // The owner and key must name an entity and a relationship of the model, since both lookups
    // are used at once.
    const std::shared_ptr<const StoreSchema> schema = StoreSchema::of(model);
    const StoreRelationship* relationship = schema->entity(owner)->relationship(key);
    // The relationship knows its destination table by name, while MembersQuery wants the table
    // itself, hence the search. The plan is empty if no table has that name.
    for (const StoreTable& table : schema->tables())
        if (table.name == relationship->destinationTable)
            return planOf(path, MembersQuery(*schema, table, *relationship, readsInParts).selectSql(1));
    return {};
}

// Lists the names of a table's indexes in sorted order, because SQLite promises none without ORDER
// BY and the callers compare whole lists.
QStringList indexesOf(const QString& path, const char* table)
{
    sqlite3* db = nullptr;
    QStringList names;
    if (sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = ?", -1,
                               &statement, nullptr) == SQLITE_OK) {
            // SQLITE_STATIC makes SQLite use the caller's characters without a copy, so they must
            // stay alive until the statement is finalized, as the parameter does here.
            sqlite3_bind_text(statement, 1, table, -1, SQLITE_STATIC);
            while (sqlite3_step(statement) == SQLITE_ROW)
                names.append(
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    names.sort();
    return names;
}

TEST(StoreFile, aDeclaredIndexServesItsFetchAndReachesOlderStoresWithoutAnUpgrade)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    // The second false yields the model before the extra index was declared. With it the fetch of
    // the head branch searches by repository and Z_ENT; with the default model further down it
    // searches by repository, isHead and Z_ENT.
    const auto older = makeTestModel(false, false);
    // The store is a temporary and is gone at the end of this statement, so the plan below is made
    // on a closed file. The same form is used in other tests to leave a prepared file behind.
    ASSERT_TRUE(storeAt(path, older)->initialize(nullptr));
    EXPECT_TRUE(planOfHeadBranchFetch(path, older)
                    .contains(QLatin1String("USING INDEX Z_Ref_repository_Z_ENT_INDEX")))
        << "a to-one's own index serves the equality: " << planOfHeadBranchFetch(path, older).toStdString();

    const auto model = makeTestModel();
    ErrorPtr error;
    // Opening with empty options is what fails for a model with a new entity in
    // olderStoreGainsTheNewEntityAttributeAndRelationship. Success here shows that a missing index
    // is added without the upgrade permission.
    ASSERT_TRUE(storeAt(path, model, {})->initialize(&error))
        << "an index is no upgrade: " << (error ? error->debugDescription().toStdString() : "");
    EXPECT_TRUE(
        planOfHeadBranchFetch(path, model).contains(QLatin1String("Z_Ref_repository_isHead_Z_ENT_INDEX")))
        << planOfHeadBranchFetch(path, model).toStdString();
}

TEST(StoreFile, aToManyReadFindsItsMembersAmongTheirSiblingKindsThroughTheIndex)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    const auto model = makeTestModel();
    ASSERT_TRUE(storeAt(path, model)->initialize(nullptr));
    // A repository's remotes share the table and the owner column with its branches.
    const struct {
        // The search text includes the closing parenthesis, so it fixes the whole list of bound
        // columns. The remotes are read in one go by owner and kind; the branches are read in
        // parts, and the added rowid>? lets a part start after the last key of the one before.
        const char* key;
        bool readsInParts;
        const char* search;
    } cases[] = {
        {"remotes", false, "USING INDEX Z_Ref_repository_Z_ENT_INDEX (repository=? AND Z_ENT=?)"},
        {"branches", true, "USING INDEX Z_Ref_repository_Z_ENT_INDEX (repository=? AND Z_ENT=? AND rowid>?)"},
    };
    for (const auto& c : cases) {
        const QString plan = planOfMembersRead(path, model, QStringLiteral("Repository"),
                                               QString::fromLatin1(c.key), c.readsInParts);
        EXPECT_TRUE(plan.contains(QLatin1String(c.search))) << c.key << ": " << plan.toStdString();
        // SQLite names a temporary B-tree in the plan when it has to sort the rows itself. Entries
        // of an index with equal columns already lie in rowid order, so fixing both repository and
        // Z_ENT leaves nothing to sort.
        EXPECT_FALSE(plan.contains(QLatin1String("TEMP B-TREE")))
            << c.key << " comes in key order: " << plan.toStdString();
    }
}

TEST(StoreFile, anOlderStoreLosesTheIndexesReplacedSinceAndKeepsItsRecords)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    ObjectID id;
    {
        auto store = storeAt(path, makeTestModel());
        ASSERT_TRUE(store->initialize(nullptr));
        auto context =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        auto repository = context->insertNewObject(QStringLiteral("Repository"));
        repository->addToMany(QStringLiteral("branches"), context->insertNewObject(QStringLiteral("Branch")));
        ASSERT_TRUE(context->save(nullptr));
        id = repository->objectID();
    }
    // Taken before the file is set back, so it is the list of indexes the current model asks for.
    // The scope above has already let go of the store.
    const QStringList current = indexesOf(path, "Ref");
    // As a version that indexed the owner column alone left the file.
    runSql(
        path,
        "DROP INDEX \"Z_Ref_repository_Z_ENT_INDEX\"; "
        "CREATE INDEX \"Z_Ref_repository_INDEX\" ON \"Ref\" (\"repository\"); "
        "CREATE INDEX \"userIndex\" ON \"Ref\" (\"name\"); "
        "UPDATE \"Z_METADATA\" SET \"Z_VALUE\" = replace(\"Z_VALUE\", '[repository, Z_ENT]', '[repository]') "
        "WHERE \"Z_KEY\" = 'schema'");

    ErrorPtr error;
    // The empty options matter: replacing indexes has to work without permission to upgrade.
    auto store = storeAt(path, makeTestModel(), {});
    ASSERT_TRUE(store->initialize(&error))
        << "indexes are no upgrade: " << (error ? error->debugDescription().toStdString() : "");
    // The expected list is the current one plus userIndex. That demands three things at once:
    // Z_Ref_repository_Z_ENT_INDEX is back, Z_Ref_repository_INDEX is gone, and the index the
    // store did not make is untouched.
    QStringList expected = current;
    expected.append(QStringLiteral("userIndex"));
    expected.sort();
    EXPECT_EQ(indexesOf(path, "Ref"), expected)
        << "the store's outdated index goes, an index of someone else's stays";
    auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    auto repository = context->existingObjectWithID(id, nullptr);
    ASSERT_TRUE(repository);
    EXPECT_EQ(repository->toMany(QStringLiteral("branches")).size(), 1);
}

// Each side of the one-to-one between a repository and its settings is read from its own column:
// neither carries an index, and each still finds the other.
TEST(StoreFile, aOneToOneCarriesNoIndex)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    auto store = storeAt(path, makeTestModel());
    ASSERT_TRUE(store->initialize(nullptr));
    {
        // The writing context ends with this scope, so the reads below cannot be answered from the
        // objects that were linked in memory.
        auto context =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        auto settings = context->insertNewObject(QStringLiteral("Settings"));
        settings->setValue(QStringLiteral("draft"), QStringLiteral("wip"));
        context->insertNewObject(QStringLiteral("Repository"))->setToOne(QStringLiteral("settings"), settings);
        ASSERT_TRUE(context->save(nullptr));
    }
    // The table sqlite_master also lists the indexes SQLite creates by itself for UNIQUE
    // constraints, so an empty list rules those out as well.
    EXPECT_EQ(indexesOf(path, "Repository"), QStringList{});
    EXPECT_EQ(indexesOf(path, "Settings"), QStringList{});
    auto context = ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    const auto settings = context->execute(FetchRequest(QStringLiteral("Settings")), nullptr);
    ASSERT_TRUE(settings && settings->size() == 1);
    // Goes from the settings to the repository and then back. Each step needs its own side's
    // stored reference, so a save that wrote only the side that was set would fail one of them.
    const auto repository = settings->first()->toOne(QStringLiteral("repository"));
    ASSERT_TRUE(repository);
    EXPECT_EQ(repository->toOne(QStringLiteral("settings")), settings->first());
}

TEST(StoreFile, newKeysComeAboveEveryKeyStoredOrHandedOutBefore)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    {
        auto store = storeAt(path, makeTestModel());
        ASSERT_TRUE(store->initialize(nullptr));
        auto context =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        // The three records get keys 1 to 3 and are saved before the last one is deleted. The
        // highest key left in the table is then 2, although 3 was handed out.
        QList<std::shared_ptr<ManagedObject>> repositories;
        for (int i = 0; i < 3; ++i)
            repositories.append(context->insertNewObject(QStringLiteral("Repository")));
        ASSERT_TRUE(context->save(nullptr));
        context->deleteObject(repositories.last());
        ASSERT_TRUE(context->save(nullptr));
    }
    // A row written by other means, with no key recorded for its table.
    runSql(path, "INSERT INTO \"Stash\" (\"Z_PK\", \"Z_ENT\") VALUES (41, 'Stash')");

    // A new store object has to find the next keys from the file alone, since the one that handed
    // out the first keys is gone.
    auto store = storeAt(path, makeTestModel());
    ErrorPtr error;
    ASSERT_TRUE(store->initialize(&error)) << error->debugDescription().toStdString();
    auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    // For Repository the next key is 4 and not 3, as the deleted record had 3. For Stash the stray
    // row with key 41 makes it 42. Label has neither rows nor spent keys and starts at 1.
    const struct {
        const char* entity;
        qint64 firstKey;
        const char* why;
    } cases[] = {
        {"Repository", 4, "the deleted record's key stays spent"},
        {"Stash", 42, "keys go on above the table's rows"},
        {"Label", 1, "an empty table starts at one"},
    };
    for (const auto& entry : cases) {
        const QString entity = QString::fromLatin1(entry.entity);
        // Two inserts in a row without a save between them show that the counter also moves on in
        // memory.
        EXPECT_EQ(context->insertNewObject(entity)->objectID().primaryKey(), entry.firstKey) << entry.why;
        EXPECT_EQ(context->insertNewObject(entity)->objectID().primaryKey(), entry.firstKey + 1)
            << entry.entity;
    }
    ASSERT_TRUE(context->save(&error)) << error->debugDescription().toStdString();
    // The stray row with key 41 and the two records inserted above with keys 42 and 43.
    EXPECT_EQ(countOf(store, QStringLiteral("Stash")), 3);
}

// A save writes many rows of an entity with few statements: each row keeps its own values whatever
// the run it falls in, with siblings of one table and records of other tables between them, and a
// row that cannot be written leaves none of its save behind.
TEST(StoreFile, aLargeSaveWritesEveryRowWholeOrNone)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    auto store = storeAt(path, makeTestModel());
    ASSERT_TRUE(store->initialize(nullptr));
    // Join rows whose two records' entities change from row to row, on either side.
    const auto tracked = [](const std::shared_ptr<ManagedObject>& ref) {
        // Writes one mark for each linked ref, such as >Branch:c5x000. The order of the members
        // counts, since the text made before the save is compared with the one made from the file.
        QString text;
        for (const auto& other : ref->toMany(QStringLiteral("trackedRefs")))
            text += QLatin1Char('>') + other->entityName() + QLatin1Char(':') +
                    other->stringValue(QStringLiteral("name"));
        return text;
    };
    const auto shown = [&](const std::shared_ptr<ManagedObject>& ref) {
        // The repository is shown by its key, so the text can match after the save only if the key
        // given at the insert is the one stored. For count 5 and i = 1 the line holds Branch,
        // c5x001, position 1, isHead false, the repository's key and the mark >Branch:c5x000.
        const ObjectID repository = ref->value(QStringLiteral("repository")).value<ObjectID>();
        return QStringList{ref->entityName(),
                           ref->stringValue(QStringLiteral("name")),
                           ref->value(QStringLiteral("position")).toString(),
                           ref->value(QStringLiteral("isHead")).toString(),
                           ref->value(QStringLiteral("url")).toString(),
                           repository.isNull() ? QStringLiteral("none")
                                               : QString::number(repository.primaryKey())}
                   .join(QLatin1Char('|')) +
               tracked(ref);
    };
    // Counts on either side of the sizes a statement takes, and across several of them.
    for (const int count : {1, 5, 63, 64, 85, 150}) {
        // Each count gets its own writer and repository on the same store, so later rounds save
        // into tables that already hold rows.
        auto writer =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        QList<std::shared_ptr<ManagedObject>> refs;
        auto repository = writer->insertNewObject(QStringLiteral("Repository"));
        for (int i = 0; i < count; ++i) {
            // Every third ref is a Remote, at i = 2, 5, 8 and so on. Both kinds go into the table
            // Ref, so the entity changes within a run of rows.
            const bool isBranch = i % 3 != 2;
            auto ref =
                writer->insertNewObject(isBranch ? QStringLiteral("Branch") : QStringLiteral("Remote"));
            // The index is padded to three digits so that sorting by name gives the order of
            // insertion: c150x009 comes before c150x010. The c and the x enclose the count, so a
            // search for c1x does not find the names of c150x.
            ref->setValue(QStringLiteral("name"),
                          QStringLiteral("c%1x%2").arg(count).arg(i, 3, 10, QLatin1Char('0')));
            ref->setValue(QStringLiteral("position"), i);
            // Rows of the one table set different columns. A branch sets isHead, and a remote sets
            // url except where i is also divisible by 4, as at 8 and 20, so a value that slips
            // into a neighbouring row shows.
            if (isBranch)
                ref->setValue(QStringLiteral("isHead"), i % 2 == 0);
            else if (i % 4 != 0)
                ref->setValue(QStringLiteral("url"), QStringLiteral("https://example.test/%1").arg(i));
            // Refs at i = 0, 7, 14 and so on stay without a repository, which mixes empty
            // references into the column.
            if (i % 7 != 0)
                ref->setToOne(QStringLiteral("repository"), repository);
            // Labels are saved together with the refs but belong to another table. They come at i
            // = 0, 10, 20 and so on, which makes one for every ten refs begun.
            if (i % 10 == 0) {
                auto label = writer->insertNewObject(QStringLiteral("Label"));
                label->setValue(QStringLiteral("title"), ref->stringValue(QStringLiteral("name")));
                repository->addToMany(QStringLiteral("labels"), label);
            }
            // Links to one or two earlier refs. At i = 3 both the remote 2 and the branch 1 are
            // linked; at i = 4 only branch 3, since 4 + 2 is divisible by 3; at i = 5 only branch
            // 3, since 5 + 1 is. Sources and destinations thus vary between the two entities.
            for (const int back : {1, 2})
                if (i >= back && (i + back) % 3 != 0)
                    ref->addToMany(QStringLiteral("trackedRefs"), refs[i - back]);
            // Appended after the links are made, so refs holds exactly the i earlier refs and i -
            // back is a valid index whenever i >= back.
            refs.append(ref);
            // A to-one whose destinations' entities change from row to row.
            if (i % 5 != 4) {
                // Every fifth ref, at i = 4, 9 and so on, goes without a stash. A stash carries
                // its ref's name as message, so a reference that ends up on the wrong row shows in
                // the text.
                auto stash = writer->insertNewObject(QStringLiteral("Stash"));
                stash->setValue(QStringLiteral("message"), ref->stringValue(QStringLiteral("name")));
                stash->setToOne(QStringLiteral("ref"), ref);
            }
        }
        // Recorded before the save, so it holds the values as they were set and not as the store
        // returned them.
        QStringList written;
        for (const auto& ref : std::as_const(refs))
            written.append(shown(ref));
        // Puts each stash's message beside the entity and name of the ref it leads to, for
        // instance c5x002>Remote:c5x002. The two names have to agree on every line.
        const auto stashed = [](const QList<std::shared_ptr<ManagedObject>>& stashes) {
            QStringList shown;
            for (const auto& stash : stashes) {
                const auto ref = stash->toOne(QStringLiteral("ref"));
                shown.append(
                    stash->stringValue(QStringLiteral("message")) + QLatin1Char('>') +
                    (ref ? ref->entityName() + QLatin1Char(':') + ref->stringValue(QStringLiteral("name"))
                         : QStringLiteral("none")));
            }
            return shown.join(QLatin1Char('\n'));
        };
        FetchRequest stashRequest(
            QStringLiteral("Stash"),
            Predicate::contains(QStringLiteral("message"), QStringLiteral("c%1x").arg(count)));
        // The order has to be fixed because the two results are joined into one text each.
        // Messages are distinct within a count, so sorting by them leaves no ties.
        stashRequest.sortDescriptors = {{QStringLiteral("message"), true}};
        // The stashes of this count exist only in the writer so far, so this fetch has to find
        // unsaved objects.
        const QString writtenStashes =
            stashed(writer->execute(stashRequest, nullptr).value_or(QList<std::shared_ptr<ManagedObject>>()));
        ErrorPtr error;
        ASSERT_TRUE(writer->save(&error)) << error->debugDescription().toStdString();

        // A second context without the writer's objects, so what it shows comes through the store.
        auto reader =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        const QString prefix = QStringLiteral("c%1x").arg(count);
        // Asks for the entity Ref and gets both branches and remotes, which shown tells apart by
        // their entity names.
        FetchRequest request(QStringLiteral("Ref"), Predicate::contains(QStringLiteral("name"), prefix));
        request.sortDescriptors = {{QStringLiteral("name"), true}};
        QStringList read;
        for (const auto& ref :
             reader->execute(request, nullptr).value_or(QList<std::shared_ptr<ManagedObject>>()))
            read.append(shown(ref));
        EXPECT_EQ(read, written) << count << " rows";
        EXPECT_EQ(
            stashed(reader->execute(stashRequest, nullptr).value_or(QList<std::shared_ptr<ManagedObject>>())),
            writtenStashes)
            << count << " rows";
        // The entities a join row names are its records' own.
        EXPECT_EQ(integerOf(path,
                            "SELECT count(*) FROM \"Z_Ref_trackedRefs\" j JOIN \"Ref\" s ON "
                            "s.\"Z_PK\" = j.\"Z_SRC\" JOIN \"Ref\" d ON d.\"Z_PK\" = j.\"Z_DST\" "
                            "WHERE j.\"Z_SRC_ENT\" IS NOT s.\"Z_ENT\" OR j.\"Z_DST_ENT\" IS NOT d.\"Z_ENT\""),
                  0)
            << count << " rows";
        // Division rounded up: 85 refs have labels at i = 0, 10, up to 80, and (85 + 9) / 10 is 9.
        EXPECT_EQ(reader->count(FetchRequest(QStringLiteral("Label"),
                                             Predicate::contains(QStringLiteral("title"), prefix)),
                                nullptr),
                  (count + 9) / 10);
    }

    // Deleted together: their rows and their rows in the join table go.
    {
        auto deleter =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        const auto labels = deleter->execute(FetchRequest(QStringLiteral("Label")), nullptr);
        ASSERT_TRUE(labels);
        // The sum over the counts 1, 5, 63, 64, 85 and 150 is 1 + 1 + 7 + 7 + 9 + 15 = 40. Each
        // label was added to one repository, so the join table holds as many rows.
        ASSERT_EQ(labels->size(), 40);
        ASSERT_EQ(rowsIn(path, "Z_Label_repositories"), 40);
        deleter->deleteObjects(*labels);
        ASSERT_TRUE(deleter->save(nullptr));
        auto reader =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        EXPECT_EQ(reader->count(FetchRequest(QStringLiteral("Label")), nullptr), 0);
        // Asked of the file directly, because a join row whose label is gone would not show up
        // among the objects.
        EXPECT_EQ(rowsIn(path, "Z_Label_repositories"), 0);
        const auto repositories = reader->execute(FetchRequest(QStringLiteral("Repository")), nullptr);
        ASSERT_TRUE(repositories);
        for (const auto& repository : *repositories)
            EXPECT_TRUE(repository->toMany(QStringLiteral("labels")).isEmpty());
    }

    auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    const qint64 refs = countOf(store, QStringLiteral("Ref"));
    // Keys are handed out in sequence, so next is the key of the first of the 100 branches below.
    // The foreign row at next + 70 therefore meets the 71st of them, with free keys on both sides,
    // and a save that stopped there without undoing its work could leave rows behind.
    const qint64 next = context->insertNewObject(QStringLiteral("Branch"))->objectID().primaryKey() + 1;
    ASSERT_TRUE(context->save(nullptr));
    // A row written by other means takes a key the store hands out next, inside the save's later rows.
    runSql(path, QStringLiteral("INSERT INTO \"Ref\" (\"Z_PK\", \"Z_ENT\") VALUES (%1, 'Branch')")
                     .arg(next + 70)
                     .toUtf8()
                     .constData());
    for (int i = 0; i < 100; ++i)
        context->insertNewObject(QStringLiteral("Branch"))
            ->setValue(QStringLiteral("name"), QStringLiteral("late"));
    // Adds a record of another table to the save that is going to fail.
    context->insertNewObject(QStringLiteral("Label"));
    ErrorPtr error;
    EXPECT_FALSE(context->save(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(StoreErrorCode::SaveFailed));
    // The count from before, plus the branch saved just above, plus the row written through SQL.
    // None of the 100 late branches may be among them.
    EXPECT_EQ(countOf(store, QStringLiteral("Ref")), refs + 2)
        << "the earlier branch and the row written by other means";
}

TEST(StoreFile, filesThatDoNotFitFailWithIncompatibleVersion)
{
    // Each prepare step gets a path in a fresh folder and leaves a file there that the current
    // model cannot use.
    struct Case {
        const char* name;
        std::function<void(const QString& path)> prepare;
    };
    const QList<Case> cases{
        {"garbage bytes",
         [](const QString& path) {
             // A file of plain x bytes does not begin with the header that SQLite requires of a
             // database.
             QFile file(path);
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write(QByteArray(8192, 'x'));
         }},
        {"someone else's database",
         [](const QString& path) { runSql(path, "CREATE TABLE notes (body TEXT)"); }},
        {"a column whose type changed",
         [](const QString& path) {
             ASSERT_TRUE(storeAt(path, makeTestModel())->initialize(nullptr));
             // Changes both the column's type and the schema text recorded in Z_METADATA, so
             // neither of them fits the model any more.
             runSql(path,
                    "ALTER TABLE Repository DROP COLUMN stars; ALTER TABLE Repository ADD COLUMN stars TEXT;"
                    "UPDATE Z_METADATA SET Z_VALUE = 'changed' WHERE Z_KEY = 'schema'");
         }},
    };
    for (const Case& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
        c.prepare(path);
        ErrorPtr error;
        // Uses the default options, so these files are refused although an upgrade is allowed.
        auto store = storeAt(path, makeTestModel());
        EXPECT_FALSE(store->initialize(&error)) << c.name;
        ASSERT_TRUE(error) << c.name;
        EXPECT_TRUE(
            error->is(QString::fromLatin1(StoreErrorDomain), int(StoreErrorCode::IncompatibleVersion)))
            << c.name << ": " << error->debugDescription().toStdString();
        // After a failed open there is no coordinator to build a context on, so nothing can be
        // read or saved through the store.
        EXPECT_FALSE(store->isOpen());
        EXPECT_FALSE(store->persistentStoreCoordinator());
    }
}

TEST(StoreFile, failedUpgradeStepFailsWithMigrationFailedAndChangesNothing)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    ASSERT_TRUE(storeAt(path, makeTestModel(true))->initialize(nullptr));
    // A view in the way of the new table makes its creation fail half-way through the upgrade.
    runSql(path, "CREATE VIEW Stash AS SELECT 1");
    // Tables and views share one set of names in SQLite, so the upgrade cannot create the table
    // Stash while the view exists.
    ErrorPtr error;
    EXPECT_FALSE(storeAt(path, makeTestModel())->initialize(&error));
    ASSERT_TRUE(error);
    EXPECT_TRUE(error->is(QString::fromLatin1(StoreErrorDomain), int(StoreErrorCode::MigrationFailed)));
    // The older model knows no Stash and so is not disturbed by the view. An upgrade that had kept
    // part of its changes would leave a file that no longer matches this model.
    EXPECT_TRUE(storeAt(path, makeTestModel(true))->initialize(nullptr)) << "the older store is intact";
}

// A store that fails to open after reading its file lets go of it: kept open, the file's
// descriptors and locks would stay for the life of the process, under the rebuild that replaces it.
TEST(StoreFile, aStoreThatFailsToOpenKeepsNothingOpenOnItsFile)
{
    const struct {
        const char* name;
        // The statement run on the older file before the open. SELECT 1 changes nothing, so that
        // case fails for want of the option alone, while the view lets the upgrade begin and then
        // fail.
        const char* sql;
        QVariantMap options;
    } cases[] = {
        {"an older store without the upgrade option", "SELECT 1", {}},
        {"an upgrade step that fails", "CREATE VIEW Stash AS SELECT 1", migratingOptions()},
    };
    for (const auto& c : cases) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
        ASSERT_TRUE(storeAt(path, makeTestModel(true))->initialize(nullptr)) << c.name;
        runSql(path, c.sql);
        // The baseline: neither the store that created the file nor runSql still holds it, so a
        // descriptor found after the next open belongs to the store that failed.
        ASSERT_EQ(descriptorsOpenOn(path), 0) << c.name;
        EXPECT_FALSE(storeAt(path, makeTestModel(), c.options)->initialize(nullptr)) << c.name;
        EXPECT_EQ(descriptorsOpenOn(path), 0) << c.name;
    }
}

TEST(StoreFile, rebuildReplacesTheFileAndItsSidecarsWithAnEmptyStore)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    // Kept beyond the scope to tell the rebuilt store from the old one.
    QString oldIdentifier;
    {
        auto store = storeAt(path, makeTestModel());
        ASSERT_TRUE(store->initialize(nullptr));
        oldIdentifier = store->persistentStoreCoordinator()->storeIdentifier();
        auto context =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        context->insertNewObject(QStringLiteral("Repository"));
        ASSERT_TRUE(context->save(nullptr));
    }
    const QByteArray marker("not a sidecar of the new store");
    // Plants recognisable files under the names SQLite uses for its write-ahead log and the log's
    // shared index. The store has ended its scope, so nothing has them open.
    for (const char* suffix : {"-wal", "-shm"}) {
        QFile sidecar(path + QLatin1String(suffix));
        ASSERT_TRUE(sidecar.open(QIODevice::WriteOnly));
        sidecar.write(marker);
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Together with Truncate this replaces the whole database by zero bytes, so the header SQLite
    // looks for is gone and initialize must fail.
    file.write(QByteArray(4096, '\0'));
    file.close();

    auto store = storeAt(path, makeTestModel());
    ErrorPtr error;
    EXPECT_FALSE(store->initialize(&error));
    // Rebuild is called on the same object whose initialize just failed, so a failed open must
    // leave the store able to start over.
    ASSERT_TRUE(store->rebuild(&error)) << error->debugDescription().toStdString();
    EXPECT_TRUE(store->isOpen());
    EXPECT_EQ(countOf(store, QStringLiteral("Repository")), 0);
    // An emptied old store would also count no repositories; the new identifier shows that this
    // one was created afresh.
    EXPECT_NE(store->persistentStoreCoordinator()->storeIdentifier(), oldIdentifier);
    for (const char* suffix : {"-wal", "-shm"}) {
        QFile sidecar(path + QLatin1String(suffix));
        // The open store may have sidecars of its own under these names, so their presence proves
        // nothing. Only the marker at the start would show that an old one was left in place.
        EXPECT_TRUE(!sidecar.open(QIODevice::ReadOnly) || !sidecar.readAll().startsWith(marker)) << suffix;
    }
}

TEST(StoreFile, defaultsNameTheStoreFile)
{
    // The defaults and the manager are shared by the whole process. What is set here would reach
    // the tests after it, which is why the default store, the directory and the model are cleared
    // at the end.
    auto& defaults = KDCoreDataStoreDefaults::sharedDefaults();
    QTemporaryDir folder;
    defaults.setStoreDirectory(folder.path());
    defaults.setDefaultStoreName(QStringLiteral("Velto-Debug"));
    defaults.setDefaultExtension(QStringLiteral("sqlite3"), QString::fromLatin1(SQLiteStoreType));
    defaults.setDefaultStoreOptions(migratingOptions(), QString::fromLatin1(SQLiteStoreType));
    defaults.setDefaultModel(makeTestModel());
    auto store = KDCoreDataStore::defaultStoreWithSqliteStoreType<KDCoreDataStore>();
    // The path is made of the directory, the default name and the extension registered for the
    // SQLite type. Nothing is opened until initialize.
    EXPECT_EQ(store->filePath(), folder.filePath(QStringLiteral("Velto-Debug.sqlite3")));
    EXPECT_FALSE(store->isOpen());
    ASSERT_TRUE(store->initialize(nullptr));
    EXPECT_TRUE(QFile::exists(store->filePath()));

    auto main = ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    // The main context is found by this name on the default store. No background context is
    // registered, so asking for one gives null.
    store->setManagedObjectContext(main, QString::fromLatin1(KDCoreDataStoreContextMainContextName));
    KDCoreDataStoreManager::sharedManager().setDefaultStore(store);
    EXPECT_EQ(ManagedObjectContext::mainContext(), main);
    EXPECT_FALSE(ManagedObjectContext::backgroundContext());
    KDCoreDataStoreManager::sharedManager().setDefaultStore(nullptr);
    defaults.setStoreDirectory({});
    defaults.setDefaultModel(nullptr);
}

// Run only as the child of killedWriterLeavesTheOldOrTheNewContent: saves batches until killed.
TEST(StoreCrash, DISABLED_writeBatchesUntilKilled)
{
    const QString path = qEnvironmentVariable(CrashStoreVariable);
    // Ends the test at once if it is run by hand with disabled tests enabled but without the
    // variable.
    ASSERT_FALSE(path.isEmpty());
    auto store = storeAt(path, makeTestModel());
    ASSERT_TRUE(store->initialize(nullptr));
    auto context =
        ManagedObjectContext::create(ConcurrencyType::PrivateQueue, store->persistentStoreCoordinator());
    // The loop has no exit of its own: the parent's kill ends it.
    for (int batch = 0;; ++batch) {
        context->performAndWait([&] {
            auto repository = context->insertNewObject(QStringLiteral("Repository"));
            for (int i = 0; i < CrashBatchSize; ++i) {
                auto branch = context->insertNewObject(QStringLiteral("Branch"));
                branch->setValue(QStringLiteral("name"), QStringLiteral("batch-%1").arg(batch));
                branch->setToOne(QStringLiteral("repository"), repository);
            }
            // Announced before the save, so two such lines mean that batch 0 has been saved and
            // batch 1 is about to be. The flush is needed because output to a pipe is otherwise
            // held back in a buffer.
            std::printf("saving %d\n", batch);
            std::fflush(stdout);
            ASSERT_TRUE(context->save(nullptr));
        });
    }
}

TEST(StoreCrash, killedWriterLeavesTheOldOrTheNewContent)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    // The rounds share one file, so each child has to open what the killed one before it left, and
    // the number of repositories grows.
    for (int round = 0; round < 4; ++round) {
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(CrashStoreVariable), path);
        child.setProcessEnvironment(environment);
        // Starts this same program again. Both arguments are needed: the filter picks the one
        // test, and the other flag lets it run although its name begins with DISABLED_.
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=StoreCrash.DISABLED_writeBatchesUntilKilled")});
        ASSERT_TRUE(child.waitForStarted());
        // Kill at a different point of a save each round.
        QByteArray output;
        // Round 0 waits for two announcements and round 3 for five, so at least one save is
        // complete before the kill. A child that stays silent for 20 seconds or exits ends the
        // wait as well.
        while (output.count("saving") < 2 + round && child.waitForReadyRead(20000))
            output += child.readAllStandardOutput();
        QThread::msleep(3 * round);
        child.kill();
        // Waits until the process is really gone; the store below would otherwise compete with it
        // for the file.
        child.waitForFinished();

        auto store = storeAt(path, makeTestModel());
        ErrorPtr error;
        ASSERT_TRUE(store->initialize(&error)) << error->debugDescription().toStdString();
        auto context =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        const auto repositories = context->execute(FetchRequest(QStringLiteral("Repository")), nullptr);
        ASSERT_TRUE(repositories);
        EXPECT_GT(repositories->size(), 0);
        for (const auto& repository : *repositories) {
            const auto branches = repository->toMany(QStringLiteral("branches"));
            // The repository and its branches are written in one save, so a repository with fewer
            // branches would be half of one.
            ASSERT_EQ(branches.size(), CrashBatchSize) << "a save is whole or absent";
            EXPECT_EQ(branches.first()->stringValue(QStringLiteral("name")),
                      branches.last()->stringValue(QStringLiteral("name")));
        }
        // The product rules out branches without a repository, which the loop above could not see.
        EXPECT_EQ(countOf(store, QStringLiteral("Branch")), qint64(repositories->size()) * CrashBatchSize);
        store.reset();
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &db), SQLITE_OK);
        sqlite3_stmt* check = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr);
        // The check returns a single row with the text ok for an undamaged file, and otherwise
        // rows that describe the damage.
        ASSERT_EQ(sqlite3_step(check), SQLITE_ROW);
        EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)), "ok");
        sqlite3_finalize(check);
        sqlite3_close(db);
    }
}

namespace {

// Saves of this many branches with names this long pass the log's checkpoint size every two saves.
constexpr int LoggedBatchSize = 2000;
// Six saves of 2000 branches make 12000 rows, with about 2 MB of names in each save. The count
// stays below ten because the order of the names batch-0 to batch-5 is compared as text.
constexpr int LoggedBatches = 6;

void saveLoggedBatch(ManagedObjectContext& context, int batch)
{
    auto repository = context.insertNewObject(QStringLiteral("Repository"));
    repository->setValue(QStringLiteral("name"), QStringLiteral("batch-%1").arg(batch));
    for (int i = 0; i < LoggedBatchSize; ++i) {
        auto branch = context.insertNewObject(QStringLiteral("Branch"));
        // The batch and index make the names distinct and the 1000 letters after them give each
        // row its bulk, which is what makes the log grow.
        branch->setValue(QStringLiteral("name"),
                         QStringLiteral("%1-%2-").arg(batch).arg(i) + QString(1000, QLatin1Char('x')));
        branch->setToOne(QStringLiteral("repository"), repository);
    }
    ASSERT_TRUE(context.save(nullptr));
}

} // namespace

// Run only as the child of aStoreKilledRightAfterItsSavesReopensWithEveryRecord: saves, then dies at once.
TEST(StoreCrash, DISABLED_saveBatchesAndDie)
{
    auto store = storeAt(qEnvironmentVariable(CrashStoreVariable), makeTestModel());
    ASSERT_TRUE(store->initialize(nullptr));
    auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    for (int batch = 0; batch < LoggedBatches; ++batch)
        saveLoggedBatch(*context, batch);
    // SIGKILL cannot be caught, so no destructor runs and the store has no chance to close and
    // copy its log into the file.
    std::raise(SIGKILL);
}

// What a save wrote into the log is the store's, whether or not the log was copied into the file
// before the process died.
TEST(StoreCrash, aStoreKilledRightAfterItsSavesReopensWithEveryRecord)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(CrashStoreVariable), path);
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=StoreCrash.DISABLED_saveBatchesAndDie")});
    ASSERT_TRUE(child.waitForFinished(120000));
    // The child has to die by the signal. If one of its assertions failed at the start it would
    // exit normally, and its output is shown.
    ASSERT_EQ(child.exitStatus(), QProcess::CrashExit) << child.readAllStandardOutput().data();
    // Looked at before the store is opened, since opening and closing a database may shorten or
    // remove its log.
    EXPECT_GT(QFileInfo(path + QStringLiteral("-wal")).size(), 0) << "the last saves were still in the log";

    auto store = storeAt(path, makeTestModel());
    ErrorPtr error;
    ASSERT_TRUE(store->initialize(&error)) << error->debugDescription().toStdString();
    auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    FetchRequest request(QStringLiteral("Repository"));
    request.sortDescriptors = {{QStringLiteral("name"), true}};
    const auto repositories = context->execute(request, nullptr);
    ASSERT_TRUE(repositories);
    QStringList names;
    for (const auto& repository : *repositories) {
        names.append(repository->stringValue(QStringLiteral("name")));
        EXPECT_EQ(repository->toMany(QStringLiteral("branches")).size(), LoggedBatchSize);
    }
    QStringList saved;
    for (int batch = 0; batch < LoggedBatches; ++batch)
        saved.append(QStringLiteral("batch-%1").arg(batch));
    EXPECT_EQ(names, saved);
}

// The saves leave the log to grow past its checkpoint size; once they pause, the store copies it into
// the file by itself, without a save or a close.
TEST(StoreFile, theLogReachesTheFileOnceTheSavesPause)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    auto store = storeAt(path, makeTestModel());
    ASSERT_TRUE(store->initialize(nullptr));
    auto context =
        ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
    for (int batch = 0; batch < LoggedBatches; ++batch)
        saveLoggedBatch(*context, batch);
    // The file alone, as a copy without its log, holds what the log held.
    const QString copy = folder.filePath(QStringLiteral("Copy.sqlite3"));
    // Copies the main file without its -wal neighbour, so rows that are only in the log are
    // missing from the count. Only branches are saved here, so the rows of Ref are the branches. A
    // failed copy or a table that has not arrived yet gives -1, which keeps the loop below
    // waiting.
    const auto branchesInFileAlone = [&] {
        QFile::remove(copy);
        return QFile::copy(path, copy) ? rowsIn(copy, "Ref") : -1;
    };
    // Ends the wait after 20 seconds if the rows do not arrive. The store and its context stay
    // open throughout, so a close cannot be what moves the log.
    QDeadlineTimer deadline(20000);
    while (branchesInFileAlone() < LoggedBatches * LoggedBatchSize && !deadline.hasExpired())
        QThread::msleep(50);
    EXPECT_EQ(branchesInFileAlone(), LoggedBatches * LoggedBatchSize);
    // The store itself must still see every branch once the log has been copied.
    EXPECT_EQ(countOf(store, QStringLiteral("Branch")), LoggedBatches * LoggedBatchSize);
}

// The statements of reads a start made only once and its cached pages go when it is over, and
// every read and write after that still answers as before.
TEST(StoreStatements, theStartsOneOffReadsLetGoOfTheirStatements)
{
    QTemporaryDir folder;
    auto store = storeAt(folder.filePath(QStringLiteral("Velto.sqlite3")), makeTestModel());
    ASSERT_TRUE(store->initialize(nullptr));
    const auto coordinator = store->persistentStoreCoordinator();
    auto context = ManagedObjectContext::create(ConcurrencyType::MainQueue, coordinator);
    auto repository = context->insertNewObject(QStringLiteral("Repository"));
    repository->setValue(QStringLiteral("name"), QStringLiteral("one"));
    ASSERT_TRUE(context->save(nullptr));

    // Each key makes a read of its own text.
    const QStringList keys = {QStringLiteral("uuid"), QStringLiteral("name"), QStringLiteral("fileURLString"),
                              QStringLiteral("lastOpenedDate")};
    // Gives two numbers for each key, the records without a value and those with one, so the two
    // always add up to the number of repositories. A failed read puts -1 into the list.
    const auto counts = [&] {
        QList<qint64> answers;
        for (const QString& key : keys) {
            answers.append(
                context->count(FetchRequest(QStringLiteral("Repository"), Predicate::isNull(key)), nullptr)
                    .value_or(-1));
            answers.append(
                context->count(FetchRequest(QStringLiteral("Repository"), !Predicate::isNull(key)), nullptr)
                    .value_or(-1));
        }
        return answers;
    };
    // The one repository has a lastOpenedDate of null, hence 1, 0 at the end, while uuid, name and
    // fileURLString are filled, hence 0, 1 three times.
    const QList<qint64> expected = {0, 1, 0, 1, 0, 1, 1, 0};
    EXPECT_EQ(counts(), expected);

    // SQLite counts this memory for the whole process, so the comparisons hold only while nothing
    // else in it is allocating through SQLite.
    const sqlite3_int64 held = sqlite3_memory_used();
    coordinator->letGoOfStatementsUsedOnce();
    EXPECT_LT(sqlite3_memory_used(), held);
    // The pages the reads cached go too, and the next reads take them from the file again.
    const sqlite3_int64 withPages = sqlite3_memory_used();
    // Measured apart from the statements, with a new starting value, so that each of the two calls
    // has to release something by itself.
    coordinator->letGoOfCachedPages();
    EXPECT_LT(sqlite3_memory_used(), withPages);

    EXPECT_EQ(counts(), expected);
    repository->setValue(QStringLiteral("lastOpenedDate"), QDateTime::currentDateTimeUtc());
    context->insertNewObject(QStringLiteral("Repository"))
        ->setValue(QStringLiteral("name"), QStringLiteral("two"));
    ASSERT_TRUE(context->save(nullptr));
    // There are two repositories now, and only the first has a lastOpenedDate, so the last pair is
    // 1, 1.
    EXPECT_EQ(counts(), (QList<qint64>{0, 2, 0, 2, 0, 2, 1, 1}));
}

TEST(StoreConcurrency, backgroundSavesWhileTheMainContextReads)
{
    TestStore test;
    ASSERT_TRUE(test.open());
    auto repository = test.main->insertNewObject(QStringLiteral("Repository"));
    ASSERT_TRUE(test.main->save(nullptr));
    const ObjectID id = repository->objectID();
    // The merge of this first save is waited for so that the count of merges below starts from a
    // known 1.
    ASSERT_TRUE(pumpMainQueueUntil([&] { return test.merges() == 1; }));

    constexpr int Saves = 20;
    constexpr int PerSave = 50;
    // Incremented by the background context's blocks while the test thread reads it, hence atomic.
    std::atomic<int> saved{0};
    for (int round = 0; round < Saves; ++round) {
        // The blocks are only queued here and use the test's locals by reference, so the test has
        // to wait for them all before it returns.
        test.background->perform([&] {
            auto record = test.background->existingObjectWithID(id, nullptr);
            for (int i = 0; i < PerSave; ++i)
                record->addToMany(QStringLiteral("branches"),
                                  test.background->insertNewObject(QStringLiteral("Branch")));
            if (test.background->save(nullptr))
                ++saved;
        });
    }
    qint64 seen = 0;
    const FetchRequest request(QStringLiteral("Branch"),
                               Predicate::relatedTo(QStringLiteral("repository"), id));
    const bool finished = pumpMainQueueUntil([&] {
        const qint64 count = test.main->count(request, nullptr).value_or(-1);
        // A count such as 130 would mean a read in the middle of a save, since the total moves
        // from 100 to 150 in one step.
        EXPECT_EQ(count % PerSave, 0) << "a read sees whole saves";
        // Saves only add branches, so a smaller number than before would mean that a read went
        // back to an older state.
        EXPECT_GE(count, seen);
        seen = count;
        // Being saved is not enough: the main context must also have merged all 20 saves on top of
        // the first, 21 in total, before the relationship below can be complete.
        return saved == Saves && test.merges() == 1 + Saves;
    });
    ASSERT_TRUE(finished);
    // Read from the object the main context has held since the start, so the merges must have
    // brought it up to date.
    EXPECT_EQ(repository->toMany(QStringLiteral("branches")).size(), Saves * PerSave);
}

namespace {
// Has the same role as CrashStoreVariable, for the children that compete for one store file.
constexpr char HeldStoreVariable[] = "VELTO_STORE_HELD_TEST_PATH";
} // namespace

// Run only as the child of aStoreFileBelongsToOneProcess: opens the store, says so, and waits to be killed.
TEST(StoreLock, DISABLED_holdStoreUntilKilled)
{
    auto store = storeAt(qEnvironmentVariable(HeldStoreVariable), makeTestModel());
    ErrorPtr error;
    const bool opened = store->initialize(&error);
    // A line is printed in either outcome, so the parent can wait for the same word from every
    // child. The flush sends it before the child goes to sleep.
    std::printf("result: %s\n", opened ? "opened" : qPrintable(error->localizedFailureReason()));
    std::fflush(stdout);
    if (opened) {
        auto context =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        context->insertNewObject(QStringLiteral("Repository"))->setValue(QStringLiteral("name"), "held");
        ASSERT_TRUE(context->save(nullptr));
        // Keeps the store open while the parent tries to get in. The sleep is limited so that the
        // child ends by itself if nobody kills it.
        QThread::sleep(60);
    }
}

// Keys come from each process's memory: a second process on the file is refused, rebuild included,
// until the first one is gone, however it went.
TEST(StoreLock, aStoreFileBelongsToOneProcess)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(HeldStoreVariable), path);
    const auto startHolder = [&](QProcess& child) {
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_also_run_disabled_tests"),
                     QStringLiteral("--gtest_filter=StoreLock.DISABLED_holdStoreUntilKilled")});
        child.waitForStarted();
    };
    // Simultaneous first starts: one opens, the others are refused, none fails half-way.
    std::vector<std::unique_ptr<QProcess>> children;
    // The children are started without waiting for any result, so their attempts to open and
    // create the file can overlap.
    for (int i = 0; i < 4; ++i) {
        children.push_back(std::make_unique<QProcess>());
        startHolder(*children.back());
    }
    int opened = 0;
    for (const auto& child : children) {
        QByteArray output;
        while (!output.contains("result: ") && child->waitForReadyRead(20000))
            output += child->readAllStandardOutput();
        // The output can arrive in pieces, and the word result: may come without the rest of its
        // line. This gives the remainder a moment to follow before the outcome is judged.
        child->waitForReadyRead(100);
        output += child->readAllStandardOutput();
        if (output.contains("result: opened"))
            ++opened;
        else
            EXPECT_TRUE(output.contains("The data store is in use by another Velto process."))
                << output.data();
    }
    EXPECT_EQ(opened, 1);

    ErrorPtr error;
    // The refusal must hold for this process as well, while the child that won is still asleep
    // with the store open.
    EXPECT_FALSE(storeAt(path, makeTestModel())->initialize(&error));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), int(StoreErrorCode::OpenFailed)) << "not a code that makes the store rebuilt";
    EXPECT_EQ(error->localizedFailureReason(),
              QStringLiteral("The data store is in use by another Velto process."));
    // Rebuild replaces the file, so letting it through would take the store away from the process
    // that is using it.
    EXPECT_FALSE(storeAt(path, makeTestModel())->rebuild(&error));

    // The winner is killed without closing its store, so the open below also shows that its claim
    // on the file ends with the process.
    for (const auto& child : children) {
        child->kill();
        child->waitForFinished();
    }
    auto store = storeAt(path, makeTestModel());
    ASSERT_TRUE(store->initialize(&error)) << error->debugDescription().toStdString();
    EXPECT_EQ(countOf(store, QStringLiteral("Repository")), 1) << "the holder's save survived the refusals";
}

// Two connections that find an empty file at once both end up on the one schema.
TEST(StoreLock, connectionsCreatingTheSchemaAtOnceAgreeOnIt)
{
    const auto model = makeTestModel();
    // Which connection comes first is up to the scheduler, so the race is run 20 times, each on a
    // new file.
    for (int round = 0; round < 20; ++round) {
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("Velto.sqlite3"));
        // Uses coordinators directly, both in this process, so the refusal of a second process
        // does not come into play.
        PersistentStoreCoordinator first(model);
        PersistentStoreCoordinator second(model);
        // One error for each thread, as both opens may write theirs at the same time. They are
        // read only after the join.
        ErrorPtr firstError;
        ErrorPtr secondError;
        std::thread other([&] { second.open(path, migratingOptions(), &secondError); });
        first.open(path, migratingOptions(), &firstError);
        other.join();
        ASSERT_FALSE(firstError) << firstError->debugDescription().toStdString();
        ASSERT_FALSE(secondError) << secondError->debugDescription().toStdString();
        // The identifier belongs to the store and not to the connection, so the one that came
        // second must have taken over what the first wrote.
        EXPECT_EQ(first.storeIdentifier(), second.storeIdentifier());
    }
}
