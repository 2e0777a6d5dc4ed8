/*
 * Turns an icon into a pixmap of one colour by rewriting each pixel's alpha from its darkness, its
 * own alpha and the colour's alpha.
 */
#include "VLServicesTemplateImage.h"

#include <QImage>

QPixmap VLServicesTemplateImage::pixmap(const QIcon& image, const QSize& size, const QColor& color,
                                        qreal devicePixelRatio)
{
    if (image.isNull() || size.isEmpty())
        return {};
    // Not premultiplied, so that qGray reads a translucent pixel's real colour; in premultiplied
    // form a faint white would count as dark.
    QImage drawn = image.pixmap(size, devicePixelRatio).toImage().convertToFormat(QImage::Format_ARGB32);
    const QRgb ink = color.rgb();
    for (int y = 0; y < drawn.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(drawn.scanLine(y));
        for (int x = 0; x < drawn.width(); ++x) {
            // Opaque grey 128 in an opaque colour gives 255 * 127 / 255 = 127; if the colour's
            // alpha is 128, that becomes 127 * 128 / 255 = 63.
            const int coverage = qAlpha(line[x]) * (255 - qGray(line[x])) / 255 * color.alpha() / 255;
            line[x] = qRgba(qRed(ink), qGreen(ink), qBlue(ink), coverage);
        }
    }
    QPixmap tinted = QPixmap::fromImage(drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    tinted.setDevicePixelRatio(drawn.devicePixelRatio());
    return tinted;
}
