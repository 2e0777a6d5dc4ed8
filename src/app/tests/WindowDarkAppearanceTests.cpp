#include "Appearances.h"
#include "ApplicationStyleWindowFixture.h"
#include "KDViewController.h"
#include "TextContrast.h"
#include "VLSidebarHeaderCellView.h"
#include "VLWorkingCopyStagingItemDelegate.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLineEdit>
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

// A desktop's dark palette that sets the grounds and texts and leaves the placeholder colour to the
// style, as Qt's reading of a desktop's colour scheme does, gets the style's light one: near black.
// The sidebar's section titles and an empty field's placeholder read on the dark grounds.
TEST_F(DarkAppearanceWindowTest, aDesktopPaletteWithoutAPlaceholderColourKeepsPlaceholderTextReadable)
{
    QPalette desktop = QApplication::style()->standardPalette();
    const QPalette dark = Appearances::dark(desktop);
    for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base, QPalette::AlternateBase, QPalette::Button,
                                           QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        desktop.setColor(role, dark.color(role));
    // What the application does with a desktop's palette before it becomes the application's.
    QApplication::style()->polish(desktop);
    QApplication::setPalette(desktop);
    openUserWork();
    window->mainContentViewController().repositoryViewController()->showWorkingCopy();
    QAbstractItemView* sidebar = nullptr;
    QRect title;
    QLineEdit* subject = nullptr;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (auto* view : window->window()->findChildren<QAbstractItemView*>())
            for (int row = 0; view->isVisible() && view->model() && row < view->model()->rowCount(); ++row) {
                const QModelIndex index = view->model()->index(row, 0);
                if (VLSidebarHeaderCellView::camelizedString(index.data().toString()) == QStringLiteral("Workspace")) {
                    sidebar = view;
                    title = view->visualRect(index);
                }
            }
        for (auto* field : window->window()->findChildren<QLineEdit*>())
            if (field->placeholderText() == QStringLiteral("Commit subject") && field->isVisible())
                subject = field;
        return sidebar && subject;
    }));
    subject->clear();
    window->window()->setFocus();
    drainMainQueue();
    EXPECT_GE(TextContrast::ofArea(sidebar->viewport(), title), 3.0) << "the sidebar's \"Workspace\"";
    // Inside the field's frame, which the style draws in its own shades.
    EXPECT_GE(TextContrast::ofArea(subject, subject->rect().adjusted(4, 4, -4, -4)), 3.0)
        << "the subject field's placeholder";
}

// A sidebar group's header that the keyboard rests on is ringed as the rows under it are, once the
// keyboard moved there; a click leaves no ring. In the dark, a keyboard user lost the place there.
TEST_F(DarkAppearanceWindowTest, aSidebarGroupHeaderTheKeyboardRestsOnIsRinged)
{
    openUserWork();
    QAbstractItemView* sidebar = nullptr;
    QModelIndex branches;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (auto* view : window->window()->findChildren<QAbstractItemView*>())
            for (int row = 0; view->isVisible() && view->model() && row < view->model()->rowCount(); ++row) {
                const QModelIndex index = view->model()->index(row, 0);
                if (VLSidebarHeaderCellView::camelizedString(index.data().toString()) ==
                    QStringLiteral("Branches")) {
                    sidebar = view;
                    branches = index;
                }
            }
        return sidebar != nullptr;
    }));
    const auto ringPixels = [&] {
        drainMainQueue();
        const QImage image = sidebar->viewport()->grab().toImage();
        const int dpr = int(image.devicePixelRatio());
        const QRect row = sidebar->visualRect(branches);
        const QColor highlight = sidebar->palette().color(QPalette::Highlight);
        int count = 0;
        for (int y = row.top() * dpr; y < (row.bottom() + 1) * dpr; ++y)
            for (int x = row.left() * dpr; x < (row.right() + 1) * dpr; ++x)
                count += image.pixelColor(x, y) == highlight ? 1 : 0;
        return std::pair(count, (row.width() + row.height()) * dpr);
    };
    sidebar->setFocus(Qt::MouseFocusReason);
    sidebar->setCurrentIndex(branches);
    sidebar->window()->setAttribute(Qt::WA_KeyboardFocusChange, false);
    EXPECT_EQ(ringPixels().first, 0) << "ringed without the keyboard";
    sidebar->window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
    const auto [ringed, around] = ringPixels();
    EXPECT_GE(ringed, around);
}

// A chosen sidebar row the keyboard rests on is ringed in the chosen text's colour across the row:
// drawn again over its ground, a row without a badge (History, a branch) took the ring back into the
// highlight, and a keyboard user could not see that the sidebar had the keys.
TEST_F(DarkAppearanceWindowTest, aChosenSidebarRowTheKeyboardRestsOnIsRingedAcrossTheRow)
{
    openUserWork();
    QAbstractItemView* sidebar = nullptr;
    QModelIndex history;
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        for (auto* view : window->window()->findChildren<QAbstractItemView*>())
            for (int row = 0; view->isVisible() && view->model() && row < view->model()->rowCount(); ++row)
                for (int child = 0; child < view->model()->rowCount(view->model()->index(row, 0)); ++child) {
                    const QModelIndex index = view->model()->index(child, 0, view->model()->index(row, 0));
                    if (index.data().toString() == QStringLiteral("History")) {
                        sidebar = view;
                        history = index;
                    }
                }
        return sidebar != nullptr;
    }));
    sidebar->setFocus(Qt::TabFocusReason);
    sidebar->setCurrentIndex(history);
    sidebar->window()->setAttribute(Qt::WA_KeyboardFocusChange, true);
    drainMainQueue();
    ASSERT_TRUE(sidebar->selectionModel()->isSelected(history));
    const QImage image = sidebar->viewport()->grab().toImage();
    const int dpr = int(image.devicePixelRatio());
    const QRect row = sidebar->visualRect(history);
    const QColor ring = sidebar->palette().color(QPalette::HighlightedText);
    int ringed = 0;
    // Inside the row's edge, which stays in the highlight.
    const int y = (row.top() + 2) * dpr;
    for (int x = (row.left() + 2) * dpr; x < (row.right() - 1) * dpr; ++x)
        ringed += image.pixelColor(x, y) == ring ? 1 : 0;
    EXPECT_GE(ringed, row.width() * dpr * 3 / 4) << "of " << row.width() * dpr << " along the top";
}
