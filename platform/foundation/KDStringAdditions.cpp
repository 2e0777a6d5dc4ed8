#include "KDStringAdditions.h"

#include "Error.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QRandomGenerator>
#include <QStringList>
#include <QUrl>
#include <algorithm>
#include <array>
#include <mutex>
#include <sys/random.h>
#include <vector>

namespace {

// QChar's case folding, with ASCII (nearly every character a filter compares) folded in place.
char32_t caseFolded(char32_t codePoint)
{
    if (codePoint < 0x80)
        return codePoint >= 'A' && codePoint <= 'Z' ? codePoint + ('a' - 'A') : codePoint;
    return QChar::toCaseFolded(codePoint);
}

// A letter as a filter compares it beyond ASCII: case folded and without its accents, so that
// "resume" finds "résumé" and "cafe" a decomposed "café". Only marks are dropped from a
// decomposition: a syllable of Hangul keeps all its letters. A combining mark alone is no
// character to compare (isFilterMark).
char32_t filterFolded(char32_t codePoint)
{
    if (codePoint < 0x80)
        return caseFolded(codePoint);
    while (QChar::decompositionTag(codePoint) == QChar::Canonical) {
        const QList<uint> parts = QChar::decomposition(codePoint).toUcs4();
        if (parts.isEmpty() || std::any_of(parts.cbegin() + 1, parts.cend(), [](uint part) {
                return QChar::category(char32_t(part)) != QChar::Mark_NonSpacing;
            }))
            break;
        codePoint = parts.first();
    }
    return QChar::toCaseFolded(codePoint);
}

bool isFilterMark(char32_t codePoint)
{
    return codePoint >= 0x300 && QChar::category(codePoint) == QChar::Mark_NonSpacing;
}

bool isAscii(const QString& string)
{
    const char16_t* units = QStringView(string).utf16();
    for (qsizetype at = 0; at < string.size(); ++at)
        if (units[at] >= 0x80)
            return false;
    return true;
}

// ASCII (nearly every character of a ref or file name) is answered without QChar's tables.
bool isDecimalDigit(char32_t codePoint)
{
    if (codePoint < 0x80)
        return codePoint >= '0' && codePoint <= '9';
    return QChar::category(codePoint) == QChar::Number_DecimalDigit;
}

int decimalDigitValue(char32_t codePoint)
{
    return codePoint < 0x80 ? int(codePoint - '0') : QChar::digitValue(codePoint);
}

// The code points after the folds the options ask for.
std::vector<char32_t> foldedCodePoints(const QString& string, unsigned options)
{
    std::vector<char32_t> result;
    result.reserve(size_t(string.size()));
    // ASCII is its own normal form and has no width variants or marks.
    if (isAscii(string)) {
        const bool foldsCase = options & CaseInsensitiveSearch;
        for (QChar unit : string)
            result.push_back(foldsCase ? caseFolded(unit.unicode()) : unit.unicode());
        return result;
    }
    QString text = string;
    if (options & DiacriticInsensitiveSearch)
        text = text.normalized(QString::NormalizationForm_D);
    else if (!(options & LiteralSearch))
        text = text.normalized(QString::NormalizationForm_C);
    for (char32_t codePoint : text.toUcs4()) {
        if ((options & DiacriticInsensitiveSearch) && QChar::category(codePoint) == QChar::Mark_NonSpacing)
            continue;
        if (options & WidthInsensitiveSearch) {
            const QChar::Decomposition tag = QChar::decompositionTag(codePoint);
            if (tag == QChar::Wide || tag == QChar::Narrow) {
                const QList<uint> folded = QChar::decomposition(codePoint).toUcs4();
                if (folded.size() == 1)
                    codePoint = folded.first();
            }
        }
        if (options & CaseInsensitiveSearch)
            codePoint = QChar::toCaseFolded(codePoint);
        result.push_back(codePoint);
    }
    return result;
}

// The code points that take part in a comparison, in a form that orders by plain comparison: a
// sort then compares each pair in one pass. With NumericSearch a run of digits becomes "0" (a
// number sorts where "0" would; no other character shares that place, so the order stays
// transitive whatever script the digits are in), its length without leading zeros ("01" and "1"
// tie) and its digits' values, so that runs order by value.
std::vector<char32_t> comparisonCodePoints(const QString& string, unsigned options)
{
    std::vector<char32_t> folded = foldedCodePoints(string, options);
    if (!(options & NumericSearch) || std::none_of(folded.cbegin(), folded.cend(), isDecimalDigit))
        return folded;
    std::vector<char32_t> result;
    result.reserve(folded.size() + 4);
    for (size_t i = 0; i < folded.size();) {
        if (!isDecimalDigit(folded[i])) {
            result.push_back(folded[i++]);
            continue;
        }
        while (i < folded.size() && isDecimalDigit(folded[i]) && decimalDigitValue(folded[i]) == 0)
            ++i;
        size_t end = i;
        while (end < folded.size() && isDecimalDigit(folded[end]))
            ++end;
        result.push_back(U'0');
        result.push_back(char32_t(end - i));
        for (; i < end; ++i)
            result.push_back(char32_t(decimalDigitValue(folded[i])));
    }
    return result;
}

int threeWay(auto a, auto b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int compareCodePoints(const std::vector<char32_t>& a, const std::vector<char32_t>& b)
{
    const auto [endA, endB] = std::mismatch(a.cbegin(), a.cend(), b.cbegin(), b.cend());
    if (endA != a.cend() && endB != b.cend())
        return threeWay(*endA, *endB);
    return threeWay(a.cend() - endA, b.cend() - endB);
}

QString describeData(const QByteArray& data)
{
    return QLatin1Char('<') + QString::fromLatin1(data.toHex()) + QLatin1Char('>');
}

// Texts as the fuzzy score reads them, by code point and by folded code point: ASCII in place,
// anything else converted once.
struct AsciiText {
    const char16_t* units;
    qsizetype length;

    qsizetype size() const { return length; }
    char32_t at(qsizetype index) const { return units[index]; }
    char32_t foldedAt(qsizetype index) const { return caseFolded(units[index]); }
};

struct CodePointText {
    QList<uint> codePoints;
    std::vector<char32_t> folded;

    void assign(const QString& string)
    {
        static_assert(sizeof(wchar_t) == sizeof(uint));
        codePoints.resize(string.size());
        codePoints.resize(string.toWCharArray(reinterpret_cast<wchar_t*>(codePoints.data())));
        codePoints.removeIf([](uint codePoint) { return isFilterMark(char32_t(codePoint)); });
        folded.resize(size_t(codePoints.size()));
        for (qsizetype index = 0; index < codePoints.size(); ++index)
            folded[size_t(index)] = filterFolded(char32_t(codePoints[index]));
    }
    qsizetype size() const { return codePoints.size(); }
    char32_t at(qsizetype index) const { return codePoints[index]; }
    char32_t foldedAt(qsizetype index) const { return folded[size_t(index)]; }
};

template <class Text> bool isWordStart(const Text& text, qsizetype at)
{
    if (at == 0)
        return true;
    const char32_t previous = text.at(at - 1);
    if (!QChar::isLetterOrNumber(previous))
        return true;
    return QChar::isLower(previous) && QChar::isUpper(text.at(at));
}

// The best alignment of the pattern's characters in the text, scored per character: 1 at the
// text's start, else 0.8 at a word start and less further in for the first; 1 next to the one
// before, else 0.8 at a word start and 0.4 elsewhere. A character can only sit between its place
// in the leftmost and in the rightmost alignment, so only those columns are worked out: the same
// sums as over the whole text, at a fraction of the cost.
template <class Text> double fuzzyMatchScore(const Text& wanted, const Text& original)
{
    const qsizetype m = wanted.size();
    const qsizetype n = original.size();
    if (m > n)
        return 0.0;
    // One thread-local object: each is reached through a call that checks it was made.
    thread_local struct {
        std::vector<qsizetype> leftmost;
        std::vector<qsizetype> rightmost;
        std::vector<double> best;
        std::vector<double> next;
    } buffers;
    auto& [leftmost, rightmost, best, next] = buffers;
    leftmost.resize(size_t(m));
    rightmost.resize(size_t(m));
    qsizetype at = 0;
    for (qsizetype k = 0; k < m; ++k, ++at) {
        const char32_t folded = wanted.foldedAt(k);
        while (at < n && original.foldedAt(at) != folded)
            ++at;
        if (at == n)
            return 0.0;
        leftmost[size_t(k)] = at;
    }
    at = n - 1;
    for (qsizetype k = m - 1; k >= 0; --k, --at) {
        const char32_t folded = wanted.foldedAt(k);
        while (original.foldedAt(at) != folded)
            --at;
        rightmost[size_t(k)] = at;
    }

    // best[j]: the highest sum of per-character scores with the current pattern character at j,
    // for j between its leftmost and rightmost places.
    constexpr double none = -1.0;
    best.resize(size_t(n));
    next.resize(size_t(n));
    for (qsizetype k = 0; k < m; ++k) {
        const char32_t wantedFolded = wanted.foldedAt(k);
        const qsizetype first = leftmost[size_t(k)];
        const qsizetype last = rightmost[size_t(k)];
        const qsizetype previousFirst = k > 0 ? leftmost[size_t(k - 1)] : 0;
        const qsizetype previousLast = k > 0 ? rightmost[size_t(k - 1)] : -1;
        double bestBefore = none; // the best over positions before j - 1
        qsizetype before = previousFirst;
        for (qsizetype j = first; j <= last; ++j) {
            for (; before <= j - 2 && before <= previousLast; ++before)
                bestBefore = std::max(bestBefore, best[size_t(before)]);
            if (original.foldedAt(j) != wantedFolded) {
                next[size_t(j)] = none;
                continue;
            }
            const bool wordStart = isWordStart(original, j);
            if (k == 0) {
                next[size_t(j)] = j == 0 ? 1.0 : (wordStart ? 0.8 : 0.5 - 0.3 * double(j) / double(n));
                continue;
            }
            double candidate = none;
            if (j - 1 <= previousLast && best[size_t(j - 1)] != none)
                candidate = best[size_t(j - 1)] + 1.0;
            if (bestBefore != none)
                candidate = std::max(candidate, bestBefore + (wordStart ? 0.8 : 0.4));
            next[size_t(j)] = candidate;
        }
        best.swap(next);
    }
    const double total = *std::max_element(best.begin() + leftmost[size_t(m - 1)],
                                           best.begin() + rightmost[size_t(m - 1)] + 1);
    // Patterns covering more of the text rank higher.
    return total / double(m) * (0.8 + 0.2 * double(m) / double(n));
}

} // namespace

bool KDStringIsEmpty(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return true;
    if (value.metaType() == QMetaType::fromType<QString>())
        return value.toString().isEmpty();
    if (value.metaType() == QMetaType::fromType<QByteArray>())
        return value.toByteArray().isEmpty();
    return false;
}

bool KDStringIsEmpty(const QString& value)
{
    return value.isEmpty();
}

bool KDEqualStrings(const QString& a, const QString& b)
{
    return a == b || (a.isEmpty() && b.isEmpty());
}

bool KDIsEqualToUnicodeString(const QString& a, const QString& b)
{
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

int KDCompareStrings(const QString& a, const QString& b, unsigned options)
{
    return KDCompareStringSortKeys(KDMakeStringSortKey(a, options), KDMakeStringSortKey(b, options), options);
}

KDStringSortKey KDMakeStringSortKey(const QString& string, unsigned options)
{
    return {comparisonCodePoints(string, options), string};
}

int KDCompareStringSortKeys(const KDStringSortKey& a, const KDStringSortKey& b, unsigned options)
{
    const int folded = compareCodePoints(a.codePoints, b.codePoints);
    if (folded != 0 || !(options & ForcedOrderingSearch))
        return folded;
    // Different strings that still tie fall back to their literal order.
    return threeWay(QString::compare(a.string, b.string, Qt::CaseSensitive), 0);
}

double KDFuzzyMatchScore(const QString& pattern, const QString& text)
{
    if (pattern.isEmpty())
        return 1.0;
    // A filter asks this of every matching row at every keystroke. Names and paths are nearly
    // always ASCII, whose units are their code points and fold without QChar's tables.
    if (isAscii(pattern) && isAscii(text))
        return fuzzyMatchScore(AsciiText{QStringView(pattern).utf16(), pattern.size()},
                               AsciiText{QStringView(text).utf16(), text.size()});
    // Otherwise the code points as toUcs4 gives them (a wchar_t is one here), folded once, into
    // buffers of this thread kept from call to call, so that a score allocates nothing once they
    // have grown.
    thread_local CodePointText texts[2];
    auto& [wanted, original] = texts;
    wanted.assign(pattern);
    // Accents alone ask for no letter: they filter nothing, as KDFuzzyMatches has it.
    if (wanted.size() == 0)
        return 1.0;
    original.assign(text);
    return fuzzyMatchScore(wanted, original);
}

namespace {

// The code point at `at`, moving past it; an unpaired surrogate reads as the replacement character,
// as in toUcs4.
char32_t nextCodePoint(const QString& text, qsizetype& at)
{
    const QChar unit = text.at(at++);
    if (!unit.isSurrogate())
        return unit.unicode();
    if (unit.isHighSurrogate() && at < text.size() && text.at(at).isLowSurrogate())
        return QChar::surrogateToUcs4(unit, text.at(at++));
    return QChar::ReplacementCharacter;
}

} // namespace

bool KDFuzzyMatches(const QString& pattern, const QString& text)
{
    // Walks both texts in place: a filter asks this of every row at every keystroke.
    qsizetype at = 0;
    for (qsizetype wantedAt = 0; wantedAt < pattern.size();) {
        const char32_t wanted = nextCodePoint(pattern, wantedAt);
        if (isFilterMark(wanted))
            continue;
        const char32_t folded = filterFolded(wanted);
        for (;;) {
            if (at == text.size())
                return false;
            if (filterFolded(nextCodePoint(text, at)) == folded)
                break;
        }
    }
    return true;
}

bool KDIsHexColorText(QStringView text)
{
    if (text.startsWith(u'#'))
        text = text.mid(1);
    return text.size() == 6 && std::all_of(text.begin(), text.end(), [](QChar c) {
               return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
           });
}

QString KDMD5HexString(const QByteArray& data)
{
    return QString::fromLatin1(QCryptographicHash::hash(data, QCryptographicHash::Md5).toHex());
}

QString KDUUIDString()
{
    // Records are stamped by the thousand, and a hardware random number per word costs more than the
    // rest of a record's insert: the kernel's generator fills a pool of 64 identifiers' bytes at once.
    static std::mutex mutex;
    static std::array<unsigned char, 1024> pool;
    static std::size_t next = pool.size();
    std::array<unsigned char, 16> bytes;
    {
        std::lock_guard lock(mutex);
        if (next == pool.size()) {
            if (getrandom(pool.data(), pool.size(), 0) != ssize_t(pool.size()))
                QRandomGenerator::system()->generate(pool.begin(), pool.end());
            next = 0;
        }
        std::copy_n(pool.begin() + next, bytes.size(), bytes.begin());
        next += bytes.size();
    }
    bytes[6] = (bytes[6] & 0x0f) | 0x40; // version 4: random
    bytes[8] = (bytes[8] & 0x3f) | 0x80; // the RFC 4122 variant
    static constexpr char digits[] = "0123456789ABCDEF";
    QString text(36, Qt::Uninitialized);
    QChar* out = text.data();
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10)
            *out++ = QLatin1Char('-');
        *out++ = QLatin1Char(digits[bytes[i] >> 4]);
        *out++ = QLatin1Char(digits[bytes[i] & 0x0f]);
    }
    return text;
}

