/*
 * Builds message boxes from errors, shows them as sheets on a window, and adjusts the inside of
 * boxes that already exist. alertWithError() gives the box to its caller, while presentError()
 * passes it on to a sheet and reports the button clicked. The other functions reach into
 * QMessageBox through the object names of its labels and its grid layout, and leave the box as it
 * is when they do not find them.
 */
#include "KDAlert.h"

#include "Assert.h"
#include "KDSheet.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <algorithm>

std::unique_ptr<QMessageBox> KDAlert::alertWithError(const ErrorPtr& error)
{
    VL_PARAMETER_ASSERT(error, "error");
    auto alert = std::make_unique<QMessageBox>();
    alert->setIcon(QMessageBox::Warning);
    // Error texts come from Git and remote hosts; never let them be read as markup.
    alert->setTextFormat(Qt::PlainText);
    alert->setText(error->localizedDescription());
    QStringList details;
    // Empty texts are left out before joining, so a blank line appears only between two texts that
    // are both there.
    for (const QString& text : {error->localizedFailureReason(), error->localizedRecoverySuggestion()}) {
        if (!text.isEmpty())
            details << text;
    }
    alert->setInformativeText(details.join(QStringLiteral("\n\n")));
    alert->setStandardButtons(QMessageBox::Ok);
    return alert;
}

void KDAlert::presentError(const ErrorPtr& error, QWidget* window,
                           std::function<void(QMessageBox::StandardButton)> completionHandler)
{
    VL_PARAMETER_ASSERT(window, "window");
    QMessageBox* alert = alertWithError(error).release(); // the sheet's window owns it until it closes
    alert->setAttribute(Qt::WA_DeleteOnClose);
    // The sheet's result code is ignored; the button is read from the alert itself, which must
    // therefore still exist when this runs. The handler may be empty.
    KDBeginSheet(alert, window, [alert, handler = std::move(completionHandler)](int) {
        if (handler)
            handler(alert->standardButton(alert->clickedButton()));
    });
}

// Needs the informative text to be set first, as QMessageBox has no such label before. The minimum
// is the widest line, but at most 50 average characters: at 7 pixels each, a line of 500 gets 350
// and one of 120 stays at 120.
void KDAlert::giveInformativeTextAReadableWidth(QMessageBox* alert)
{
    VL_PARAMETER_ASSERT(alert, "alert");
    auto* informative =
        alert ? alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel")) : nullptr;
    if (!informative)
        return;
    const QFontMetrics metrics = informative->fontMetrics();
    int widest = 0;
    for (const QString& line : alert->informativeText().split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // A word longer than such a line (a long branch name) widens the alert itself; held to the line,
    // it was cut at the label's edge.
    const int readable = std::min(widest, metrics.averageCharWidth() * 50);
    if (informative->minimumSizeHint().width() < readable)
        informative->setMinimumWidth(readable);
}

void KDAlert::setTextAsTitle(QMessageBox* alert)
{
    VL_PARAMETER_ASSERT(alert, "alert");
    if (auto* text = alert ? alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_label")) : nullptr) {
        QFont font = text->font();
        font.setBold(true);
        text->setFont(font);
    }
}

void KDAlert::giveAtLeastWidth(QMessageBox* alert, int width)
{
    VL_PARAMETER_ASSERT(alert, "alert");
    auto* grid = alert ? qobject_cast<QGridLayout*>(alert->layout()) : nullptr;
    if (!grid)
        return;
    const QMargins margins = grid->contentsMargins();
    // An invisible row of zero height across all columns holds the grid open. The margins are
    // taken off since they add to the width: 420 with margins of 11 on both sides gives a spacer
    // of 398.
    grid->addItem(new QSpacerItem(std::max(0, width - margins.left() - margins.right()), 0,
                                  QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void KDAlert::setAccessoryView(QMessageBox* alert, QWidget* view)
{
    VL_PARAMETER_ASSERT(alert, "alert");
    VL_PARAMETER_ASSERT(view, "view");
    auto* grid = alert ? qobject_cast<QGridLayout*>(alert->layout()) : nullptr;
    auto* buttons = alert ? alert->findChild<QDialogButtonBox*>() : nullptr;
    const int buttonsIndex = grid && buttons ? grid->indexOf(buttons) : -1;
    if (buttonsIndex < 0 || !view)
        return;
    int row = 0;
    int column = 0;
    int rowSpan = 0;
    int columnSpan = 0;
    grid->getItemPosition(buttonsIndex, &row, &column, &rowSpan, &columnSpan);
    // Under the texts, right of the icon when there is one.
    int textColumn = column;
    if (auto* text = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        int textRow = 0;
        int textRowSpan = 0;
        int textColumnSpan = 0;
        grid->getItemPosition(grid->indexOf(text), &textRow, &textColumn, &textRowSpan, &textColumnSpan);
    }
    // The view takes over the row of the buttons, which move one down. With buttons in row 3, the
    // text in column 2 and three columns, the view goes to row 3, column 2 and spans one column,
    // and the buttons go to row 4.
    grid->removeWidget(buttons);
    grid->addWidget(view, row, textColumn, 1, grid->columnCount() - textColumn);
    grid->addWidget(buttons, row + 1, column, rowSpan, columnSpan);
}
