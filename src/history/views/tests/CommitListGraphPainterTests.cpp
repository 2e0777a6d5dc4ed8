/*
 * Builds a small repository from a fast-import stream, loads its history through the item
 * controller and checks the bubble colour the painter picks for its commits. The graph lines are
 * keyed by commit subject, so the checks can name rows, and the subjects have to stay unique for
 * that.
 */
#include "FastImportHistory.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "VLCommitHistoryViewStyles.h"
#include "VLGitRepository.h"
#include "VLHistoryCommitItem.h"
#include "VLHistoryCommitListGraphPainter.h"
#include "VLHistoryItemController.h"

#include <QMap>

using CommitListGraphPainterTest = ModelFixture;

// A release tag's commit whose parent is on the main line opens no lane of its own: its edge
// joins main's lane, and its bubble must be main's colour, not the border colour.
TEST_F(CommitListGraphPainterTest, aCommitBubbleTakesTheColourOfTheLaneItSitsOn)
{
    folders.makeRepositoryFromFastImport(makeFastImportCommit("refs/heads/lone", 1, 500, "Lone") +
                                         makeFastImportCommit("refs/heads/main", 2, 1000, "Root") +
                                         makeFastImportCommit("refs/heads/main", 3, 2000, "Base", 2) +
                                         makeFastImportCommit("refs/tags/v1.0", 4, 3000, "Release", 3) +
                                         makeFastImportCommit("refs/heads/main", 5, 4000, "Newest", 3));
    VLHistoryItemController controller(makeRecord("repo"));
    controller.reloadItems();
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !controller.isLoading(); }, 30000));

    VLCommitHistoryViewStyles styles;
    styles.loadViewStyles();
    QMap<QString, ZODivCommitGraphLines> rows;
    for (const VLHistoryCommitItem& item : controller.items()) {
        ASSERT_TRUE(item.graphLines());
        rows.insert(item.commit().subject(), *item.graphLines());
    }
    ASSERT_EQ(rows.keys(), (QStringList{"Base", "Lone", "Newest", "Release", "Root"}));
    // "Newest" is main's tip, so its first line carries main's lane. The modulo repeats the
    // palette: a lineID equal to the palette's size takes the first colour again.
    const QColor mainLane = styles.lineColors[rows["Newest"].commitLines.first().lineID % styles.lineColors.size()];
    const QList<std::pair<QString, QColor>> expected{
        {"Newest", mainLane}, {"Release", mainLane}, {"Base", mainLane}, {"Root", mainLane},
        {"Lone", styles.commitBubbleBorderColor}};
    for (const auto& [subject, color] : expected) {
        SCOPED_TRACE(subject.toStdString());
        EXPECT_EQ(VLHistoryCommitListGraphPainter::bubbleColorForLines(rows[subject], styles), color);
    }
    // Release sits in another column than Newest, so the equal colours above come from the lane it
    // joins, not from a shared position.
    EXPECT_NE(rows["Release"].commitIndex, rows["Newest"].commitIndex);
    // Were the two colours equal, the loop could not tell a lane's bubble from Lone's.
    EXPECT_NE(mainLane, styles.commitBubbleBorderColor);
}
