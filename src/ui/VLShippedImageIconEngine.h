#pragma once

#include "VLKeptImageIconEngine.h"

// One of the images shipped with the application (an SVG file of its resources), drawn by Qt's
// SVG icon engine only when a size is first drawn, and kept: a later run reads the pixels from the
// cache folder's "ShippedImages" and neither loads the SVG plugin nor parses the file. The file's
// contents and Qt's version name what is kept, so a changed image is drawn again.
class VLShippedImageIconEngine : public VLKeptImageIconEngine {
public:
    explicit VLShippedImageIconEngine(const QString& resourcePath);

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QString key() const override;
    QIconEngine* clone() const override;

protected:
    QString imageName() const override;
    QString keptImagePath(const QString& sizeName) const override;
    QPixmap sourcePixmap(const QSize& size, QIcon::State state) const override;

private:
    QString m_resourcePath;
};
