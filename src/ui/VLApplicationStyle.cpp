#include "VLApplicationStyle.h"

#include "VLColorAdditions.h"
#include "VLLazyStandardIconEngine.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QPainter>
#include <QPen>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QStyleOption>
#include <QTextEdit>

namespace {

// Below the raster engine's 96 spans per fill.
constexpr int StripWidth = 64;

// A text field of several lines, which takes typing as a one-line field does.
bool isEditableTextArea(const QWidget* widget)
{
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(widget))
        return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(widget))
        return !rich->isReadOnly();
    return false;
}

// The ring of a borderless button that has the keyboard, in the highlight colour all round.
void drawKeyboardRing(const QStyleOption& option, QPainter& painter,
                      QPalette::ColorRole colour = QPalette::Highlight)
{
    if (!(option.state & QStyle::State_HasFocus) || !(option.state & QStyle::State_Enabled))
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(option.palette.color(colour), 2));
    painter.drawRect(QRectF(option.rect).adjusted(1, 1, -1, -1));
    painter.restore();
}

} // namespace

VLApplicationStyle::VLApplicationStyle(const QString& baseStyleName)
    : QProxyStyle(baseStyleName)
{
}

QStyle* VLApplicationStyle::imageStyle()
{
    QStyle* style = QApplication::style();
    if (auto* applicationStyle = qobject_cast<VLApplicationStyle*>(style))
        return applicationStyle->baseStyle();
    return style;
}

QIcon VLApplicationStyle::standardIcon(StandardPixmap image, const QStyleOption* option,
                                       const QWidget* widget) const
{
    if (image == SP_ToolBarHorizontalExtensionButton || image == SP_ToolBarVerticalExtensionButton)
        return VLLazyStandardIconEngine::icon(image);
    return QProxyStyle::standardIcon(image, option, widget);
}

int VLApplicationStyle::styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                                  QStyleHintReturn* returnData) const
{
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}

void VLApplicationStyle::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                                     const QWidget* widget) const
{
    // Qt's item views ring the current row whenever the view has the keyboard, so that a click, or a
    // right-click's menu, left a ring on a row the user never moved to: rows are ringed only once
    // the keyboard moved it (Tab), as other controls are.
    if (element == CE_ItemViewItem && option && (option->state & State_HasFocus) &&
        !(option->state & State_KeyboardFocusChange)) {
        if (const auto* item = qstyleoption_cast<const QStyleOptionViewItem*>(option)) {
            QStyleOptionViewItem unringed(*item);
            unringed.state &= ~State_HasFocus;
            QProxyStyle::drawControl(element, &unringed, painter, widget);
            return;
        }
    }
    // A tab's label is tinted as faintly as a check box's (which the platform style draws past
    // the proxy here): ringed as the check box is.
    if (element == CE_TabBarTabLabel && option && painter && (option->state & State_HasFocus) &&
        (option->state & State_KeyboardFocusChange)) {
        if (const auto* tab = qstyleoption_cast<const QStyleOptionTab*>(option)) {
            QStyleOptionTab unringed(*tab);
            unringed.state &= ~State_HasFocus;
            QProxyStyle::drawControl(element, &unringed, painter, widget);
            const int inset = 1 + pixelMetric(PM_DefaultFrameWidth, option, widget);
            QStyleOption ring(*option);
            ring.rect = option->rect.adjusted(inset, inset, -inset, -inset);
            drawKeyboardRing(ring, *painter);
            return;
        }
    }
    // After Escape closes a menu the menu bar keeps the keyboard on its title (the arrows go on, a
    // second Escape leaves), which the platform style marks only while the menu is open.
    if (element == CE_MenuBarItem && option && painter && (option->state & State_Selected) &&
        !(option->state & State_Sunken) && widget && widget->hasFocus()) {
        QProxyStyle::drawControl(element, option, painter, widget);
        QStyleOption ring(*option);
        ring.state |= State_HasFocus;
        drawKeyboardRing(ring, *painter);
        return;
    }
    if (element == CE_PushButton && option && painter) {
        QProxyStyle::drawControl(element, option, painter, widget);
        const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option);
        if (button && (button->features & QStyleOptionButton::Flat))
            drawKeyboardRing(*option, *painter);
        return;
    }
    if (element != CE_ToolBar || !option || !painter) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    // Strips across the bar's length, so that no line along it is longer than a strip, and a
    // gradient across the bar is never split.
    const bool isHorizontal = option->state & State_Horizontal;
    const QRect bar = option->rect;
    const int length = isHorizontal ? bar.width() : bar.height();
    for (int offset = 0; offset < length; offset += StripWidth) {
        const QRect strip = isHorizontal ? QRect(bar.left() + offset, bar.top(), StripWidth, bar.height())
                                         : QRect(bar.left(), bar.top() + offset, bar.width(), StripWidth);
        painter->save();
        painter->setClipRect(strip, Qt::IntersectClip);
        QProxyStyle::drawControl(element, option, painter, widget);
        painter->restore();
    }
}

void VLApplicationStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                            QPainter* painter, const QWidget* widget) const
{
    // The platform style fills a borderless button that has the keyboard with a tint, which read as
    // a second chosen button in a row of them (the preferences window's panes): the ring alone marks
    // the keyboard.
    if (control == CC_ToolButton && option && painter && (option->state & State_AutoRaise)) {
        if (const auto* button = qstyleoption_cast<const QStyleOptionToolButton*>(option)) {
            QStyleOptionToolButton unringed(*button);
            unringed.state &= ~State_HasFocus;
            QProxyStyle::drawComplexControl(control, &unringed, painter, widget);
            drawKeyboardRing(*option, *painter);
            return;
        }
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
    // The platform style's one-pixel line round a pop-up button that has the keyboard barely
    // stands out on a dark ground.
    if (control == CC_ComboBox && option && painter && (option->state & State_KeyboardFocusChange))
        drawKeyboardRing(*option, *painter);
}

void VLApplicationStyle::polish(QPalette& palette)
{
    QProxyStyle::polish(palette);
    if (VLTextContrast(palette.color(QPalette::Active, QPalette::PlaceholderText),
                       palette.color(QPalette::Active, QPalette::Base)) >= 3)
        return;
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setColor(group, QPalette::PlaceholderText, VLColorWithAlpha(palette.color(group, QPalette::Text), 0.5));
}

void VLApplicationStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                                       const QWidget* widget) const
{
    // The platform style tints a check box's label at a fifth of the highlight's strength, which a
    // dark ground swallows (Amend read alike with and without the keyboard).
    if (element == PE_FrameFocusRect && option && painter &&
        (qobject_cast<const QCheckBox*>(widget) || qobject_cast<const QRadioButton*>(widget))) {
        if (option->state & State_KeyboardFocusChange)
            drawKeyboardRing(*option, *painter);
        return;
    }
    // So is a list's current row once the keyboard moved to it (drawControl lets no other row's
    // ring through): the tint read as nothing on a dark ground, where no row was chosen yet.
    if (element == PE_FrameFocusRect && option && painter && (option->state & State_Item) &&
        qobject_cast<const QAbstractItemView*>(widget)) {
        // A chosen row is filled with the highlight colour, which would swallow a ring of it: its
        // ring takes the chosen text's colour, a pixel inside the row's edge, so that a light list
        // round the row does not swallow it either (a white ring on a white list's row only made
        // the highlight look thinner).
        if (!(option->state & State_Selected))
            return drawKeyboardRing(*option, *painter);
        QStyleOption ring(*option);
        ring.rect = option->rect.adjusted(1, 1, -1, -1);
        drawKeyboardRing(ring, *painter, QPalette::HighlightedText);
        return;
    }
    // The platform style rings only a one-line field that has the keyboard: in a message's
    // description the keyboard was nowhere to be seen.
    if (element == PE_Frame && option && (option->state & State_HasFocus) && isEditableTextArea(widget)) {
        QProxyStyle::drawPrimitive(PE_FrameLineEdit, option, painter, widget);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
    if (element != PE_IndicatorCheckBox || !option || !painter || !(option->state & State_Enabled) ||
        !VLIsDarkColor(option->palette.color(QPalette::Base)))
        return;
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    painter->setBrush(Qt::NoBrush);
    painter->setPen(VLColorWithAlpha(option->palette.color(QPalette::Text), 0.6));
    painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
    painter->restore();
}
