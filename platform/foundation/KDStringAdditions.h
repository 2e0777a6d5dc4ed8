#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

// Comparison options, with the numbers of the platform they come from.
enum StringCompareOption : unsigned {
    CaseInsensitiveSearch = 1,
    LiteralSearch = 2,
    BackwardsSearch = 4,
    AnchoredSearch = 8,
    NumericSearch = 64,
    DiacriticInsensitiveSearch = 128,
    WidthInsensitiveSearch = 256,
    ForcedOrderingSearch = 512,
};
// The order of names in lists: case- and width-insensitive, digit runs by value, never a tie
// between different strings.
inline constexpr unsigned KDNameOrderCompareOptions = 833;

// True for an absent value, a null or empty string (and an empty byte array).
bool KDStringIsEmpty(const QVariant& value);
bool KDStringIsEmpty(const QString& value);
// Equal strings, where two empty (or null) strings count as equal.
bool KDEqualStrings(const QString& a, const QString& b);
// Equality after Unicode normalisation (NFC), so composed and decomposed forms match.
bool KDIsEqualToUnicodeString(const QString& a, const QString& b);
// <0, 0 or >0 as in a three-way comparison.
int KDCompareStrings(const QString& a, const QString& b, unsigned options);
// A string prepared once for many comparisons (sorting): compared with the same options, two keys
// order as KDCompareStrings orders their strings.
struct KDStringSortKey {
    std::vector<char32_t> codePoints;
    QString string;
};
KDStringSortKey KDMakeStringSortKey(const QString& string, unsigned options);
int KDCompareStringSortKeys(const KDStringSortKey& a, const KDStringSortKey& b, unsigned options);
// True when every character of the pattern occurs in the text in order, ignoring case and accents.
bool KDFuzzyMatches(const QString& pattern, const QString& text);
// A similarity score of a fuzzy match, higher for contiguous and early matches; 0 exactly when
// KDFuzzyMatches is false.
double KDFuzzyMatchScore(const QString& pattern, const QString& text);
QString KDMD5HexString(const QByteArray& data);
// A colour as themes and styles write it: six hexadecimal digits, after a "#" or not ("#1f2a3b").
bool KDIsHexColorText(QStringView text);
// A new 36-character upper-case UUID string.
QString KDUUIDString();
// A readable one-line form of a value for reports (URLs as paths, lists and maps nested).
QString KDPrettyDescriptionForObject(const QVariant& value);
