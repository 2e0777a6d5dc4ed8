/*
 * Replaces the push button's painting and measuring with those of a non-editable combo box, while
 * clicks and the menu remain QPushButton's. Painting and size hint share one style option, so the
 * measured size matches what is drawn.
 */
#include "VLPopUpButton.h"

#include <QMenu>
#include <QStyleOptionComboBox>
#include <QStylePainter>

VLPopUpButton::VLPopUpButton(QWidget* parent)
    : QPushButton(parent)
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setAttribute(Qt::WA_Hover);
}

void VLPopUpButton::initStyleOption(QStyleOptionComboBox* option) const
{
    // Comes first, as it overwrites the state that the last step adds to.
    option->initFrom(this);
    option->editable = false;
    option->frame = true;
    option->subControls = QStyle::SC_All;
    option->currentText = text();
    option->currentIcon = icon();
    option->iconSize = iconSize();
    // The button looks pressed for as long as its menu is open, not just while the mouse is down.
    if (isDown() || (menu() && menu()->isVisible()))
        option->state |= QStyle::State_On;
}

QSize VLPopUpButton::sizeHint() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QFontMetrics metrics = fontMetrics();
    // A font 17 pixels high gives 19; a 16 pixel icon adds 20 to the width and, needing only 18,
    // leaves the height.
    QSize contents(metrics.horizontalAdvance(text()), qMax(metrics.height(), 14) + 2);
    if (!icon().isNull()) {
        contents.rwidth() += iconSize().width() + 4;
        contents.setHeight(qMax(contents.height(), iconSize().height() + 2));
    }
    return style()->sizeFromContents(QStyle::CT_ComboBox, &option, contents, this);
}

QSize VLPopUpButton::minimumSizeHint() const
{
    return sizeHint();
}

void VLPopUpButton::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
