// Renders the application icon's SVG into a square PNG at build time, so that the PNG the desktop
// uses where it takes no SVG never drifts from the drawing.
//
//   velto-render-icon <SVG file> <size in pixels> <PNG file>
#include <QImage>
#include <QPainter>
#include <QSaveFile>
#include <QSvgRenderer>
#include <QTextStream>

int main(int argc, char** argv)
{
    QTextStream err(stderr);
    const int size = argc == 4 ? QByteArray(argv[2]).toInt() : 0;
    if (size <= 0) {
        err << "usage: velto-render-icon <svg> <size> <png>" << Qt::endl;
        return 2;
    }
    QSvgRenderer renderer(QString::fromLocal8Bit(argv[1]));
    if (!renderer.isValid()) {
        err << "velto-render-icon: " << argv[1] << " is not a valid SVG file" << Qt::endl;
        return 1;
    }
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter);
    }
    // Written in one step: a failed run leaves no half-written PNG for the install to pick up.
    QSaveFile file(QString::fromLocal8Bit(argv[3]));
    if (!file.open(QIODevice::WriteOnly) || !image.save(&file, "PNG") || !file.commit()) {
        err << "velto-render-icon: could not write " << argv[3] << Qt::endl;
        return 1;
    }
    return 0;
}
