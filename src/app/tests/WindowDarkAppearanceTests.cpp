#include "KDViewController.h"
#include "TextContrast.h"
#include "UserWorkWindowFixture.h"
#include "VLApplicationStyle.h"
#include "VLWorkingCopyStagingItemDelegate.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>

namespace {

// The main window in a dark appearance, drawn by the application's own style as Velto's start
// sets it.
class DarkAppearanceWindowTest : public UserWorkWindowFixture {
protected:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        m_palette = QApplication::palette();
        m_styleName = QApplication::style()->name();
        QApplication::setStyle(new VLApplicationStyle(m_styleName));
        QPalette dark = m_palette;
        dark.setColor(QPalette::Window, QColor(30, 30, 30));
        dark.setColor(QPalette::Base, QColor(24, 24, 24));
        dark.setColor(QPalette::AlternateBase, QColor(34, 34, 34));
        dark.setColor(QPalette::Button, QColor(40, 40, 40));
        dark.setColor(QPalette::WindowText, QColor(235, 235, 235));
        dark.setColor(QPalette::Text, QColor(235, 235, 235));
        dark.setColor(QPalette::ButtonText, QColor(235, 235, 235));
        QApplication::setPalette(dark);
    }
    void TearDown() override
    {
        UserWorkWindowFixture::TearDown();
        QApplication::setPalette(m_palette);
        QApplication::setStyle(m_styleName);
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

private:
    QPalette m_palette;
    QString m_styleName;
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
