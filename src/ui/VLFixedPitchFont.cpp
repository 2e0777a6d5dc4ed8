#include "VLFixedPitchFont.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QMutex>

namespace {

// Whether every printable ASCII character advances as far as '0', and pairs do not kern, so
// that a line of n characters is n columns wide.
bool advancesEquallyOverASCII(const QFont& font)
{
    const QFontMetricsF metrics(font);
    const qreal columnWidth = metrics.horizontalAdvance(QLatin1Char('0'));
    bool equal = columnWidth > 0;
    for (char16_t character = 0x20; equal && character <= 0x7e; ++character)
        equal = qFuzzyCompare(metrics.horizontalAdvance(QChar(character)), columnWidth);
    return equal && qFuzzyCompare(metrics.horizontalAdvance(QStringLiteral("AVTo.,W")), 7 * columnWidth);
}

QFont chosenFont()
{
    const QFont platformFont = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (VLFixedPitchFont::isFixedPitch(platformFont))
        return platformFont;
    for (const QString& family : QFontDatabase::families()) {
        // Measured as drawn: characters a family lacks come from the fonts that fill them in.
        QFont font = platformFont;
        font.setFamily(family);
        if (!QFontDatabase::isPrivateFamily(family) && VLFixedPitchFont::isFixedPitch(font))
            return font;
    }
    return platformFont;
}

} // namespace

QFont VLFixedPitchFont::font()
{
    static const QFont font = chosenFont();
    return font;
}

bool VLFixedPitchFont::isFixedPitch(const QFont& font)
{
    static QMutex mutex;
    static QHash<QString, bool> knownFonts;
    const QString key = font.key();
    const QMutexLocker locker(&mutex);
    const auto known = knownFonts.constFind(key);
    if (known != knownFonts.constEnd())
        return *known;
    const bool isFixed = advancesEquallyOverASCII(font);
    knownFonts.insert(key, isFixed);
    return isFixed;
}
