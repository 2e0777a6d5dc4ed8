#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>

// The captions under the pictures of an image diff.
class VLDiffImageViewHelpers {
public:
    // Decimal units, cut to whole numbers: under 1000 bytes in B, up to 1,000,000 in KB, then MB.
    static qint64 fileSizeForData(const QByteArray& data);
    static QString fileSizeUnitForData(const QByteArray& data);
    // "W:640 | H:480 (2 KB)".
    static QString labelForImageSize(const QSize& size, const QByteArray& data);
};
