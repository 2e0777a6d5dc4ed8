#include "VLHistoryCommitListDraggingValidator.h"

#include <QString>
#include <gtest/gtest.h>

namespace {
// "g" a date heading, any other letter a commit.
VLHistoryCommitListDraggingValidator validatorForRows(const QString& rows)
{
    VLHistoryCommitListDraggingValidator validator;
    validator.setRows({rows.size(), [rows](qsizetype row) { return rows[row] != QLatin1Char('g'); }});
    return validator;
}
} // namespace

TEST(VLHistoryCommitListDraggingValidator, dropsBetweenRowsGoWhereTheCommitsAreNotAlready)
{
    struct Case {
        const char* rows;
        QList<qsizetype> dragged;
        qsizetype above;
        bool allowed;
    };
    const QList<Case> cases{
        {"abcd", {1}, 1, false},     // just above itself
        {"abcd", {1}, 2, false},     // just below itself
        {"abcd", {1}, 0, true},      // one gap up
        {"abcd", {1}, 3, true},      // one gap down
        {"abcd", {2, 5}, 3, false},  // a row past the end
        {"abcdef", {2, 5}, 3, true}, // apart: always somewhere new
        {"abcd", {2}, 0, true},      // above the first commit
        {"gabc", {2}, 0, false},     // above the first heading
        {"gABgC", {1}, 3, true},     // A above the second heading
        {"gABgC", {2}, 3, false},    // B ends right above it already
        {"gABgC", {4}, 3, false},    // C sits right below it already
        {"gABgC", {1}, 5, true},     // A below the last row
        {"gABgC", {4}, 5, false},    // C is the last row already
        {"gAgB", {1}, 3, false},     // A ends right above the heading before B
        {"abcg", {0}, 4, false},     // below a last row that is a heading
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(QStringLiteral("%1 above %2").arg(QString::fromLatin1(test.rows)).arg(test.above).toStdString());
        EXPECT_EQ(validatorForRows(test.rows).validateDragItemsAboveItem(test.dragged, test.above), test.allowed);
    }
    EXPECT_FALSE(VLHistoryCommitListDraggingValidator().validateDragItemsAboveItem({0}, 0));
}

TEST(VLHistoryCommitListDraggingValidator, dropsOntoACommitAndTheirTargets)
{
    const VLHistoryCommitListDraggingValidator validator = validatorForRows("gABgC");
    EXPECT_TRUE(validator.validateDragItemsOnItem({1}, 2));
    EXPECT_FALSE(validator.validateDragItemsOnItem({1}, 1)); // onto itself
    EXPECT_FALSE(validator.validateDragItemsOnItem({1}, 3)); // onto a heading
    EXPECT_FALSE(validator.validateDragItemsOnItem({1, 9}, 2));

    const auto inside = validator.targetCommitForDropAboveRow(3);
    ASSERT_TRUE(inside);
    EXPECT_EQ(inside->commitRow, 4);
    EXPECT_FALSE(inside->needsDropBelow);
    const auto below = validator.targetCommitForDropAboveRow(5);
    ASSERT_TRUE(below);
    EXPECT_EQ(below->commitRow, 4);
    EXPECT_TRUE(below->needsDropBelow);
    EXPECT_FALSE(validatorForRows("gg").targetCommitForDropAboveRow(0));
}
