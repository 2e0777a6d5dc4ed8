#pragma once

class QColor;
class QRect;
class QWidget;

// How well a widget's text stands out where it is drawn: the widget's place in its window, as the
// user sees it, is read; its commonest colour is the background, and the contrast ratio (1 to 21, as
// the web's accessibility guidelines reckon it) is that of the pixel most unlike it. 3 is the least
// for text that reads at a glance.
class TextContrast {
public:
    static double ofWidget(QWidget* widget);
    // The same over a part of the widget (in its own coordinates): a check box in a list's cell.
    static double ofArea(QWidget* widget, const QRect& area);
    // The contrast ratio of two colours.
    static double between(const QColor& one, const QColor& other);
};
