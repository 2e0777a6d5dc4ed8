#include "VLMergeView.h"
#include "VLMergeViewActionBar.h"
#include "VLMergeViewSourceItemView.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

VLMergeViewSourceItem side(const QString& title, const QString& text)
{
    VLMergeViewSourceItem item;
    item.title = title;
    item.file = QStringLiteral("a.txt");
    item.fileStatus = VLGitFileStatus::Modified;
    item.preview = text;
    return item;
}

} // namespace

// A reload that retitles a version (its branch now known, or renamed) shows the new title in the
// same box: the keyboard stays in the version's text and the version chosen stays chosen.
TEST(VLMergeView, aVersionRetitledByAReloadKeepsItsBoxTheKeyboardAndTheChoice)
{
    VLMergeView view;
    view.resize(900, 600);
    view.setSourceItems({side("MY VERSION from: main", "main a\n"), side("THEIR VERSION", "feature a\n")});
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
    const QPointer<QPlainTextEdit> theirText =
        view.sourceItemViews().at(1)->findChild<QPlainTextEdit*>(QStringLiteral("itemPreview"));
    ASSERT_TRUE(theirText);
    theirText->setFocus(Qt::TabFocusReason);
    QTest::keyClick(theirText, Qt::Key_Space);
    ASSERT_EQ(view.actionBar()->resolveButton()->text(), "Resolve Using Their Version");

    view.setSourceItems(
        {side("MY VERSION from: main", "main a\n"), side("THEIR VERSION from: feature", "feature a\n")}, {1});
    ASSERT_TRUE(theirText) << "the box was made anew";
    EXPECT_EQ(view.sourceItemViews().at(1)->findChild<QLabel*>(QStringLiteral("itemTitle"))->text(),
              "THEIR VERSION from: feature");
    EXPECT_TRUE(theirText->hasFocus());
    EXPECT_EQ(view.actionBar()->resolveButton()->text(), "Resolve Using Their Version");
}