QString KDPrettyDescriptionForObject(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QStringLiteral("(null)");
    const QMetaType type = value.metaType();
    if (type == QMetaType::fromType<bool>())
        return value.toBool() ? QStringLiteral("YES") : QStringLiteral("NO");
    if (type == QMetaType::fromType<QUrl>()) {
        const QUrl url = value.toUrl();
        return url.isLocalFile() ? url.toLocalFile() : url.toString();
    }
    if (type == QMetaType::fromType<QByteArray>())
        return describeData(value.toByteArray());
    if (type == QMetaType::fromType<QDateTime>())
        return value.toDateTime().toUTC().toString(Qt::ISODate);
    if (const ErrorPtr error = errorFromVariant(value))
        return error->debugDescription();
    if (type == QMetaType::fromType<QStringList>() || type == QMetaType::fromType<QVariantList>()) {
        QStringList parts;
        for (const QVariant& element : value.toList())
            parts << KDPrettyDescriptionForObject(element);
        return QLatin1Char('(') + parts.join(QStringLiteral(", ")) + QLatin1Char(')');
    }
    if (type == QMetaType::fromType<QVariantMap>() || type == QMetaType::fromType<QVariantHash>()) {
        const QVariantMap map = value.toMap();
        QStringList parts;
        for (auto it = map.cbegin(); it != map.cend(); ++it)
            parts << QStringLiteral("%1 = %2").arg(it.key(), KDPrettyDescriptionForObject(it.value()));
        return QLatin1Char('{') + parts.join(QStringLiteral("; ")) + QLatin1Char('}');
    }
    if (value.canConvert<QString>())
        return value.toString();
    return QStringLiteral("<%1>").arg(QString::fromLatin1(type.name()));
}
