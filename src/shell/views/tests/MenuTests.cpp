#include "ModelStoreFixture.h"
#include "VLGitBranch.h"
#include "VLGitTag.h"
#include "VLMenuGenerator.h"
#include "VLMenuItem.h"

#include <gtest/gtest.h>

namespace {

// Builds one item per branch at once, as most generators do.
class BranchMenuGenerator : public VLMenuGenerator {
public:
    QList<std::shared_ptr<VLGitBranch>> branches;
    QList<QAction*> triggered;

protected:
    void makeMenuItems() override
    {
        for (const auto& branch : branches) {
            QAction* item = addMenuItemWithTitle(branch->refName(),
                                                 [this](QAction* sender) { triggered.append(sender); });
            VLMenuItem::setRecord(item, branch);
        }
        if (!branches.isEmpty())
            appendMenuItemWithSeparator(VLMenuItem::nullItemWithTitle(QStringLiteral("Footer"), this));
    }
};

QStringList titles(const QList<QAction*>& items)
{
    QStringList result;
    for (const QAction* item : items)
        result.append(item->isSeparator() ? QStringLiteral("---") : item->text());
    return result;
}

class MenuTest : public ModelStoreFixture {
protected:
    std::shared_ptr<VLGitBranch> branch(const QString& name, const QString& hash)
    {
        auto result = VLGitBranch::branchWithFullRefName(QStringLiteral("refs/heads/") + name, context());
        result->setCommitHash(hash);
        return result;
    }
};

} // namespace

TEST_F(MenuTest, aGeneratorBuildsItsItemsWhenUpdatedAndFillsItsMenu)
{
    BranchMenuGenerator generator;
    EXPECT_TRUE(generator.menuItems().isEmpty());
    EXPECT_TRUE(generator.menu()->actions().isEmpty());

    generator.branches = {branch(QStringLiteral("main"), QStringLiteral("aaaa")),
                          branch(QStringLiteral("topic"), QStringLiteral("bbbb"))};
    bool handlerCalled = false;
    generator.reloadWithCompletionHandler([&](const ErrorPtr&) { handlerCalled = true; });
    EXPECT_EQ(titles(generator.menuItems()), (QStringList{QStringLiteral("main"), QStringLiteral("topic"),
                                                          QStringLiteral("---"), QStringLiteral("Footer")}));
    EXPECT_EQ(generator.menu()->actions(), generator.menuItems());
    EXPECT_FALSE(handlerCalled);
    EXPECT_FALSE(generator.menuItems().last()->isEnabled());

    QAction* topic = generator.menuItems().at(1);
    topic->trigger();
    ASSERT_EQ(generator.triggered.size(), 1);
    EXPECT_EQ(VLMenuItem::branchValue(generator.triggered.first())->refName(), QStringLiteral("topic"));

    generator.branches.clear();
    generator.update();
    EXPECT_TRUE(generator.menuItems().isEmpty());
    EXPECT_TRUE(generator.menu()->actions().isEmpty());
}

// A name's '&' is shown as it is, not taken as the mark of a shortcut letter.
TEST_F(MenuTest, itemTitlesShowAnAmpersandAsText)
{
    BranchMenuGenerator generator;
    generator.branches = {branch(QStringLiteral("fix&feature"), QStringLiteral("aaaa"))};
    generator.update();
    ASSERT_EQ(generator.menuItems().size(), 3);
    EXPECT_EQ(generator.menuItems().first()->text(), QStringLiteral("fix&&feature"));
}

TEST_F(MenuTest, typedAccessorsAnswerOnlyForTheirClass)
{
    const auto main = branch(QStringLiteral("main"), QStringLiteral("aaaa"));
    auto tag = VLGitTag::tagWithFullRefName(QStringLiteral("refs/tags/v1"), context());
    tag->setCommitHash(QStringLiteral("cccc"));
    QAction item;

    VLMenuItem::setRecord(&item, main);
    EXPECT_EQ(VLMenuItem::branchValue(&item), main);
    EXPECT_EQ(VLMenuItem::refValue(&item), main);
    EXPECT_EQ(VLMenuItem::tagValue(&item), nullptr);
    EXPECT_FALSE(VLMenuItem::branchesValue(&item));
    EXPECT_EQ(VLMenuItem::revisionValue(&item), QStringLiteral("main"));

    VLMenuItem::setRecords(&item, {main, tag});
    EXPECT_FALSE(VLMenuItem::branchesValue(&item));
    ASSERT_TRUE(VLMenuItem::refsValue(&item));
    EXPECT_EQ(VLMenuItem::refsValue(&item)->size(), 2);
    EXPECT_EQ(VLMenuItem::revisionsValue(&item),
              (QStringList{QStringLiteral("aaaa"), QStringLiteral("cccc")}));
    tag->setCommitHash(QString());
    EXPECT_FALSE(VLMenuItem::revisionsValue(&item));

    item.setData(QStringLiteral("HEAD~2"));
    EXPECT_EQ(VLMenuItem::revisionValue(&item), QStringLiteral("HEAD~2"));
    EXPECT_EQ(VLMenuItem::filePathValue(&item), QStringLiteral("HEAD~2"));
    EXPECT_EQ(VLMenuItem::branchValue(&item), nullptr);
    EXPECT_FALSE(VLMenuItem::fileURL(&item));
    item.setData(7);
    EXPECT_EQ(VLMenuItem::contextLineValue(&item), 7);
    EXPECT_FALSE(VLMenuItem::revisionValue(&item));
}
