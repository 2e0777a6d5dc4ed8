#include "MainQueuePump.h"
#include "VLAutocompleteWindowController.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLMainContentViewController.h"
#include "VLMainWindowController.h"
#include "VLRepositoryViewController.h"
#include "VLSearchController.h"
#include "VLSearchControllerManager.h"
#include "VLWorkingCopyContainerViewController.h"
#include "VLWorkingCopyFileListModel.h"
#include "VLWorkingCopyFileListViewController.h"
#include "VLWorkingCopyOutlineView.h"
#include "VLWorkingCopyStatusViewController.h"
#include "VLWorkingCopyViewController.h"
#include "VLWorkingTreeViewSettingsController.h"
#include "WorkingCopyWindowFixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A main window on the working copy of a real repository; its files are searched in the window's
// search field as a person does.
class WorkingCopySearchTest : public WorkingCopyWindowFixture {
protected:
    void SetUp() override
    {
        WorkingCopyWindowFixture::SetUp();
        folders.makeRepository();
        folders.writeFile("repo/src/widgets/panel.cpp", "x\n");
        folders.writeFile("repo/pan/el/other.txt", "x\n");
        folders.writeFile("repo/unrelated.md", "x\n");
        folders.writeFile("repo/notes.txt", "x\n");
        // Staged, so that each file is an entry of its own.
        folders.git({"add", "."}, "repo");
        openWindow("repo");
        window->mainContentViewController().repositoryViewController()->showWorkingCopy();
        drainMainQueue();
        field = window->searchField();
    }

    void type(const QString& text)
    {
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
        drainMainQueue();
    }
    VLAutocompleteWindowController& popup() const
    {
        return VLSearchControllerManager::sharedManager()
            .searchControllerForWindow(window->window())
            ->autocompleteWindowController();
    }
    QStringList popupRows() const
    {
        QStringList rows;
        for (int row = 0; popup().tableView() && row < popup().tableView()->count(); ++row)
            rows.append(popup().tableView()->item(row)->text());
        return rows;
    }

    QLineEdit* field = nullptr;
};

} // namespace

TEST_F(WorkingCopySearchTest, theFieldFiltersTheFilesFlatInBothModes)
{
    EXPECT_EQ(field->placeholderText(), "Search for File");
    type(".txt");
    EXPECT_EQ(fileList()->model()->rowCount(), 2);
    type("");
    EXPECT_EQ(fileList()->model()->rowCount(), 4) << "the four staged files";

    VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(VLWorkingTreeViewMode::Tree);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return record->workingTree().showsDirectories(); }));
    drainMainQueue();
    EXPECT_TRUE(fileList()->model()->isTree());
    // A filter lists the matching paths flat, in both modes.
    type("widgets");
    EXPECT_FALSE(fileList()->model()->isTree());
    EXPECT_EQ(fileList()->model()->rowCount(), 1);
    VLWorkingTreeViewSettingsController().setWorkingTreeViewMode(VLWorkingTreeViewMode::List);
}

TEST_F(WorkingCopySearchTest, theFieldSuggestsFilesByNameFirstAndAnAcceptedOneIsSelected)
{
    type("panel");
    // The name match ranks before the match spread over the path; the typed text under File last.
    const QStringList expected{"Files", "src/widgets/panel.cpp", "pan/el/other.txt", "File contains: panel"};
    ASSERT_TRUE(pumpMainQueueUntil([&] { return popupRows() == expected; }))
        << popupRows().join(" | ").toStdString();
    // A file row shows the file's icon; the typed text's row none.
    EXPECT_FALSE(popup().tableView()->item(1)->icon().isNull());
    EXPECT_TRUE(popup().tableView()->item(3)->icon().isNull());

    QTest::keyClick(field, Qt::Key_Down);
    QTest::keyClick(field, Qt::Key_Return);
    drainMainQueue();
    EXPECT_EQ(field->text(), "src/widgets/panel.cpp");
    EXPECT_EQ(fileList()->model()->rowCount(), 1);
    ASSERT_EQ(fileList()->selectedObjects().size(), 1);
    EXPECT_EQ(fileList()->selectedObjects().first().path(), "src/widgets/panel.cpp");
}
