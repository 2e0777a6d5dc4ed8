/*
 * Draws the toolbar's icons from strokes and paints them in the palette's button text colour.
 * sourcePixmap() makes a black drawing of which only the alpha, the coverage, matters later.
 * scaledPixmap() gets that coverage through the base class, colours it with inked() and remembers
 * the result in a map shared by all engines for the run. Black drawings have paths in the cache
 * folder, while coloured ones stay in memory, so a palette change needs new colouring but no new
 * drawing. The shared map has no lock and holds pixmaps, which belong to the GUI thread.
 */
#include "VLToolbarImageEngine.h"

#include <QDir>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QStandardPaths>
#include <array>

namespace {

constexpr qreal GridSize = 24;
constexpr qreal LineWidth = 1.75;

using Image = VLToolbarImageEngine::Image;

// The direction should have length 1, as the head grows with it; a diagonal therefore passes
// 0.7071 for each part. For tip (12, 16) pointing down (0, 1), back is (0, -4) and side (-4, 0),
// so the strokes run from (8, 12) to the tip and on to (16, 12).
void arrowHead(QPainter& painter, QPointF tip, qreal dx, qreal dy)
{
    // An open head of two strokes behind the tip, (dx, dy) being the direction it points.
    const qreal size = 4;
    const QPointF back(-dx * size, -dy * size);
    const QPointF side(-dy * size, dx * size);
    painter.drawPolyline(QPolygonF{tip + back + side, tip, tip + back - side});
}

void node(QPainter& painter, QPointF centre)
{
    painter.drawEllipse(centre, 2.25, 2.25);
}

// Shared by the two stash images, which differ in the arrow drawn over it.
void drawBox(QPainter& painter)
{
    // A stash's box: an open-topped tray with a lid line.
    painter.drawPolyline(QPolygonF{{4, 13}, {4, 20}, {20, 20}, {20, 13}});
    painter.drawLine(QPointF(9, 16), QPointF(15, 16));
}

// Expects a painter already scaled to the grid and carrying the pen, as sourcePixmap() sets it up.
// The switch has no default, so a compiler that warns about unhandled enumerators can point out a
// new image without a drawing.
void drawImage(QPainter& painter, Image image)
{
    switch (image) {
    case Image::Services: {
        // Angles are in degrees, counter-clockwise from three o'clock, so the negative sweeps run
        // clockwise over the top. arcTo() joins each arc to the last with a straight line. The
        // first and last arcs both touch y = 18 (11 + 7 and 9 + 9), which makes the closing line a
        // flat base.
        QPainterPath cloud;
        cloud.moveTo(7, 18);
        cloud.arcTo(QRectF(2, 11, 7, 7), 270, -180);
        cloud.arcTo(QRectF(6, 5, 10, 10), 160, -150);
        cloud.arcTo(QRectF(14, 9, 8, 9), 80, -170);
        cloud.closeSubpath();
        painter.drawPath(cloud);
        break;
    }
    case Image::Bookmarks:
        painter.drawPolygon(QPolygonF{{7, 3.5}, {17, 3.5}, {17, 20.5}, {12, 16}, {7, 20.5}});
        break;
    case Image::Back:
        painter.drawPolyline(QPolygonF{{15, 5}, {8, 12}, {15, 19}});
        break;
    case Image::Forward:
        painter.drawPolyline(QPolygonF{{9, 5}, {16, 12}, {9, 19}});
        break;
    case Image::QuickOpen:
        painter.drawEllipse(QPointF(10.5, 10.5), 6, 6);
        painter.drawLine(QPointF(15, 15), QPointF(20.5, 20.5));
        break;
    case Image::QuickAction:
        painter.drawPolygon(
            QPolygonF{{13.5, 2.5}, {5.5, 13.5}, {11.5, 13.5}, {10.5, 21.5}, {18.5, 10.5}, {12.5, 10.5}});
        break;
    case Image::Fetch:
        painter.drawEllipse(QPointF(12, 12), 9, 9);
        painter.drawLine(QPointF(12, 7), QPointF(12, 16.5));
        arrowHead(painter, {12, 16.5}, 0, 1);
        break;
    case Image::Pull:
        painter.drawLine(QPointF(12, 3), QPointF(12, 16));
        arrowHead(painter, {12, 16}, 0, 1);
        painter.drawLine(QPointF(5, 20.5), QPointF(19, 20.5));
        break;
    case Image::Push:
        painter.drawLine(QPointF(12, 17), QPointF(12, 4));
        arrowHead(painter, {12, 4}, 0, -1);
        painter.drawLine(QPointF(5, 20.5), QPointF(19, 20.5));
        break;
    case Image::PushTo:
        painter.drawPolyline(QPolygonF{{11, 5}, {4, 5}, {4, 20}, {19, 20}, {19, 13}});
        painter.drawLine(QPointF(10, 14), QPointF(19.5, 4.5));
        arrowHead(painter, {19.5, 4.5}, 0.7071, -0.7071);
        break;
    case Image::GerritPush:
        painter.drawRoundedRect(QRectF(3.5, 3.5, 17, 17), 3.5, 3.5);
        painter.drawLine(QPointF(12, 16.5), QPointF(12, 7.5));
        arrowHead(painter, {12, 7.5}, 0, -1);
        break;
    case Image::ForcePush:
        // Two heads, with tips at 4 and 10 on one shaft, tell this from the plain push.
        arrowHead(painter, {12, 4}, 0, -1);
        arrowHead(painter, {12, 10}, 0, -1);
        painter.drawLine(QPointF(12, 4), QPointF(12, 17));
        painter.drawLine(QPointF(5, 20.5), QPointF(19, 20.5));
        break;
    case Image::Merge: {
        // Both curves end at (12, 10); only the second goes on to (12, 3.5), so the shared trunk
        // is drawn once.
        QPainterPath lines;
        lines.moveTo(6, 20);
        lines.cubicTo(6, 14, 12, 15, 12, 10);
        lines.moveTo(18, 20);
        lines.cubicTo(18, 14, 12, 15, 12, 10);
        lines.lineTo(12, 3.5);
        painter.drawPath(lines);
        arrowHead(painter, {12, 3.5}, 0, -1);
        break;
    }
    case Image::Rebase: {
        painter.drawLine(QPointF(6, 21), QPointF(6, 3));
        node(painter, {6, 16});
        node(painter, {17, 18});
        QPainterPath move;
        move.moveTo(17, 15);
        // The last control point lies at the end point's height, 6.5, so the curve arrives level
        // and meets the head pointing left.
        move.cubicTo(17, 9, 15, 6.5, 10, 6.5);
        painter.drawPath(move);
        arrowHead(painter, {10, 6.5}, -1, 0);
        break;
    }
    case Image::ApplyStash:
        drawBox(painter);
        painter.drawLine(QPointF(12, 13), QPointF(12, 3));
        arrowHead(painter, {12, 3}, 0, -1);
        break;
    case Image::SaveStash:
        drawBox(painter);
        painter.drawLine(QPointF(12, 2.5), QPointF(12, 12.5));
        arrowHead(painter, {12, 12.5}, 0, 1);
        break;
    case Image::Refresh: {
        QPainterPath circle;
        // arcMoveTo() starts the path on the circle; without it arcTo() would first draw a line
        // from the origin. From 100 degrees a sweep of 320 ends at 420, that is 60, leaving a gap
        // of 40. The counter-clockwise tangent at 60 degrees is (-sin 60, -cos 60) with y
        // downwards, which gives the numbers for the head.
        circle.arcMoveTo(QRectF(4, 4, 16, 16), 100);
        circle.arcTo(QRectF(4, 4, 16, 16), 100, 320);
        painter.drawPath(circle);
        // The end's tangent, turning as the arc does.
        arrowHead(painter, circle.currentPosition(), -0.866, -0.5);
        break;
    }
    case Image::Finder: {
        QPainterPath folder;
        folder.moveTo(3.5, 19.5);
        folder.lineTo(3.5, 5.5);
        folder.lineTo(9.5, 5.5);
        folder.lineTo(11.5, 8);
        folder.lineTo(20.5, 8);
        folder.lineTo(20.5, 19.5);
        folder.closeSubpath();
        painter.drawPath(folder);
        break;
    }
    case Image::Terminal:
        painter.drawRoundedRect(QRectF(2.5, 4.5, 19, 15), 2, 2);
        painter.drawPolyline(QPolygonF{{6.5, 9}, {9.5, 12}, {6.5, 15}});
        painter.drawLine(QPointF(11.5, 15.5), QPointF(16.5, 15.5));
        break;
    case Image::GitFlow: {
        QPainterPath lines;
        lines.moveTo(12, 21);
        lines.lineTo(12, 3);
        lines.moveTo(12, 17);
        lines.cubicTo(5, 15, 5, 9, 5, 6);
        lines.moveTo(12, 17);
        lines.cubicTo(19, 15, 19, 9, 19, 6);
        painter.drawPath(lines);
        node(painter, {5, 5});
        node(painter, {19, 5});
        break;
    }
    case Image::CreateBranch: {
        QPainterPath lines;
        lines.moveTo(7, 21);
        lines.lineTo(7, 3);
        lines.moveTo(7, 17);
        lines.cubicTo(7, 12, 14, 13, 14, 9);
        painter.drawPath(lines);
        node(painter, {14, 7});
        painter.drawLine(QPointF(19, 14), QPointF(19, 21));
        painter.drawLine(QPointF(15.5, 17.5), QPointF(22.5, 17.5));
        break;
    }
    case Image::ParentRepository:
        painter.drawPolyline(QPolygonF{{20, 19}, {9, 19}, {9, 5}});
        arrowHead(painter, {9, 5}, 0, -1);
        break;
    case Image::Clone:
        painter.drawRoundedRect(QRectF(3.5, 3.5, 11, 11), 2, 2);
        painter.drawRoundedRect(QRectF(9.5, 9.5, 11, 11), 2, 2);
        break;
    }
}

// Drawn lines change the kept coverage: a new drawing takes a new folder.
constexpr int DrawingVersion = 1;

QColor inkColor(QIcon::Mode mode)
{
    // The palette is read at each request, so a changed colour scheme gives another colour and
    // with it another key in the map.
    return QGuiApplication::palette().color(VLToolbarImageEngine::colorGroup(mode), QPalette::ButtonText);
}

// The kept coverage, a black drawing, in the colour.
QPixmap inked(const QPixmap& coverage, const QColor& color)
{
    // 32 bits per pixel lets the scan lines be read as QRgb below, and the premultiplied form is
    // what the table's values are worked out for.
    QImage image = coverage.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Each pixel's value depends on its coverage alone: worked out once per coverage level rather
    // than per pixel (the first paint inks 15 images, some 6,000 pixels).
    const QRgb ink = color.rgba();
    std::array<QRgb, 256> inkedByCoverage;
    for (int coverageLevel = 0; coverageLevel < 256; ++coverageLevel) {
        // Premultiplied channels are scaled by the final alpha. With an opaque ink of red 200, a
        // coverage of 128 gives alpha 128 and red 200 * 128 / 255 = 100. A half-transparent ink of
        // alpha 128 gives alpha 64 at the same coverage.
        const int alpha = coverageLevel * qAlpha(ink) / 255;
        inkedByCoverage[coverageLevel] =
            qRgba(qRed(ink) * alpha / 255, qGreen(ink) * alpha / 255, qBlue(ink) * alpha / 255, alpha);
    }
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (QRgb* pixel = line; pixel != line + width; ++pixel)
            *pixel = inkedByCoverage[qAlpha(*pixel)];
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    // Keeps the logical size: 48 pixels at a ratio of 2 still paint as 24.
    pixmap.setDevicePixelRatio(coverage.devicePixelRatio());
    return pixmap;
}

// What tells one inked pixmap from another: compared as numbers, where a key's text took a tenth
// of the first paint's toolbar images to format.
struct InkedKey {
    int image;
    int width;
    int height;
    // The scale as a whole percentage, 1.25 being 125, so that equality and hash do not depend on
    // floating-point noise.
    int scalePercent;
    QRgb color;
    bool operator==(const InkedKey&) const = default;
    friend size_t qHash(const InkedKey& key, size_t seed = 0)
    {
        // Takes in the same fields that the defaulted comparison does; a field added to the key
        // belongs here too.
        return qHashMulti(seed, key.image, key.width, key.height, key.scalePercent, key.color);
    }
};

// Inked pixmaps by image, device size and colour, for the run.
QHash<InkedKey, QPixmap>& inkedPixmaps()
{
    // Built at first use and shared by every engine, so two icons of the same image reuse one
    // pixmap.
    static QHash<InkedKey, QPixmap> pixmaps;
    return pixmaps;
}

// Worked out at the first ask of a run: every image of a window's first paint asks.
const QString& keptImagesFolder()
{
    // The cache location depends on the application's name, and the path is fixed at the first
    // call, so the name has to be set by then. This only forms the path and creates no folder.
    static const QString folder = QDir(QStandardPaths::writableLocation(QStandardPaths::CacheLocation))
                                      .filePath(QStringLiteral("ToolbarImages/%1").arg(DrawingVersion));
    return folder;
}

} // namespace

