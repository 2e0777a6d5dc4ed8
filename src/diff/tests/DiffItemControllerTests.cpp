#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLDiffItemController.h"
#include "VLDiffItemControllerDelegate.h"
#include "VLGitRepository.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

QByteArray numberedLines(int count)
{
    QByteArray text;
    for (int i = 1; i <= count; ++i)
        text += "line " + QByteArray::number(i) + '\n';
    return text;
}

class VLDiffItemControllerTest : public ModelFixture, public VLDiffItemControllerDelegate {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        record = makeRepositoryRecord(RepositoryState::DetachedHead);
        folders.git({"checkout", "-q", "main"}, "repo");
        folders.writeFile("repo/three.txt", numberedLines(60));
        folders.commitAll("repo", "three");
        folders.writeFile("repo/three.txt", edited({{5, "five"}, {30, "thirty"}, {55, "fifty-five"}}));
        controller = std::make_shared<VLDiffItemController>(record);
        controller->setDelegate(this);
        controller->setWorkingTreeEntry(VLGitWorkingTreeEntry(nullptr, "three.txt"));
        controller->setDiffMode(VLDiffMode::WorkingTreeToIndex);
    }
    static QByteArray edited(const QList<QPair<int, QByteArray>>& changes)
    {
        QByteArray text = numberedLines(60);
        for (const auto& [line, replacement] : changes)
            text.replace("line " + QByteArray::number(line) + '\n', replacement + '\n');
        return text;
    }
    void reloadAndWait()
    {
        controller->reload();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller->isLoading(); }));
    }
    void diffItemControllerDidReloadItems(VLDiffItemController*) override { events.append("reload"); }
    void diffItemControllerDidDeleteItemsAtIndexes(VLDiffItemController*,
                                                   const QList<qsizetype>& indexes) override
    {
        deleted = indexes;
    }
    void diffItemControllerDidInsertItemsAtIndexes(VLDiffItemController*,
                                                   const QList<qsizetype>& indexes) override
    {
        inserted = indexes;
    }
    void diffItemControllerDidChangeItems(VLDiffItemController*) override { events.append("change"); }
    void diffItemControllerDidFailReloading(VLDiffItemController*, const ErrorPtr&) override
    {
        events.append("fail");
    }

    std::shared_ptr<VLGitRepository> record;
    std::shared_ptr<VLDiffItemController> controller;
    QStringList events;
    QList<qsizetype> deleted;
    QList<qsizetype> inserted;
};

} // namespace

TEST_F(VLDiffItemControllerTest, anEditInsideOneChunkChangesOnlyItsTwoRowsAndKeepsTheOthersWithTheirSelection)
{
    reloadAndWait();
    ASSERT_EQ(controller->items().size(), 7);
    EXPECT_EQ(events, QStringList{"reload"});
    const QList<std::shared_ptr<VLDiffItem>> before = controller->items();
    before[2]->setSelectedLineIndexes({3});
    const QString firstIdentifier = before[2]->identifier();

    folders.writeFile("repo/three.txt", edited({{5, "five"}, {30, "THIRTY"}, {55, "fifty-five"}}));
    reloadAndWait();
    EXPECT_EQ(events, (QStringList{"reload", "change"}));
    EXPECT_EQ(deleted, (QList<qsizetype>{3, 4}));
    EXPECT_EQ(inserted, (QList<qsizetype>{3, 4}));
    const QList<std::shared_ptr<VLDiffItem>>& after = controller->items();
    ASSERT_EQ(after.size(), 7);
    for (const int row : {0, 1, 2, 5, 6})
        EXPECT_EQ(after[row], before[row]) << row;
    EXPECT_EQ(after[2]->identifier(), firstIdentifier);
    EXPECT_EQ(after[2]->selectedLineIndexes(), (QSet<qsizetype>{3}));
    EXPECT_NE(after[4], before[4]);

    // A new mode replaces every row.
    controller->setDiffMode(VLDiffMode::IndexToBase);
    reloadAndWait();
    EXPECT_EQ(events.last(), "reload");
    ASSERT_EQ(controller->items().size(), 1);
    EXPECT_TRUE(controller->items().first()->isEmptyDiffType());
}

TEST_F(VLDiffItemControllerTest, onlyTheLatestOfTwoQuickLoadsIsTakenAndFailuresAreReported)
{
    controller->reload();
    folders.writeFile("repo/three.txt", edited({{5, "five"}}));
    controller->reload();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller->isLoading(); }));
    drainMainQueue();
    EXPECT_EQ(events, QStringList{"reload"});
    EXPECT_EQ(controller->items().size(), 3);

    // A failed load keeps the rows but says so.
    QFile::rename(folders.path("repo/.git"), folders.path("repo/.git-moved"));
    reloadAndWait();
    EXPECT_EQ(events.last(), "fail");
    EXPECT_TRUE(controller->error());
    EXPECT_EQ(controller->items().size(), 3);

    controller->setWorkingTreeEntry(std::nullopt);
    controller->reload();
    EXPECT_TRUE(controller->items().isEmpty());
    EXPECT_EQ(events.last(), "reload");
}
