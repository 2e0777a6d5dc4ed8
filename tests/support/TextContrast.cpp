/*
 * Measures contrast from rendered pixels: it counts the colours in the grabbed area, takes the
 * commonest as the background and returns the highest ratio between it and another colour found
 * there. An area of a single colour gives 1.
 */
#include "TextContrast.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QRect>
#include <QWidget>

#include <cmath>

namespace {

// Relative luminance, from 0 for black to 1 for white; each channel is made linear before
// weighting.
double luminance(QRgb rgb)
{
    const auto channel = [](int value) {
        const double unit = value / 255.0;
        return unit <= 0.03928 ? unit / 12.92 : std::pow((unit + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

} // namespace

double TextContrast::ofWidget(QWidget* widget)
{
    return ofArea(widget, widget->rect());
}

double TextContrast::ofArea(QWidget* widget, const QRect& area)
{
    QWidget* window = widget->window();
    const QRect rect(widget->mapTo(window, area.topLeft()), area.size());
    // Grabbing from the window includes what the parents paint behind the widget. RGB32 has no
    // transparency, so equal colours share one key.
    const QImage image = window->grab(rect).toImage().convertToFormat(QImage::Format_RGB32);
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        best = std::max(best, between(QColor(background), QColor(it.key())));
    return best;
}

double TextContrast::between(const QColor& one, const QColor& other)
{
    const double first = luminance(one.rgb());
    const double second = luminance(other.rgb());
    // The order of the colours does not matter. Black and white give 1.05 / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}
