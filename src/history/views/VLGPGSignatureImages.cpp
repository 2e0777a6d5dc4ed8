/*
 * Paints the indicators from simple shapes at each call. The status selects one of four image
 * methods, and each hands a painting function to drawnImage, which runs it once per resolution.
 * Nothing is cached, so an icon obtained earlier keeps its colours after a style change and must
 * be requested again.
 */
#include "VLGPGSignatureImages.h"

#include "VLGPGSignature.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <functional>

namespace {

constexpr int ImageSize = 16;

QIcon drawnImage(const std::function<void(QPainter&, const VLGeneralViewStyles&)>& draw)
{
    QIcon icon;
    for (const qreal scale : {1.0, 2.0}) {
        QPixmap pixmap(QSize(ImageSize, ImageSize) * scale);
        // Must precede the painter. At scale 2 the pixmap has 32 × 32 pixels, but the ratio keeps
        // the painter's coordinates at 0 to 16, so one set of shapes serves both scales.
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        draw(painter, VLViewStyles::general());
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon VLGPGSignatureImages::statusIndicatorImageForSignature(const VLGPGSignature& signature)
{
    // A status without a case of its own falls through to the empty icon, as NoSignature does.
    switch (signature.status()) {
    case VLGPGSignature::Status::Unknown:
        return gpgSignatureNoneImage();
    case VLGPGSignature::Status::Good:
        return gpgSignatureGoodImage();
    case VLGPGSignature::Status::Bad:
        return gpgSignatureBadImage();
    case VLGPGSignature::Status::UnknownValidity:
    case VLGPGSignature::Status::SignatureExpired:
    case VLGPGSignature::Status::KeyExpired:
    case VLGPGSignature::Status::KeyRevoked:
    case VLGPGSignature::Status::CannotBeChecked:
        return gpgSignatureWarningImage();
    case VLGPGSignature::Status::NoSignature:
        break;
    }
    return {};
}

QIcon VLGPGSignatureImages::gpgSignatureGoodImage()
{
    return drawnImage([](QPainter& painter, const VLGeneralViewStyles& styles) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(styles.successTintColor);
        painter.drawEllipse(QRectF(3, 3, 10, 10));
    });
}

QIcon VLGPGSignatureImages::gpgSignatureBadImage()
{
    return drawnImage([](QPainter& painter, const VLGeneralViewStyles& styles) {
        painter.fillRect(QRectF(4, 4, 8, 8), styles.gpgSignatureBadColor);
    });
}

QIcon VLGPGSignatureImages::gpgSignatureWarningImage()
{
    return drawnImage([](QPainter& painter, const VLGeneralViewStyles& styles) {
        QPainterPath triangle;
        // Apex and base span 3 to 13 both ways, the same box as the good signature's circle.
        triangle.moveTo(8, 3);
        triangle.lineTo(13, 13);
        triangle.lineTo(3, 13);
        triangle.closeSubpath();
        painter.fillPath(triangle, styles.gpgSignatureWarningColor);
    });
}

QIcon VLGPGSignatureImages::gpgSignatureNoneImage()
{
    return drawnImage([](QPainter& painter, const VLGeneralViewStyles& styles) {
        painter.setPen(QPen(styles.secondaryTextColor, 1.2));
        painter.setBrush(Qt::NoBrush);
        // The pen straddles the outline: 3.5 − 0.6 = 2.9 and 12.5 + 0.6 = 13.1, so the ring looks
        // about as large as the filled circle.
        painter.drawEllipse(QRectF(3.5, 3.5, 9, 9));
    });
}