VLToolbarImageEngine::VLToolbarImageEngine(Image image)
    : m_image(image)
{
}

QIcon VLToolbarImageEngine::icon(Image image)
{
    // The icon takes ownership of the engine.
    return QIcon(new VLToolbarImageEngine(image));
}

QPalette::ColorGroup VLToolbarImageEngine::colorGroup(QIcon::Mode mode)
{
    // Every mode but Disabled gets the same ink, so hovering or selecting does not change the
    // image's colour.
    return mode == QIcon::Disabled ? QPalette::Disabled : QPalette::Active;
}

// `deviceSize` is in device pixels, as Qt gives it to `scaledPixmap`.
QPixmap VLToolbarImageEngine::scaledPixmap(const QSize& deviceSize, QIcon::Mode mode, QIcon::State state,
                                           qreal scale)
{
    const QColor color = inkColor(mode);
    // The icon state is left out because sourcePixmap() ignores it; a drawing that came to depend
    // on the state would need it in the key.
    const InkedKey key{int(m_image), deviceSize.width(), deviceSize.height(), qRound(scale * 100), color.rgba()};
    QHash<InkedKey, QPixmap>& pixmaps = inkedPixmaps();
    if (const auto found = pixmaps.constFind(key); found != pixmaps.cend())
        return *found;
    // Normal is passed whatever the mode, so enabled and disabled icons start from the same
    // coverage and differ only in ink. The call must name the base class, or it would come back to
    // this method without end.
    const QPixmap pixmap =
        inked(VLKeptImageIconEngine::scaledPixmap(deviceSize, QIcon::Normal, state, scale), color);
    pixmaps.insert(key, pixmap);
    return pixmap;
}

