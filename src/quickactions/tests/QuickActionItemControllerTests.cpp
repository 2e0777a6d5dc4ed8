/*
 * Drives the item controller with loaders whose deliveries the tests trigger by hand, and records
 * what its delegate hears. A test sets the loaders, reloads the controller, then lets each loader
 * show interim rows or deliver, in whatever order it wants to try. Time is a plain number the
 * tests move forward, so the half-second rule is checked without waiting. Some checks read the
 * recorded updates and others the controller's current rows, because rows can change without an
 * update being sent.
 */
#include "KDErrorManager.h"
#include "VLQuickActionConfiguration.h"
#include "VLQuickActionEmptyItem.h"
#include "VLQuickActionItemController.h"
#include "VLQuickActionItemControllerDelegate.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectActionDescription.h"
#include "VLQuickActionObjectManager.h"

#include <gtest/gtest.h>

namespace {

// Delivers its titles at once, or when told to (a load in the background).
class FakeLoader : public VLQuickActionObjectItemLoader {
public:
    // With `delivers` false, nothing arrives until the test calls deliver(), which leaves the
    // controller loading in between.
    FakeLoader(QStringList titles, bool delivers, bool isExpensive = false)
        : VLQuickActionObjectItemLoader(VLQuickActionObjectType::Branch)
        , m_titles(std::move(titles))
        , m_deliversAtOnce(delivers)
        , m_isExpensive(isExpensive)
    {
    }

    Items items() const override { return m_items; }
    void update() override { ++updates; }
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override
    {
        // Stored before delivering, since deliver() calls it. It is kept afterwards, so a test can
        // deliver more than once.
        m_handler = std::move(completionHandler);
        if (m_deliversAtOnce)
            deliver();
    }
    // Clears the rows but keeps the handler, so that a test can still deliver after a cancel and
    // see the controller drop the result.
    void cancel() override { m_items.clear(); }
    bool hasExpensiveSearch() const override { return m_isExpensive; }

    void deliver(ErrorPtr error = nullptr)
    {
        const auto object =
            VLQuickActionObjectManager::sharedManager().objectWithName(VLQuickActionObjectNameBranch);
        // Rows are appended, and only cancel() clears them: a second delivery without a cancel in
        // between would hold each title twice. With an error no row is added, and the handler gets
        // whatever rows are there.
        if (!error)
            for (const QString& title : m_titles)
                m_items.append(makeObjectItem(object, title));
        if (m_handler)
            m_handler(items(), error);
    }

    // Rows shown before the load ends.
    void showInterim(const QStringList& titles)
    {
        const auto object =
            VLQuickActionObjectManager::sharedManager().objectWithName(VLQuickActionObjectNameBranch);
        // A list of its own: m_items stays untouched, so the final delivery holds the loader's
        // full titles and not the interim rows as well.
        Items rows;
        for (const QString& title : titles)
            rows.append(makeObjectItem(object, title));
        if (interimItemsHandler())
            interimItemsHandler()(rows);
    }

    int updates = 0;

private:
    QStringList m_titles;
    bool m_deliversAtOnce;
    bool m_isExpensive;
    Items m_items;
    CompletionHandler m_handler;
};

class Recorder : public VLQuickActionItemControllerDelegate {
public:
    void quickActionItemControllerDidReload(VLQuickActionItemController&) override { ++reloads; }
    void quickActionItemControllerDidUpdate(VLQuickActionItemController& controller) override
    {
        // Writes each row as text, so that a whole update compares as one list: "a1 ↩ Show in
        // History" for a row with a default action, the title alone without one, and "(empty)" for
        // a row that is not an object item.
        QStringList titles;
        for (const auto& item : controller.items()) {
            if (const auto row = std::dynamic_pointer_cast<VLQuickActionObjectItem>(item))
                titles << row->title() +
                              (row->defaultActionTitle() ? " ↩ " + *row->defaultActionTitle() : QString());
            else
                titles << "(empty)";
        }
        updates << titles;
    }
    int reloads = 0;
    QList<QStringList> updates;
};

class ItemControllerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registers the shared objects, among them the branch object that FakeLoader looks up by
        // name when it makes its rows.
        configuration->configure();
        controller.setDelegate(&recorder);
        // Reads `now` at each call, so a test moves the controller's time just by adding to the
        // member.
        controller.setClock([this] { return now; });
    }
    void useLoaders(QList<std::shared_ptr<FakeLoader>> fakes)
    {
        // Copied element by element, since a list of FakeLoader pointers does not convert to a
        // list of base class pointers. This replaces the loaders that configure() set up.
        QList<VLQuickActionObjectItemLoaderPtr> loaders(fakes.begin(), fakes.end());
        configuration->setRootLoaders(loaders);
    }

    // Must stay declared before the controller, which is built from it.
    std::shared_ptr<VLQuickActionConfiguration> configuration =
        std::make_shared<VLQuickActionConfiguration>();
    VLQuickActionItemController controller{configuration};
    Recorder recorder;
    qint64 now = 1000;
};

} // namespace

