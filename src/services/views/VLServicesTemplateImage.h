#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>

// An image drawn as ink only, so that it takes the colour of the text around it in light and
// dark appearance: its darkness becomes coverage in the given colour, and white is left out.
class VLServicesTemplateImage {
public:
    static QPixmap pixmap(const QIcon& image, const QSize& size, const QColor& color, qreal devicePixelRatio);
};
