/*
 * Pins the names, objects and actions that the palette works with, and the small rules around
 * them. The registry is first tested with an instance of its own, then through the shared one that
 * a configuration fills. The remaining tests cover when two rows count as the same, which texts
 * pass as commit hashes, and how scores are sorted. Many checks compare whole lists or exact
 * counts, so adding an object, an action or a loader means changing them here.
 */
#include "VLQuickActionCommitObjectItemLoader.h"
#include "VLQuickActionConfiguration.h"
#include "VLQuickActionEmptyItem.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectActionDescription.h"
#include "VLQuickActionObjectItem.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionSearchRule.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using Type = VLQuickActionObjectType;

// Keeps order and repeats, so a comparison of titles also shows a wrong order or a double entry.
QStringList titlesOf(const QList<std::shared_ptr<VLQuickActionObjectActionDescription>>& descriptions)
{
    QStringList titles;
    for (const auto& description : descriptions)
        titles << description->title();
    return titles;
}

} // namespace

TEST(VLQuickActionObjectManager, keepsEachObjectOnceAndTheLastDescriptionOfAName)
{
    VLQuickActionObjectManager registry;
    // `a` and `b` agree in type, name and title, yet are two objects: the checks below compare
    // pointers.
    const auto a = VLQuickActionObject::objectWithType(Type::Branch, "A", "Branch");
    const auto b = VLQuickActionObject::objectWithType(Type::Branch, "A", "Branch");
    const auto tag = VLQuickActionObject::objectWithType(Type::Tag, "T", "Tag");
    registry.registerObject(a);
    registry.registerObject(a);
    EXPECT_EQ(registry.objects().size(), 1);
    EXPECT_EQ(registry.objectsForType(Type::Branch).size(), 1);
    // Two objects of one name: both listed, the name names the later one.
    registry.registerObject(b);
    EXPECT_EQ(registry.objects(), (QList<std::shared_ptr<VLQuickActionObject>>{a, b}));
    EXPECT_EQ(registry.objectWithName("A"), b);

    // One name for two descriptions on different objects. Each object must keep its own, while a
    // search by the name gives the one registered last.
    const auto xOfA = VLQuickActionObjectActionDescription::descriptionWithName("X", "X of A");
    const auto xOfTag = VLQuickActionObjectActionDescription::descriptionWithName("X", "X of T");
    registry.registerActionDescription(xOfA, a);
    // An unregistered object comes in with its first description.
    registry.registerActionDescription(xOfTag, tag);
    EXPECT_EQ(registry.objectWithName("T"), tag);
    EXPECT_EQ(registry.objectsForType(Type::Tag).size(), 1);
    EXPECT_EQ(titlesOf(registry.actionDescriptionsForObject(a)), QStringList{"X of A"});
    EXPECT_EQ(titlesOf(registry.actionDescriptionsForObject(tag)), QStringList{"X of T"});
    EXPECT_EQ(registry.actionDescriptionWithName("X"), xOfTag);
    // A pair registered twice is listed twice, the description itself once.
    registry.registerActionDescription(xOfA, a);
    EXPECT_EQ(registry.actionDescriptionsForObject(a).size(), 2);
    // Two in all, one for each description object, though three registrations were made and both
    // share the name "X".
    EXPECT_EQ(registry.actionDescriptions().size(), 2);

    // Actions belong to the object and not to its name: `b` is also called "A", but gets none of
    // the actions of `a`.
    EXPECT_TRUE(registry.actionDescriptionsForObject(b).isEmpty());
    EXPECT_TRUE(registry.objectsForType(Type::Theme).isEmpty());
    // An unknown name and a null name both give a null pointer, so callers have to check the
    // result.
    EXPECT_FALSE(registry.actionDescriptionWithName("unknown"));
    EXPECT_FALSE(registry.actionDescriptionWithName(QString()));
}