// Three deliveries during one reload end in a single update holding all rows in the order of the
// loaders. The reload also hands each checked loader what it needs: the search string, the
// delegate and a call of update().
TEST_F(ItemControllerTest, synchronousLoadersGiveOneUpdateWithTheirRowsInOrderAndTheirDefaultAction)
{
    const auto first = std::make_shared<FakeLoader>(QStringList{"a1", "a2"}, true);
    const auto second = std::make_shared<FakeLoader>(QStringList{"b1"}, true);
    const auto third = std::make_shared<FakeLoader>(QStringList{"c1"}, true);
    useLoaders({first, second, third});
    controller.setSearchString("x");
    controller.reload();
    ASSERT_EQ(recorder.updates.size(), 1);
    EXPECT_EQ(recorder.updates[0], (QStringList{"a1 ↩ Show in History", "a2 ↩ Show in History",
                                                "b1 ↩ Show in History", "c1 ↩ Show in History"}));
    EXPECT_EQ(first->searchString(), "x");
    EXPECT_EQ(first->delegate(), &controller);
    EXPECT_EQ(third->updates, 1);
    EXPECT_FALSE(controller.isLoading());
}

TEST_F(ItemControllerTest, theEmptyRowStandsForNoRowsUntilAnExpensiveLoaderBringsSome)
{
    const auto cheap = std::make_shared<FakeLoader>(QStringList{}, true);
    const auto expensive = std::make_shared<FakeLoader>(QStringList{"file.txt"}, false, true);
    useLoaders({cheap, expensive});
    controller.reload();
    EXPECT_EQ(recorder.updates.last(), QStringList{"(empty)"});
    EXPECT_EQ(expensive->updates, 0) << "a keystroke's reload leaves the expensive loaders out";
    // Starts the loader that the reload above left out. The controller counts as loading until
    // that loader delivers, and its row then takes the place of the empty one.
    controller.reloadExpensiveLoadersOnly();
    EXPECT_TRUE(controller.isLoading());
    expensive->deliver();
    EXPECT_EQ(recorder.updates.last(), QStringList{"file.txt ↩ Show in History"});

    // A loader that fails still ends the load, with the empty row.
    controller.reload(true);
    // Passing true makes the reload include the expensive loader, so the controller waits for it
    // this time.
    EXPECT_TRUE(controller.isLoading());
    expensive->deliver(Error::make("test", 1));
    EXPECT_FALSE(controller.isLoading());
    // The row "file.txt" of the load before is gone too: a failure does not bring back earlier
    // rows.
    EXPECT_EQ(recorder.updates.last(), QStringList{"(empty)"});
}

