#include "MainQueuePump.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLRepositoryViewController.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "WorkingCopyWindowFixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The working copy of a clean repository in a main window.
class FileListEmptyTest : public WorkingCopyWindowFixture {
protected:
    void SetUp() override
    {
        WorkingCopyWindowFixture::SetUp();
        folders.makeRepository();
        openWindow("repo");
        window->mainContentViewController().repositoryViewController()->showWorkingCopy();
        drainMainQueue();
    }

    VLWorkingCopyOutlineView* outline() const { return fileList()->outlineView(); }
    QLabel* emptyListLabel() const { return outline()->findChild<QLabel*>(QStringLiteral("emptyListLabel")); }
    // What the list shows in its first row.
    QString firstRow() const
    {
        if (outline()->model()->rowCount() > 0)
            return outline()->model()->index(0, VLWorkingCopyFileListModel::FileNameColumn).data().toString();
        return emptyListLabel()->isVisible() ? emptyListLabel()->text() : QString();
    }
    void search(const QString& text)
    {
        QLineEdit* field = window->searchField();
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        drainMainQueue();
    }
};

} // namespace

// A clean working tree says so in one row, centred in the placeholder colour, that is no file: a
// click or Select All selects nothing. A change made in a terminal takes its place; a search that
// finds nothing leaves the list blank.
TEST_F(FileListEmptyTest, aCleanWorkingTreeSaysSoInARowThatIsNoFile)
{
    ASSERT_TRUE(pumpMainQueueUntil([&] { return firstRow() == "No Changes"; })) << firstRow().toStdString();
    EXPECT_EQ(emptyListLabel()->alignment(), Qt::AlignCenter);
    EXPECT_EQ(emptyListLabel()->foregroundRole(), QPalette::PlaceholderText);
    EXPECT_EQ(emptyListLabel()->geometry().top(), 0);
    outline()->setFocus();
    QTest::mouseClick(outline()->viewport(), Qt::LeftButton, {}, emptyListLabel()->geometry().center());
    QTest::keyClick(outline(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_TRUE(fileList()->selectedObjects().isEmpty());

    folders.writeFile("repo/new.txt", "new\n");
    ASSERT_TRUE(pumpMainQueueUntil([&] { return firstRow() == "new.txt"; })) << firstRow().toStdString();
    EXPECT_FALSE(emptyListLabel()->isVisible());

    search(QStringLiteral("nothing-matches"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return outline()->model()->rowCount() == 0; }));
    EXPECT_EQ(firstRow(), "");
    search(QString());
    ASSERT_TRUE(pumpMainQueueUntil([&] { return firstRow() == "new.txt"; })) << firstRow().toStdString();

    folders.git({"add", "new.txt"}, "repo");
    folders.git({"commit", "-q", "-m", "new"}, "repo");
    EXPECT_TRUE(pumpMainQueueUntil([&] { return firstRow() == "No Changes"; })) << firstRow().toStdString();
}
