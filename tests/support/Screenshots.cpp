/*
 * Judges pictures by sampled colours and saves them as PNG files.
 */
#include "Screenshots.h"

#include <QDir>
#include <QImage>
#include <QSet>

int Screenshots::colourCount(const QImage& image, int step)
{
    QSet<QRgb> colours;
    // The step must be above zero, or the loops would not advance. With step 2, a picture of 5 by
    // 3 is read at x 0, 2, 4 and y 0, 2: six pixels.
    for (int y = 0; y < image.height(); y += step)
        for (int x = 0; x < image.width(); x += step)
            colours.insert(image.pixel(x, y));
    return int(colours.size());
}

void Screenshots::keep(const QImage& image, const QString& name)
{
    image.save(QDir::current().absoluteFilePath(QStringLiteral("velto-%1.png").arg(name)));
    if (const QByteArray folder = qgetenv("VELTO_SCREENSHOT_DIR"); !folder.isEmpty())
        image.save(QDir(QString::fromLocal8Bit(folder)).filePath(name + QStringLiteral(".png")));
}
