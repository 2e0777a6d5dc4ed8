/*
 * Checks the arithmetic and the value behaviour of a changeset, which gathers the IDs of inserted,
 * updated and deleted records along with the changed values of updated ones. A table of cases
 * feeds IDs or save information into an empty changeset and compares counts, attributes and
 * summary. Single tests then cover copies, the dictionary form and transport in a variant. The
 * last two tests use a real SQLite store in a temporary folder, because adding a live object reads
 * its ID and pending changes from a context.
 */
#include "ManagedObjectContext.h"
#include "VLUpdateChangeset.h"

#include "KDCoreDataStore.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>

namespace {

// Store and entity are fixed, so two calls with the same key give equal IDs and different keys
// give different ones. No such record has to exist.
ObjectID thingID(qint64 primaryKey)
{
    return ObjectID(QStringLiteral("store"), QStringLiteral("Thing"), primaryKey);
}

struct ChangesetCase {
    // Becomes the last part of the test's name, so it must be unique and hold nothing but letters
    // and digits.
    const char* name;
    // Receives an empty changeset and either adds to it or assigns a new one over it.
    std::function<void(VLUpdateChangeset&)> build;
    quint64 inserted;
    quint64 updated;
    quint64 deleted;
    // Counts records that have changed values, not the values: one record with a name and another
    // with a name and a size make 2.
    int changedValueEntries;
    // The attribute names over the updated records, each once; empty where just IDs were added.
    QSet<QString> updatedAttributes;
};

// Carries no state; it ties the table's case type to the parameterized test.
class ChangesetArithmetic : public testing::TestWithParam<ChangesetCase> {};

ContextDidSaveInfo saveInfo(QList<ObjectID> inserted, QList<ObjectID> updated, QList<ObjectID> deleted,
                            QHash<ObjectID, ChangedValues> changedValues)
{
    // The three ID lists have the same type, so swapping two of them would still compile. Their
    // order here has to follow the fields of the aggregate.
    return ContextDidSaveInfo{std::move(inserted), std::move(updated), std::move(deleted),
                              std::move(changedValues)};
}

} // namespace

TEST_P(ChangesetArithmetic, countsAndAttributesFollowTheAddedIDs)
{
    const ChangesetCase& c = GetParam();
    VLUpdateChangeset changeset;
    c.build(changeset);
    EXPECT_EQ(changeset.insertedObjectsCount(), c.inserted);
    EXPECT_EQ(changeset.updatedObjectsCount(), c.updated);
    EXPECT_EQ(changeset.deletedObjectsCount(), c.deleted);
    // The sum is taken before the comparison, so a single insertion or deletion also counts as an
    // update in this sense.
    EXPECT_EQ(changeset.hasUpdates(), c.inserted + c.updated + c.deleted > 0);
    EXPECT_EQ(changeset.changedValuesByObjectID().size(), c.changedValueEntries);
    EXPECT_EQ(changeset.updatedAttributes(), c.updatedAttributes);
    // The summary puts updates before insertions, unlike the parameters of the case: 1 inserted, 1
    // updated and 2 deleted read "1 updated, 1 added, 2 deleted".
    EXPECT_EQ(
        changeset.shortSummaryString(),
        QStringLiteral("%1 updated, %2 added, %3 deleted").arg(c.updated).arg(c.inserted).arg(c.deleted));
}

