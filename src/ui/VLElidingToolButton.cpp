#include "VLElidingToolButton.h"

#include <QStyleOptionToolButton>
#include <QStylePainter>

VLElidingToolButton::VLElidingToolButton(QWidget* parent)
    : QToolButton(parent)
{
}

QString VLElidingToolButton::elidedText() const
{
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // At its size hint the whole text fits as the style lays it out; narrower, the text gives up
    // what the button lacks.
    const int lacking = sizeHint().width() - width();
    if (lacking <= 0)
        return option.text;
    return fontMetrics().elidedText(option.text, Qt::ElideMiddle,
                                    std::max(0, fontMetrics().horizontalAdvance(option.text) - lacking));
}

void VLElidingToolButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.text = elidedText();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
