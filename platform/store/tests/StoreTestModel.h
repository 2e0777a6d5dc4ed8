/*
 * Builds the data model and the SQLite fixture that store tests run against. makeTestModel
 * describes the entities in a newer or an older shape, and TestStore hands one such model to a
 * store in its own temporary folder. Once open has succeeded, main and background share one
 * persistent store coordinator, and a save in either is queued as a merge into the other. The
 * counter shared with those queued blocks tells a test how many have run, while TestRepository
 * records calls of its own hooks.
 */
#pragma once

#include "KDCoreDataStore.h"
#include "ManagedObjectContext.h"
#include "NotificationCenter.h"
#include "PersistentStoreCoordinator.h"

#include <QTemporaryDir>
#include <QUuid>
#include <atomic>

// A record class with typed accessors and hooks, as the app's entity classes have them.
class TestRepository : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("Repository"); }
    QString uuid() const { return stringValue(QStringLiteral("uuid")); }
    QString name() const { return stringValue(QStringLiteral("name")); }
    void setName(const QString& name) { setValue(QStringLiteral("name"), name); }

    int willSaveCount = 0;
    QStringList changedKeys;

protected:
    void awakeFromInsert() override
    {
        setPrimitiveValue(QStringLiteral("uuid"), QUuid::createUuid().toString(QUuid::WithoutBraces));
    }
    void willSave() override
    {
        ++willSaveCount;
        // A hook that writes: the value must reach the store with the same save.
        if (stringValue(QStringLiteral("fileURLString")).isEmpty())
            setPrimitiveValue(QStringLiteral("fileURLString"), QStringLiteral("file:///") + name());
    }
    // Keeps call order and duplicates: a key reported twice appears twice in changedKeys.
    void didChangeValue(const QString& key) override { changedKeys.append(key); }
};

// Repository, Settings (one-to-one), Label (many-to-many), and the abstract Ref with Branch and Remote;
// refs track refs (many-to-many on one entity).
inline std::shared_ptr<ManagedObjectModel> makeTestModel(bool older = false, bool indexesHeadBranches = true)
{
    // With older set, the model lacks stars, the tracking relationships, the head index and Stash.
    // indexesHeadBranches therefore matters only for the newer shape; passing false there gives a
    // model that differs from the default by that one index.
    auto model = std::make_shared<ManagedObjectModel>();
    EntityDescription repository(QStringLiteral("Repository"), {},
                                 [] { return std::make_shared<TestRepository>(); });
    // The delete rules differ on purpose of coverage: branches and settings cascade, remotes deny,
    // and labels name no rule. Each relationship also names its inverse, which must match the name
    // declared on the other entity below.
    repository.attribute(QStringLiteral("uuid"), AttributeType::String)
        .attribute(QStringLiteral("name"), AttributeType::String)
        .attribute(QStringLiteral("fileURLString"), AttributeType::String)
        .attribute(QStringLiteral("valid"), AttributeType::Boolean, true)
        .attribute(QStringLiteral("lastOpenedDate"), AttributeType::Date)
        .toMany(QStringLiteral("branches"), QStringLiteral("Branch"), QStringLiteral("repository"),
                DeleteRule::Cascade)
        .toMany(QStringLiteral("remotes"), QStringLiteral("Remote"), QStringLiteral("repository"),
                DeleteRule::Deny)
        .toOne(QStringLiteral("settings"), QStringLiteral("Settings"), QStringLiteral("repository"),
               DeleteRule::Cascade)
        .toMany(QStringLiteral("labels"), QStringLiteral("Label"), QStringLiteral("repositories"));
    if (!older)
        repository.attribute(QStringLiteral("stars"), AttributeType::Integer, 7);
    model->addEntity(repository);
    model->addEntity(
        EntityDescription(QStringLiteral("Settings"))
            .attribute(QStringLiteral("draft"), AttributeType::String)
            .toOne(QStringLiteral("repository"), QStringLiteral("Repository"), QStringLiteral("settings")));
    model->addEntity(
        EntityDescription(QStringLiteral("Label"))
            .attribute(QStringLiteral("title"), AttributeType::String)
            .toMany(QStringLiteral("repositories"), QStringLiteral("Repository"), QStringLiteral("labels")));
    // Ref declares repository without an inverse. Branch and Remote declare it again, each with
    // its own inverse, because branches and remotes are separate relationships on Repository.
    EntityDescription ref(QStringLiteral("Ref"));
    ref.attribute(QStringLiteral("name"), AttributeType::String)
        .attribute(QStringLiteral("position"), AttributeType::Integer, 0)
        .toOne(QStringLiteral("repository"), QStringLiteral("Repository"));
    // The two relationships are each other's inverse on the same entity: when A lists B in
    // trackedRefs, B lists A in trackingRefs. They have to be added as a pair.
    if (!older)
        ref.toMany(QStringLiteral("trackedRefs"), QStringLiteral("Ref"), QStringLiteral("trackingRefs"))
            .toMany(QStringLiteral("trackingRefs"), QStringLiteral("Ref"), QStringLiteral("trackedRefs"));
    model->addEntity(ref);
    EntityDescription branch(QStringLiteral("Branch"), QStringLiteral("Ref"));
    branch.attribute(QStringLiteral("isHead"), AttributeType::Boolean, false)
        .toOne(QStringLiteral("repository"), QStringLiteral("Repository"), QStringLiteral("branches"));
    if (!older && indexesHeadBranches)
        branch.index({QStringLiteral("repository"), QStringLiteral("isHead")});
    model->addEntity(branch);
    model->addEntity(
        EntityDescription(QStringLiteral("Remote"), QStringLiteral("Ref"))
            .attribute(QStringLiteral("url"), AttributeType::String)
            .toOne(QStringLiteral("repository"), QStringLiteral("Repository"), QStringLiteral("remotes")));
    if (!older)
        model->addEntity(EntityDescription(QStringLiteral("Stash"))
                             .attribute(QStringLiteral("message"), AttributeType::String)
                             .attribute(QStringLiteral("index"), AttributeType::Integer)
                             .toOne(QStringLiteral("ref"), QStringLiteral("Ref")));
    return model;
}