INSTANTIATE_TEST_SUITE_P(
    VLUpdateChangeset, ChangesetArithmetic,
    testing::Values(ChangesetCase{"empty", [](VLUpdateChangeset&) {}, 0, 0, 0, 0, {}},
                    ChangesetCase{"sameIDTwiceCountsOnce",
                                  [](VLUpdateChangeset& c) {
                                      // A repeat is dropped both within one call and across calls:
                                      // 1, 1, then 1, 2 leave two IDs.
                                      c.addInsertedObjectIDs({thingID(1), thingID(1)});
                                      c.addInsertedObjectIDs({thingID(1), thingID(2)});
                                  },
                                  2,
                                  0,
                                  0,
                                  0,
                                  {}},
                    ChangesetCase{"setsAreIndependent",
                                  [](VLUpdateChangeset& c) {
                                      // The same ID may stand in all three sets. A deletion does
                                      // not cancel an earlier insertion or update, hence the
                                      // counts 1, 1 and 2.
                                      c.addInsertedObjectIDs({thingID(1)});
                                      c.addUpdatedObjectIDs({thingID(1)});
                                      c.addDeletedObjectIDs({thingID(1), thingID(2)});
                                  },
                                  1,
                                  1,
                                  2,
                                  0,
                                  {}},
                    ChangesetCase{"updatedIDsCarryNoChangedValues",
                                  [](VLUpdateChangeset& c) {
                                      // A bare ID brings no values, so three updates still give no
                                      // entries and no attributes.
                                      c.addUpdatedObjectIDs({thingID(1), thingID(2), thingID(3)});
                                  },
                                  0,
                                  3,
                                  0,
                                  0,
                                  {}},
                    ChangesetCase{
                        "attributesOfAllUpdatedRecordsOnceEach",
                        [](VLUpdateChangeset& c) {
                            // Both records changed the name and one changed the size: two entries,
                            // but "name" appears once among the attributes.
                            c = VLUpdateChangeset::changesetWithContextDidSaveInfo(saveInfo(
                                {}, {thingID(1), thingID(2)}, {},
                                {{thingID(1), {{QStringLiteral("name"), 1}}},
                                 {thingID(2), {{QStringLiteral("name"), 2}, {QStringLiteral("size"), 3}}}}));
                        },
                        0,
                        2,
                        0,
                        2,
                        {QStringLiteral("name"), QStringLiteral("size")}},
                    ChangesetCase{"saveInfoKeepsChangedValuesOfUpdatedRecordsOnly",
                                  [](VLUpdateChangeset& c) {
                                      // Values are given for the inserted record 1 as well, but
                                      // just those of the updated record 2 are kept, so "created"
                                      // must not show up among the attributes.
                                      c = VLUpdateChangeset::changesetWithContextDidSaveInfo(saveInfo(
                                          {thingID(1)}, {thingID(2)}, {thingID(3)},
                                          {{thingID(1), {{QStringLiteral("created"), true}}},
                                           {thingID(2), {{QStringLiteral("name"), QStringLiteral("b")}}}}));
                                  },
                                  1,
                                  1,
                                  1,
                                  1,
                                  {QStringLiteral("name")}}),
    [](const testing::TestParamInfo<ChangesetCase>& info) { return std::string(info.param.name); });

TEST(VLUpdateChangeset, valuesHandedOutAreSnapshots)
{
    VLUpdateChangeset changeset;
    changeset.addInsertedObjectIDs({thingID(1)});
    // The set and the copy are taken between two additions. Neither may see the second one, so a
    // holder can keep them while the changeset goes on growing.
    const QSet<ObjectID> inserted = changeset.insertedObjectIDs();
    const VLUpdateChangeset copy = changeset;
    changeset.addInsertedObjectIDs({thingID(2)});
    EXPECT_EQ(inserted, QSet<ObjectID>{thingID(1)});
    EXPECT_EQ(copy.insertedObjectsCount(), 1u);
}

TEST(VLUpdateChangeset, dictionaryRepresentationListsIDsAndChangedValues)
{
    const VLUpdateChangeset empty;
    const QVariantMap emptyDictionary = empty.dictionaryRepresentation();
    // The three keys are there even when nothing was added, so a reader needs no check for them. A
    // variant map returns its keys sorted, which gives this order.
    EXPECT_EQ(emptyDictionary.keys(), (QStringList{"deleted", "inserted", "updated"}));
    EXPECT_TRUE(emptyDictionary.value("inserted").toStringList().isEmpty());
    EXPECT_TRUE(emptyDictionary.value("deleted").toStringList().isEmpty());
    EXPECT_TRUE(emptyDictionary.value("updated").toMap().isEmpty());

    // Record 2 is passed before record 1, yet the list is expected as 1, 2: the sets have no order
    // of their own, so the output is sorted to be stable.
    VLUpdateChangeset changeset = VLUpdateChangeset::changesetWithContextDidSaveInfo(
        saveInfo({thingID(2), thingID(1)}, {thingID(3)}, {thingID(4)}, {{thingID(3), {{"name", "c"}}}}));
    // Record 5 is updated by ID alone and has no changed values. It is therefore absent from the
    // "updated" map below, which holds record 3 alone.
    changeset.addUpdatedObjectIDs({thingID(5)});
    const QVariantMap dictionary = changeset.dictionaryRepresentation();
    const QString uri1 = thingID(1).uriRepresentation().toString();
    const QString uri2 = thingID(2).uriRepresentation().toString();
    EXPECT_EQ(dictionary.value("inserted").toStringList(), (QStringList{uri1, uri2}));
    EXPECT_EQ(dictionary.value("deleted").toStringList(),
              QStringList{thingID(4).uriRepresentation().toString()});
    const QVariantMap updated = dictionary.value("updated").toMap();
    EXPECT_EQ(updated.keys(), QStringList{thingID(3).uriRepresentation().toString()});
    EXPECT_EQ(updated.first().toMap().value("name").toString(), QStringLiteral("c"));

    const QString description = changeset.description();
    for (const char* property : {"insertedObjectIDs", "updatedObjectIDs", "deletedObjectIDs"})
        EXPECT_TRUE(description.contains(QLatin1String(property))) << property;
    EXPECT_TRUE(description.contains(uri1));
}