TEST(VLQuickActionObjectItem, rowsAreTheSameRowExactlyWhenObjectActionTitleAndSubtitleAgree)
{
    const auto branch =
        VLQuickActionObject::objectWithType(Type::Branch, "VLQuickActionObjectNameBranch", "Branch");
    const auto show = VLQuickActionObjectActionDescription::descriptionWithName("Show", "Show");
    // Generic parameters let a plain nullptr stand for a missing object or action. The identifier
    // given at creation is the same for every row, so the differences checked below can only come
    // from the parts set afterwards.
    const auto row = [&](auto object, auto action, QString title, std::optional<QString> subTitle) {
        auto item = VLQuickActionObjectItem::itemWithIdentifier("ignored");
        item->setObject(object);
        item->setActionDescription(action);
        item->setTitle(title);
        item->setSubTitle(subTitle);
        return item->identifier();
    };
    const QString main = row(branch, nullptr, "main", std::nullopt);
    EXPECT_EQ(main, row(branch, nullptr, "main", std::nullopt));
    EXPECT_NE(main, row(branch, show, "main", std::nullopt));
    // No subtitle and a null string as subtitle are two different rows, so the identifier must
    // record whether a subtitle was set at all.
    EXPECT_NE(main, row(branch, nullptr, "main", QString()));
    EXPECT_NE(main, row(nullptr, nullptr, "main", std::nullopt));
    // Parts never run into each other.
    EXPECT_NE(row(branch, nullptr, "ab", "c"), row(branch, nullptr, "a", "bc"));
    // Rows made without an identifier share one.
    EXPECT_EQ(VLQuickActionEmptyItem().identifier(), VLQuickActionEmptyItem().identifier());
    EXPECT_FALSE(VLQuickActionEmptyItem().identifier().isEmpty());
}

TEST(VLQuickActionConfiguration, declaresTheVocabularyOnceWithDefaultsAndRootLoadersInOrder)
{
    VLQuickActionConfiguration configuration;
    configuration.configure();
    // A second configuration in the same process must add nothing to the shared registry; were the
    // vocabulary registered again, the counts and action lists below would grow.
    VLQuickActionConfiguration second;
    second.configure();
    auto& registry = VLQuickActionObjectManager::sharedManager();
    ASSERT_EQ(registry.objects().size(), 17);
    EXPECT_EQ(registry.objectsForType(Type::Navigation).size(), 6);
    EXPECT_TRUE(registry.objectsForType(VLQuickActionObjectType(8)).isEmpty());

    // Looks objects up by name, as the registry gives them out. A misspelt name would give null
    // here.
    const auto object = [&](const char* name) { return registry.objectWithName(name); };
    EXPECT_EQ(titlesOf(registry.actionDescriptionsForObject(object(VLQuickActionObjectNameWorkingCopy))),
              (QStringList{"Show in Velto", "Show in File Manager", "Open in Terminal", "Create Diagnose Report"}));
    EXPECT_TRUE(titlesOf(registry.actionDescriptionsForObject(object(VLQuickActionObjectNameTreeEntry)))
                    .contains("Show in File Manager"));
    for (const char* name :
         {VLQuickActionObjectNameHistory, VLQuickActionObjectNameStashes, VLQuickActionObjectNamePullRequests,
          VLQuickActionObjectNameReflog, VLQuickActionObjectNameSettings})
        EXPECT_EQ(registry.actionDescriptionsForObject(object(name)).size(), 1) << name;
    EXPECT_EQ(titlesOf(registry.actionDescriptionsForObject(object(VLQuickActionObjectNameTag))),
              (QStringList{"Show in History", "Checkout Tag", "Create new Branch", "Copy Tag Name"}));
    EXPECT_EQ(registry.actionDescriptionsForObject(object(VLQuickActionObjectNameBranch)).size(), 10);
    EXPECT_EQ(object(VLQuickActionObjectNameTreeEntry)->displayName(), "Tree Entry");

    // The default action for each kind of object, with its title as shown after the arrow in the
    // palette's rows. The name and the title are checked separately, since either could change
    // alone.
    const struct {
        const char* object;
        const char* action;
        const char* title;
    } defaults[] = {
        {VLQuickActionObjectNameBranch, VLQuickActionNameShowRevisionInHistory, "Show in History"},
        {VLQuickActionObjectNameWorkingCopy, VLQuickActionNameShowInVelto, "Show in Velto"},
        {VLQuickActionObjectNameCommit, VLQuickActionNameShowCommitView, "Show Commit View"},
        {VLQuickActionObjectNameTreeEntry, VLQuickActionNameShowBlob, "Show File"},
        {VLQuickActionObjectNameRemote, VLQuickActionNameShowRemoteSettings, "Show Remote Settings"},
        {VLQuickActionObjectNameUserProfile, VLQuickActionNameSetAsCommitterIdentity,
         "Set as Committer Identity"},
        {VLQuickActionObjectNameTheme, VLQuickActionNameApplyTheme, "Apply Theme"},
    };
    for (const auto& row : defaults) {
        const auto description = configuration.defaultActionDescriptionForObject(object(row.object));
        // ASSERT rather than EXPECT, because the next lines dereference the description.
        ASSERT_TRUE(description) << row.object;
        EXPECT_EQ(description->name(), row.action);
        EXPECT_EQ(description->title(), row.title);
    }
    // Not every object has a default: revisions give null, and callers must handle that.
    EXPECT_FALSE(configuration.defaultActionDescriptionForObject(object(VLQuickActionObjectNameRevision)));

    QList<Type> types;
    // Null asks for the loaders at the top level. Registered objects have none of their own, as
    // the last loop checks.
    for (const auto& loader : configuration.itemLoadersForObject(nullptr))
        types << loader->objectType();
    // The themes' slot stays empty until their area fills it.
    EXPECT_EQ(types,
              (QList<Type>{Type::Navigation, Type::Branch, Type::Remote, Type::Submodule, Type::RemoteBranch,
                           Type::TreeEntry, Type::Tag, Type::Commit, Type::Stash, Type::UserProfile}));
    // The loaders that an ordinary reload on a keystroke skips. Marking another loader expensive
    // would delay its rows, so the set is pinned as well as the order.
    QList<Type> expensive;
    for (const auto& loader : configuration.rootLoaders())
        if (loader->hasExpensiveSearch())
            expensive << loader->objectType();
    EXPECT_EQ(expensive, (QList<Type>{Type::TreeEntry, Type::Commit, Type::Stash}));
    for (const auto& registered : registry.objects())
        EXPECT_TRUE(configuration.itemLoadersForObject(registered).isEmpty());
}

