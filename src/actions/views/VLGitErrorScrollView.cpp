/*
 * Frames the text view and sets the size the output asks for in a dialogue: a fixed preferred
 * height, and a minimum width measured from the font.
 */
#include "VLGitErrorScrollView.h"

#include "VLDialogueViewStyles.h"
#include "VLViewStyles.h"

#include <QScrollBar>

VLGitErrorScrollView::VLGitErrorScrollView(QWidget* parent)
    : QScrollArea(parent)
    , m_borderColor(VLViewStyles::dialogue().gitErrorTextBorderColor)
{
    // Gives the text view the viewport's width, so its lines wrap and no horizontal bar is needed.
    setWidgetResizable(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setStyleSheet(QStringLiteral("VLGitErrorScrollView { border: 1px solid %1; }").arg(m_borderColor.name()));
}

QSize VLGitErrorScrollView::sizeHint() const
{
    // Room for a few lines of output; longer output scrolls.
    return {QScrollArea::sizeHint().width(), 140};
}

QSize VLGitErrorScrollView::minimumSizeHint() const
{
    constexpr int Columns = 64;
    const QFontMetrics metrics(widget() ? widget()->font() : font());
    // With an “m” 10 pixels wide, a 1-pixel frame and a 14-pixel bar: 640 + 2 + 14 = 656.
    const int width = metrics.horizontalAdvance(QString(Columns, u'm')) + 2 * frameWidth() +
                      verticalScrollBar()->sizeHint().width();
    return {width, QScrollArea::minimumSizeHint().height()};
}