inline QVariantMap migratingOptions()
{
    // Both options are needed to open a file written with the older model: one allows the
    // migration, the other lets the mapping be derived from the two models, as none is supplied.
    return {{QString::fromLatin1(MigratePersistentStoresAutomaticallyOption), true},
            {QString::fromLatin1(InferMappingModelAutomaticallyOption), true}};
}

// A store in a temporary folder with the app's two sibling contexts and their merge observers.
struct TestStore {
    // path() already runs in this initializer and reads folder, which works only because folder is
    // declared before store. Moving the member below store would read it before its construction.
    explicit TestStore(std::shared_ptr<const ManagedObjectModel> model = makeTestModel())
        : store(std::make_shared<KDCoreDataStore>(path(), QString::fromLatin1(SQLiteStoreType),
                                                  migratingOptions(), std::move(model)))
    {
    }

    QString path() const { return folder.filePath(QStringLiteral("Test.sqlite3")); }

    // main and background stay null until this has succeeded, so a test must check the result
    // before using them. The coordinator is fetched only after initialize.
    bool open(ErrorPtr* error = nullptr)
    {
        if (!store->initialize(error))
            return false;
        main = ManagedObjectContext::create(ConcurrencyType::MainQueue, store->persistentStoreCoordinator());
        background =
            ManagedObjectContext::create(ConcurrencyType::PrivateQueue, store->persistentStoreCoordinator());
        // The observers hold the contexts weakly, so a registered observer does not keep a context
        // alive.
        std::weak_ptr<ManagedObjectContext> weakMain = main;
        std::weak_ptr<ManagedObjectContext> weakBackground = background;
        // Queued merges may run after this fixture has gone: they count on a counter they share, never on the
        // fixture.
        auto observe = [counter = mergeCount](const std::shared_ptr<ManagedObjectContext>& from,
                                              std::weak_ptr<ManagedObjectContext> into) {
            return NotificationCenter::defaultCenter().addObserver(
                QString::fromLatin1(ManagedObjectContextDidSaveNotification), from.get(),
                [counter, into](const Notification& notification) {
                    const auto info = notification.userInfo.value(QString::fromLatin1(ContextDidSaveInfoKey))
                                          .value<ContextDidSaveInfo>();
                    // The target is locked twice because it can go away between the notification
                    // and the queued block. The block captures the weak pointer, not the locked
                    // one, so waiting work does not prolong the context's life.
                    if (auto context = into.lock())
                        context->perform([into, info, counter] {
                            if (auto target = into.lock())
                                target->mergeChanges(info);
                            // Raised after the merge, so a test that sees the new count knows the
                            // merge is done. It also rises when the target has gone.
                            ++*counter;
                        });
                });
        };
        backgroundToMain = observe(background, weakMain);
        mainToBackground = observe(main, weakBackground);
        return true;
    }

    // Declared first and so destroyed last: the folder is removed after the fixture has released
    // its contexts and store.
    QTemporaryDir folder;
    std::shared_ptr<KDCoreDataStore> store;
    std::shared_ptr<ManagedObjectContext> main;
    std::shared_ptr<ManagedObjectContext> background;
    ObserverToken backgroundToMain;
    ObserverToken mainToBackground;
    // Sums both directions: one save in main and one in background bring it to 2 once both blocks
    // have run.
    int merges() const { return mergeCount->load(); }

    std::shared_ptr<std::atomic<int>> mergeCount = std::make_shared<std::atomic<int>>(0);
};
