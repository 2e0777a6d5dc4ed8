/*
 * Builds the size caption of a picture; number and unit are worked out separately from the same
 * byte count, so both functions must keep the same thresholds.
 */
#include "VLDiffImageViewHelpers.h"

qint64 VLDiffImageViewHelpers::fileSizeForData(const QByteArray& data)
{
    const qint64 n = data.size();
    if (n < 1000)
        return n;
    // 1,999 bytes give 1 KB, 1,000,000 give 1000 KB and 1,000,001 give 1 MB.
    return n <= 1000000 ? n / 1000 : n / 1000000;
}

QString VLDiffImageViewHelpers::fileSizeUnitForData(const QByteArray& data)
{
    const qint64 n = data.size();
    if (n < 1000)
        return QStringLiteral("B");
    return n <= 1000000 ? QStringLiteral("KB") : QStringLiteral("MB");
}

QString VLDiffImageViewHelpers::labelForImageSize(const QSize& size, const QByteArray& data)
{
    return QStringLiteral("W:%1 | H:%2 (%3 %4)")
        .arg(size.width())
        .arg(size.height())
        .arg(fileSizeForData(data))
        .arg(fileSizeUnitForData(data));
}