TEST(VLQuickActionCommitObjectItemLoader, takesFourToSixtyFourHexadecimalDigitsAsAHashAsGitDoes)
{
    // The rows stand on both sides of each limit: three digits fail and four pass, 64 pass and 65
    // fail. Words such as "added" and "facade" count as hashes because all their letters lie
    // between a and f, while a single g or a space is enough to fail.
    const struct {
        QString text;
        bool isHash;
    } cases[] = {
        {"abc", false},
        {"abcd", true},
        {"abcde", true},
        {"ABCDEF", true},
        {"added", true},
        {"facade", true},
        {QString(40, 'a'), true},
        {QString(64, 'f'), true},
        {QString(65, 'f'), false},
        {"abc de", false},
        {"abcdeg", false},
        {"(", false},
        {"", false},
    };
    for (const auto& row : cases)
        EXPECT_EQ(VLQuickActionCommitObjectItemLoader::isCommitHash(row.text), row.isHash)
            << row.text.toStdString();
}

TEST(VLQuickActionSearchRule, ranksHighestFirstKeepsTiesInOrderAndPutsNotANumberLast)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Each comparison with not-a-number is false, so a plain "greater than" would treat it as
    // equal to every score and give the sort no consistent order. Here it must go last: 3, 3, 2,
    // 1, 1, then the two without a number, each tie in its original order.
    QList<std::pair<QString, double>> records{{"a", 1},    {"n1", nan}, {"b", 3}, {"c", 1},
                                              {"n2", nan}, {"d", 3},    {"e", 2}};
    VLQuickActionSearchRule::sortByScore<std::pair<QString, double>>(
        records, [](const auto& record) { return record.second; });
    QStringList order;
    for (const auto& record : records)
        order << record.first;
    EXPECT_EQ(order, (QStringList{"b", "d", "e", "a", "c", "n1", "n2"}));
    // The letters f, t, l and g occur in this order in "feature/login", with gaps between them and
    // in the other letter case.
    EXPECT_TRUE(VLQuickActionSearchRule::textMatches("feature/login", "FTLG"));
    EXPECT_FALSE(VLQuickActionSearchRule::textMatches("feature", "zz"));
}