TEST_F(ItemControllerTest, whileLoadsRunThePaletteHearsAtMostEveryHalfSecondAndLateResultsAreDropped)
{
    const auto slowA = std::make_shared<FakeLoader>(QStringList{"a"}, false);
    const auto slowB = std::make_shared<FakeLoader>(QStringList{"b"}, false);
    const auto slowC = std::make_shared<FakeLoader>(QStringList{"c"}, false);
    useLoaders({slowA, slowB, slowC});
    controller.reload();
    slowA->deliver();
    // The clock now reads 1501, more than half a second after the reload. Still no update follows,
    // because there is no earlier update to measure from; the first is sent at 1501, when the last
    // loader delivers.
    now += 501;
    slowB->deliver();
    EXPECT_TRUE(recorder.updates.isEmpty()) << "before any update, only the end of the load sends one";
    slowC->deliver();
    ASSERT_EQ(recorder.updates.size(), 1);

    // The rule spans loads: 100 ms after the last update is too soon, 600 ms is not.
    controller.reload();
    // 1601 is 100 ms after the update at 1501, so this delivery is held back. At 2101 the distance
    // is 600 ms, and the update then sent carries the held row "a" as well as "b".
    now += 100;
    slowA->deliver();
    EXPECT_EQ(recorder.updates.size(), 1);
    now += 500;
    slowB->deliver();
    ASSERT_EQ(recorder.updates.size(), 2);
    EXPECT_EQ(recorder.updates[1], (QStringList{"a ↩ Show in History", "b ↩ Show in History"}));
    // No time has passed since the update at 2101, yet this one is sent: the end of a load is
    // exempt from the rule, or the last rows might never show.
    slowC->deliver();
    EXPECT_EQ(recorder.updates.size(), 3) << "the last delivery always updates";

    // What a load cancelled meanwhile delivers is dropped.
    controller.reload();
    slowA->deliver();
    controller.cancel();
    EXPECT_FALSE(controller.isLoading());
    slowB->deliver();
    slowC->deliver();
    EXPECT_EQ(recorder.updates.size(), 3);
    // The row "a" came before the cancel and stays; only what arrives afterwards is dropped.
    ASSERT_EQ(controller.items().size(), 1);
}

TEST_F(ItemControllerTest, aLoadersInterimRowsStandWhereItsFinalRowsWillUnderTheHalfSecondRule)
{
    const auto first = std::make_shared<FakeLoader>(QStringList{"a"}, false);
    const auto streaming = std::make_shared<FakeLoader>(QStringList{"s1", "s2", "s3"}, false);
    const auto last = std::make_shared<FakeLoader>(QStringList{"c"}, false);
    useLoaders({first, streaming, last});
    // Reads the controller's rows directly, since no update is sent while the clock stands still.
    // The unchecked cast holds because no empty row is in the list at these points.
    const auto titles = [&] {
        QStringList titles;
        for (const auto& item : controller.items())
            titles << std::static_pointer_cast<VLQuickActionObjectItem>(item)->title();
        return titles;
    };
    controller.reload();
    first->deliver();
    // Shown before the third loader delivers, but "s2" must still stand between "a" and "c": the
    // place follows the order of the loaders, not of arrival.
    streaming->showInterim({"s2"});
    last->deliver();
    EXPECT_EQ(titles(), (QStringList{"a", "s2", "c"}));
    EXPECT_TRUE(recorder.updates.isEmpty()) << "interim rows follow the half-second rule";
    // The new interim list replaces the loader's earlier one, otherwise "s2" would stand there
    // twice.
    streaming->showInterim({"s1", "s2"});
    EXPECT_EQ(titles(), (QStringList{"a", "s1", "s2", "c"}));
    // The last loader to finish, so one update goes out although the clock has not moved. Its
    // three final rows replace the two interim ones.
    streaming->deliver();
    ASSERT_EQ(recorder.updates.size(), 1);
    EXPECT_EQ(recorder.updates[0],
              (QStringList{"a ↩ Show in History", "s1 ↩ Show in History", "s2 ↩ Show in History",
                           "s3 ↩ Show in History", "c ↩ Show in History"}));

    // Half a second after the last update the interim rows show; a cancelled load's are dropped.
    controller.reload();
    // The clock goes from 1000, the time of the last update, to 1501, so the interim row is sent
    // at once.
    now += 501;
    streaming->showInterim({"s3"});
    ASSERT_EQ(recorder.updates.size(), 2);
    EXPECT_EQ(recorder.updates[1], QStringList{"s3 ↩ Show in History"});
    controller.cancel();
    // This call comes after the cancel, so "s1" is dropped and the row already shown stays.
    streaming->showInterim({"s1"});
    EXPECT_EQ(titles(), QStringList{"s3"});
}

