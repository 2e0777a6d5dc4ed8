#include "VLElidingCheckBox.h"

#include <QHelpEvent>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QToolTip>

VLElidingCheckBox::VLElidingCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent)
{
    // A checkbox grows only; this one may shrink to its minimum size hint.
    QSizePolicy policy = sizePolicy();
    policy.setHorizontalPolicy(QSizePolicy::Preferred);
    setSizePolicy(policy);
}

int VLElidingCheckBox::textWidth() const
{
    return fontMetrics().size(Qt::TextShowMnemonic, text()).width();
}

QString VLElidingCheckBox::elidedText() const
{
    // At its size hint the whole text fits as the style lays it out; narrower, the text gives up
    // what the checkbox lacks.
    const int lacking = sizeHint().width() - width();
    if (lacking <= 0)
        return text();
    return fontMetrics().elidedText(text(), Qt::ElideRight, std::max(0, textWidth() - lacking),
                                    Qt::TextShowMnemonic);
}

QSize VLElidingCheckBox::minimumSizeHint() const
{
    const QSize whole = sizeHint();
    if (text().isEmpty())
        return whole;
    return {whole.width() - textWidth() + fontMetrics().horizontalAdvance(QChar(0x2026)), whole.height()};
}

bool VLElidingCheckBox::event(QEvent* event)
{
    // A tool tip of the checkbox's own wins; otherwise a cut text shows whole where the pointer rests.
    if (event->type() == QEvent::ToolTip && toolTip().isEmpty() && elidedText() != text()) {
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
        return true;
    }
    return QCheckBox::event(event);
}

void VLElidingCheckBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text = elidedText();
    painter.drawControl(QStyle::CE_CheckBox, option);
}
