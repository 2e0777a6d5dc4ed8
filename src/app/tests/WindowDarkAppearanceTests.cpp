#include "Appearances.h"
#include "ApplicationStyleWindowFixture.h"
#include "KDViewController.h"
#include "TextContrast.h"
#include "VLWorkingCopyStagingItemDelegate.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace {

// The main window in a dark appearance, drawn by the application's own style as Velto's start
// sets it.
class DarkAppearanceWindowTest : public ApplicationStyleWindowFixture {
protected:
    void SetUp() override
    {
        ApplicationStyleWindowFixture::SetUp();
        QApplication::setPalette(Appearances::dark(startingPalette()));
    }

    VLWorkingCopyFileListViewController* fileList() const
    {
        VLWorkingCopyFileListViewController* found = nullptr;
        EXPECT_TRUE(pumpMainQueueUntil([&] {
            for (QWidget* widget : window->window()->findChildren<QWidget*>())
                if (auto* list = qobject_cast<VLWorkingCopyFileListViewController*>(
                        KDViewController::viewControllerForView(widget));
                    list && list->model() && list->model()->rowCount() > 0 && list->outlineView()->isVisible())
                    found = list;
            return found != nullptr;
        }));
        return found;
    }
};

} // namespace

// The staging check box of a file not staged stands out from its row as the file's name does: the
// platform style's outline, a shade darker than the window, vanished on the dark rows.
TEST_F(DarkAppearanceWindowTest, theStagingCheckBoxOfAnUnstagedFileStandsOutOnDarkRows)
{
    openUserWork();
    window->mainContentViewController().repositoryViewController()->showWorkingCopy();
    VLWorkingCopyFileListViewController* list = fileList();
    ASSERT_TRUE(list);
    QModelIndex row;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        row = list->model()->indexForIdentifier(QStringLiteral("file:b.txt"));
        return row.isValid();
    }));
    ASSERT_EQ(row.siblingAtColumn(VLWorkingCopyFileListModel::StatusColumn).data(Qt::CheckStateRole).toInt(),
              int(Qt::Unchecked));
    VLWorkingCopyOutlineView* outline = list->outlineView();
    outline->clearSelection();
    outline->setCurrentIndex({});
    outline->clearFocus();
    drainMainQueue();
    // The box stands at the cell's left, the status icons at its right.
    const QRect cell = outline->visualRect(row.siblingAtColumn(VLWorkingCopyFileListModel::StatusColumn));
    ASSERT_GT(cell.width(), VLWorkingCopyStagingItemDelegate::StatusWidth + 12);
    const QRect box = cell.adjusted(0, 0, -VLWorkingCopyStagingItemDelegate::StatusWidth - 4, 0);
    EXPECT_GE(TextContrast::ofArea(outline->viewport(), box), 3.0);
    EXPECT_GE(TextContrast::ofArea(outline->viewport(),
                                   outline->visualRect(row.siblingAtColumn(VLWorkingCopyFileListModel::FileNameColumn))),
              3.0)
        << "the name beside it";
}