TEST(VLUpdateChangeset, travelsInAVariant)
{
    VLUpdateChangeset changeset;
    changeset.addDeletedObjectIDs({thingID(7)});
    // The variant must hand back the same type with its content, which is what lets a changeset
    // pass through interfaces that take variants.
    const QVariant variant = QVariant::fromValue(changeset);
    ASSERT_TRUE(variant.canConvert<VLUpdateChangeset>());
    EXPECT_EQ(variant.value<VLUpdateChangeset>().deletedObjectIDs(), QSet<ObjectID>{thingID(7)});
}

class ChangesetWithStore : public testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in this method keeps the test body from running, so the tests can use
        // the context without checking it.
        ASSERT_TRUE(m_folder.isValid());
        auto model = std::make_shared<ManagedObjectModel>();
        // "name" has no default and "size" starts at 0, so a new record differs from its defaults
        // only by what the test sets.
        model->addEntity(EntityDescription(QStringLiteral("Thing"))
                             .attribute(QStringLiteral("name"), AttributeType::String)
                             .attribute(QStringLiteral("size"), AttributeType::Integer, 0));
        m_store =
            std::make_unique<KDCoreDataStore>(m_folder.filePath(QStringLiteral("Things.sqlite3")),
                                              QString::fromLatin1(SQLiteStoreType), QVariantMap(), model);
        ErrorPtr error;
        ASSERT_TRUE(m_store->initialize(&error)) << (error ? error->debugDescription().toStdString() : "");
        // Made after the store has been initialized, as the context works on the store's
        // coordinator.
        m_context =
            ManagedObjectContext::create(ConcurrencyType::MainQueue, m_store->persistentStoreCoordinator());
    }

    // Saving leaves the new record without pending changes, so what a test sets afterwards counts
    // as an update. The save is checked without aborting, since a fatal assertion cannot be used
    // in a function that returns a value.
    std::shared_ptr<ManagedObject> savedThing(const QString& name)
    {
        auto thing = m_context->insertNewObject(QStringLiteral("Thing"));
        thing->setValue(QStringLiteral("name"), name);
        ErrorPtr error;
        EXPECT_TRUE(m_context->save(&error));
        return thing;
    }

    // Declared first and so destroyed last: the context and the store are gone before the folder
    // with the database is removed.
    QTemporaryDir m_folder;
    std::unique_ptr<KDCoreDataStore> m_store;
    std::shared_ptr<ManagedObjectContext> m_context;
};

TEST_F(ChangesetWithStore, updatedRecordKeepsTheChangedValuesOfItsLastAddition)
{
    auto thing = savedThing(QStringLiteral("first"));
    VLUpdateChangeset changeset;
    thing->setValue(QStringLiteral("name"), QStringLiteral("second"));
    changeset.addUpdatedObject(*thing);
    thing->setValue(QStringLiteral("size"), 3);
    // No save lies between the two additions, so the pending changes now hold both name and size.
    // This second set replaces the first one under the same ID, and the ID still counts once.
    changeset.addUpdatedObject(*thing);

    EXPECT_EQ(changeset.updatedObjectIDs(), QSet<ObjectID>{thing->objectID()});
    const QVariantMap changedValues = changeset.changedValuesByObjectID().value(thing->objectID());
    EXPECT_EQ(changedValues.value(QStringLiteral("name")).toString(), QStringLiteral("second"));
    EXPECT_EQ(changedValues.value(QStringLiteral("size")).toLongLong(), 3);
    EXPECT_EQ(changeset.updatedAttributes(), (QSet<QString>{QStringLiteral("name"), QStringLiteral("size")}));
}

TEST_F(ChangesetWithStore, insertedAndDeletedRecordsAreRecordedByTheirPermanentIDs)
{
    VLUpdateChangeset changeset;
    auto inserted = m_context->insertNewObject(QStringLiteral("Thing"));
    // Added before any save, yet the ID recorded here must equal the one the record has at the
    // end; a temporary ID would not match.
    changeset.addInsertedObject(*inserted);
    // Saves the whole context, so the inserted record is written here too, before the deletion
    // starts.
    auto deleted = savedThing(QStringLiteral("old"));
    m_context->deleteObject(deleted);
    // Recorded while the deletion is still pending; the ID remains readable after the save below.
    changeset.addDeletedObject(*deleted);
    ErrorPtr error;
    ASSERT_TRUE(m_context->save(&error));

    EXPECT_FALSE(inserted->objectID().isNull());
    EXPECT_EQ(changeset.insertedObjectIDs(), QSet<ObjectID>{inserted->objectID()});
    EXPECT_EQ(changeset.deletedObjectIDs(), QSet<ObjectID>{deleted->objectID()});
    EXPECT_EQ(changeset.updatedObjectsCount(), 0u);
}