TEST_F(ItemControllerTest, actionModeListsTheObjectsActionsFilteredByTheText)
{
    useLoaders({});
    auto tag = VLQuickActionObjectItem::itemWithIdentifier("tag");
    tag->setObject(VLQuickActionObjectManager::sharedManager().objectWithName(VLQuickActionObjectNameTag));
    tag->setTitle("v1.0");
    tag->setUserInfo({{"revision", "abc"}});
    // The item whose actions are listed. Both this and the mode must be set before the reload,
    // which then builds its rows from the actions registered for the tag object, in their
    // registered order.
    controller.setItem(tag);
    controller.setLoadsActions(true);
    controller.reload();
    EXPECT_EQ(recorder.updates.last(),
              (QStringList{"Show in History", "Checkout Tag", "Create new Branch", "Copy Tag Name"}));
    const auto row = std::dynamic_pointer_cast<VLQuickActionObjectItem>(controller.items().first());
    // The action's row carries the user info of the tag, so the revision is at hand when the
    // action is chosen.
    EXPECT_EQ(row->userInfo().value("revision"), "abc");
    EXPECT_EQ(row->actionDescription()->name(), VLQuickActionNameShowRevisionInHistory);
    // The lower case text finds "Copy Tag Name", so letter case does not count here either.
    controller.setSearchString("copy");
    controller.reload();
    EXPECT_EQ(recorder.updates.last(), QStringList{"Copy Tag Name"});
    controller.setSearchString("zzz");
    controller.reload();
    EXPECT_EQ(recorder.updates.last(), QStringList{"(empty)"});

    // No loader to run: the palette hears of a reload, the rows stay empty.
    controller.setLoadsActions(false);
    controller.reload();
    // Exactly one: the three reloads in action mode were reported as updates. In this case there
    // is no empty row either.
    EXPECT_EQ(recorder.reloads, 1);
    EXPECT_TRUE(controller.items().isEmpty());
    for (const auto& object : VLQuickActionObjectManager::sharedManager().objects())
        EXPECT_FALSE(controller.quickActionObjectHasSubcontent(object));
}

TEST_F(ItemControllerTest, anExpensiveLoaderThatShowedNoRowsYetReplacesTheEmptyRowWithItsOwn)
{
    // A file search whose first batches match nothing, after cheap loaders that found nothing.
    const auto cheap = std::make_shared<FakeLoader>(QStringList{}, true);
    const auto files = std::make_shared<FakeLoader>(QStringList{"deep/gadget.cpp"}, false, true);
    const auto other = std::make_shared<FakeLoader>(QStringList{"x"}, false, true);
    useLoaders({cheap, files, other});
    controller.reload();
    EXPECT_EQ(recorder.updates.last(), QStringList{"(empty)"});
    controller.reloadExpensiveLoadersOnly();
    // Interim lists without rows arrive while the empty row is on show. Then "x" appears before
    // the first file is delivered, so the controller must both remove the empty row and put the
    // file in front of "x".
    files->showInterim({});
    other->showInterim({});
    other->showInterim({"x"});
    files->deliver();
    other->deliver();
    EXPECT_EQ(recorder.updates.last(),
              (QStringList{"deep/gadget.cpp ↩ Show in History", "x ↩ Show in History"}));
}

TEST_F(ItemControllerTest, interimRowsOfTwoLoadersThatStartedAtOnePlaceKeepTheLoadersOrder)
{
    const auto first = std::make_shared<FakeLoader>(QStringList{"a1", "a2"}, false);
    const auto second = std::make_shared<FakeLoader>(QStringList{"b1", "b2"}, false);
    useLoaders({first, second});
    controller.reload();
    // The first loader reports no rows, so both loaders have index 0 as their place. When "a1"
    // comes after "b1" it must still go before it, and "b1" must move on, so that the second
    // loader's final rows replace the right one.
    first->showInterim({});
    second->showInterim({"b1"});
    first->showInterim({"a1"});
    second->deliver();
    first->deliver();
    EXPECT_EQ(recorder.updates.last(), (QStringList{"a1 ↩ Show in History", "a2 ↩ Show in History",
                                                    "b1 ↩ Show in History", "b2 ↩ Show in History"}));
}