QString VLToolbarImageEngine::imageName() const
{
    // Uses the enumerator's number, so reordering the images changes their names.
    return QStringLiteral("toolbar-%1").arg(int(m_image));
}

QString VLToolbarImageEngine::keptImagePath(const QString& sizeName) const
{
    // Image 3 with size name S gives "3-S" in the folder of the current drawing version. As the
    // number stands for the image, renumbering the enumerators calls for a new DrawingVersion just
    // as a changed drawing does; otherwise a kept file could stand for another image.
    return keptImagesFolder() + QStringLiteral("/%1-%2").arg(int(m_image)).arg(sizeName);
}

QPixmap VLToolbarImageEngine::sourcePixmap(const QSize& size, QIcon::State) const
{
    QPixmap pixmap(size);
    // A new pixmap's contents are undefined, and whatever alpha was left in it would count as
    // coverage.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // The drawing keeps its proportions in the largest centred square: a size of 40 by 24 gives a
    // side of 24 and a shift of 8 to the right.
    const qreal side = qMin(size.width(), size.height());
    // The shift is in pixels, so it comes before the scaling, which would otherwise multiply it.
    painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
    painter.scale(side / GridSize, side / GridSize);
    // The colour is a placeholder, since inked() reads only the alpha. Round caps and joins let
    // strokes that merely share an end point meet without a notch.
    painter.setPen(QPen(Qt::black, LineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    drawImage(painter, m_image);
    return pixmap;
}

QList<QSize> VLToolbarImageEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    // Drawn at any size; these are the ones a toolbar and a menu ask for.
    return {QSize(16, 16), QSize(20, 20), QSize(24, 24), QSize(32, 32)};
}

QString VLToolbarImageEngine::key() const
{
    return QStringLiteral("VLToolbarImageEngine");
}

QIconEngine* VLToolbarImageEngine::clone() const
{
    // The image is the engine's own state here; coloured pixmaps are in the shared map, so a copy
    // finds those already made. The caller owns the copy.
    return new VLToolbarImageEngine(m_image);
}
