/*
 * Checks the string helpers: comparison and name order, emptiness and equality, fuzzy matching and
 * its scores, digests, identifiers, descriptions and class names. Name order is KDCompareStrings
 * with a fixed set of options, tested first on single pairs and then as an ordering that std::sort
 * can rely on. KDFuzzyMatches and KDFuzzyMatchScore must agree: a text matches exactly when its
 * score is above zero. Most tests are tables of input and expected result, so a new case is
 * usually one more row.
 */
#include "ClassName.h"
#include "KDStringAdditions.h"

#include <QDateTime>
#include <QSet>
#include <QUrl>
#include <QUuid>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

int nameOrder(const QString& a, const QString& b)
{
    return KDCompareStrings(a, b, KDNameOrderCompareOptions);
}

} // namespace

// Pins the set of options, because the expected orders in the tests below follow from these four
// together.
TEST(FoundationStrings, nameOrderOptionsAreCaseNumericWidthAndForced)
{
    EXPECT_EQ(KDNameOrderCompareOptions, unsigned(CaseInsensitiveSearch | NumericSearch |
                                                  WidthInsensitiveSearch | ForcedOrderingSearch));
}

TEST(FoundationStrings, nameOrderComparesPairs)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;
    };
    // Digit runs compare by value, so 2 comes before 10 and 007 equals 7, leaving 2 against 10 to
    // decide "v007.2" and "v7.10". The long runs do not fit into 64 bits, so they cannot be
    // compared by converting them to an integer. The full-width word folds to "feature", a prefix
    // of "feature2", and a prefix comes first. In ASCII "-" lies before "0" and ":" after it,
    // which gives the two opposite results for "a9".
    const Case cases[] = {
        {"item2", "item10", -1},
        {"release-2", "release-10", -1},
        {"v1.9", "v1.10", -1},
        {"a", "B", -1},
        {"b", "A", 1},
        {"abc", "abc", 0},
        {"", "", 0},
        {"", "a", -1},
        {"a", "a1", -1},
        {"99", "100", -1},
        {"x99999999999999999999999", "x100000000000000000000000", -1},
        {"ｆｅａｔｕｒｅ", "feature2", -1},
        // A number stands where "0" would among characters, and numbers of any script by value.
        {"a9", "a-", 1},
        {"a9", "a:", -1},
        {"x٣", "x10", -1},
        {"v007.2", "v7.10", -1},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a);
        const QString b = QString::fromUtf8(c.b);
        // Expects exactly -1, 0 or 1, not just the sign, and swapping the arguments has to flip
        // it.
        EXPECT_EQ(nameOrder(a, b), c.expected) << c.a << " vs " << c.b;
        EXPECT_EQ(nameOrder(b, a), -c.expected) << c.b << " vs " << c.a;
    }
}

TEST(FoundationStrings, onlyIdenticalNamesTieInNameOrder)
{
    // Read two at a time. The pairs differ only in leading zeros, in case and in character width,
    // which are the differences that the numeric, case and width options fold away.
    const QStringList pairs = {"a01", "a1", "Main", "main", "ｍａｉｎ", "main"};
    for (qsizetype i = 0; i < pairs.size(); i += 2) {
        EXPECT_NE(nameOrder(pairs[i], pairs[i + 1]), 0) << qPrintable(pairs[i]);
        // Without forced ordering the folds make them equal.
        EXPECT_EQ(KDCompareStrings(pairs[i], pairs[i + 1], KDNameOrderCompareOptions & ~ForcedOrderingSearch),
                  0)
            << qPrintable(pairs[i]);
    }
}

TEST(FoundationStrings, nameOrderIsAStrictWeakOrdering)
{
    const QStringList names = {"",
                               "a",
                               "A",
                               "a1",
                               "a01",
                               "a001",
                               "a2",
                               "a10",
                               "a10b",
                               "a10B",
                               "a9z",
                               "A1",
                               "item",
                               "item10",
                               "item2",
                               "Item2",
                               "item02",
                               "10",
                               "9",
                               "010",
                               "-",
                               "_x",
                               "a b",
                               "ab",
                               "é",
                               "e\u0301",
                               "É",
                               "z",
                               "ｚ",
                               "Ｚ",
                               "ä1",
                               "a\u0308"
                               "2",
                               "١٢",
                               "12",
                               "x٣",
                               "x3",
                               "x:",
                               "x/",
                               "ß",
                               "ss"};
    const auto less = [](const QString& a, const QString& b) { return nameOrder(a, b) < 0; };
    for (const QString& a : names) {
        // The checks in these loops are the rules std::sort needs from a comparator: nothing comes
        // before itself, two names never both come first, and the order carries over from a to b
        // to c. Breaking one makes the sort's behaviour undefined.
        EXPECT_FALSE(less(a, a)) << qPrintable(a);
        for (const QString& b : names) {
            EXPECT_EQ(nameOrder(a, b) < 0, nameOrder(b, a) > 0) << qPrintable(a) << " " << qPrintable(b);
            if (a != b) {
                // Stricter than a weak ordering requires: different names never tie, so the sorted
                // result does not depend on the input order.
                EXPECT_NE(nameOrder(a, b), 0) << qPrintable(a) << " " << qPrintable(b);
            }
            for (const QString& c : names) {
                if (less(a, b) && less(b, c)) {
                    EXPECT_TRUE(less(a, c)) << qPrintable(a) << " " << qPrintable(b) << " " << qPrintable(c);
                }
            }
        }
    }
    QStringList sorted = names;
    std::sort(sorted.begin(), sorted.end(), less);
    EXPECT_TRUE(std::is_sorted(sorted.begin(), sorted.end(), less));
    EXPECT_LT(sorted.indexOf("item2"), sorted.indexOf("item10"));
}

TEST(FoundationStrings, literalComparisonWithoutOptionsSeparatesCase)
{
    // Without options the code units decide: "B" (0x42) lies before "a" (0x61), and "item2" comes
    // after "item10" because "2" is greater than "1".
    EXPECT_LT(KDCompareStrings("B", "a", 0), 0);
    EXPECT_GT(KDCompareStrings("item2", "item10", 0), 0);
    EXPECT_EQ(KDCompareStrings("B", "b", CaseInsensitiveSearch), 0);
    // Only accents are folded by this option; the two words already agree in case.
    EXPECT_EQ(KDCompareStrings("résumé", "resume", DiacriticInsensitiveSearch), 0);
}

TEST(FoundationStrings, emptinessAndNilTolerantEquality)
{
    // Null, an empty string, empty bytes and a null pointer count as empty. The number 0 does not,
    // since it is a value, and neither does a single blank, since nothing is trimmed.
    EXPECT_TRUE(KDStringIsEmpty(QVariant()));
    EXPECT_TRUE(KDStringIsEmpty(QVariant(QString())));
    EXPECT_TRUE(KDStringIsEmpty(QVariant(QString(""))));
    EXPECT_TRUE(KDStringIsEmpty(QVariant(QByteArray())));
    EXPECT_TRUE(KDStringIsEmpty(QVariant::fromValue(nullptr)));
    EXPECT_FALSE(KDStringIsEmpty(QVariant(QStringLiteral("x"))));
    EXPECT_FALSE(KDStringIsEmpty(QVariant(0)));
    EXPECT_TRUE(KDStringIsEmpty(QString()));
    EXPECT_FALSE(KDStringIsEmpty(QStringLiteral(" ")));

    // A null QString and an empty one are equal here, but a null one still differs from "a".
    EXPECT_TRUE(KDEqualStrings(QString(), QStringLiteral("")));
    EXPECT_TRUE(KDEqualStrings("a", "a"));
    EXPECT_FALSE(KDEqualStrings("a", "A"));
    EXPECT_FALSE(KDEqualStrings(QString(), "a"));
}

TEST(FoundationStrings, unicodeEqualityIgnoresNormalisationForm)
{
    // The first name holds é as one code point, the second as e followed by a combining accent.
    // Only the form is ignored: a missing accent or another case still makes a difference.
    EXPECT_TRUE(KDIsEqualToUnicodeString(QStringLiteral("caf\u00e9.txt"), QStringLiteral("cafe\u0301.txt")));
    EXPECT_TRUE(KDIsEqualToUnicodeString(QStringLiteral("a"), QStringLiteral("a")));
    EXPECT_FALSE(KDIsEqualToUnicodeString(QStringLiteral("café"), QStringLiteral("cafe")));
    EXPECT_FALSE(KDIsEqualToUnicodeString(QStringLiteral("A"), QStringLiteral("a")));
}

TEST(FoundationStrings, fuzzyMatchIsACaseInsensitiveSubsequence)
{
    // The letters need not be adjacent, only in order: V, G and R are found in turn in
    // "VLGitRepository".
    EXPECT_TRUE(KDFuzzyMatches("vgr", "VLGitRepository"));
    EXPECT_TRUE(KDFuzzyMatches("", "anything"));
    EXPECT_TRUE(KDFuzzyMatches("ABC", "xaxbxc"));
    EXPECT_FALSE(KDFuzzyMatches("cba", "abc"));
    // Each pattern letter uses up a letter of its own, so one "a" cannot serve twice.
    EXPECT_FALSE(KDFuzzyMatches("aa", "a"));
    // Letters beyond the basic plane count as one, in either text, and fold their case too.
    const QString deseret = QString::fromUcs4(U"\U00010400x\U00010401");
    EXPECT_TRUE(KDFuzzyMatches(QString::fromUcs4(U"\U00010428\U00010429"), deseret));
    EXPECT_TRUE(KDFuzzyMatches(QStringLiteral("x"), deseret));
    EXPECT_FALSE(KDFuzzyMatches(QString::fromUcs4(U"\U00010401\U00010400"), deseret));
    // 0xD801 is the first half of both surrogate pairs in the text, so a search by code units
    // would wrongly find it.
    EXPECT_FALSE(KDFuzzyMatches(QString(QChar(0xD801)), deseret)) << "half of a pair matches nothing";
    EXPECT_EQ(KDFuzzyMatchScore("cba", "abc"), 0.0);
}

// Accents are folded away on both sides, precomposed or not; a syllable keeps its letters.
TEST(FoundationStrings, fuzzyMatchIgnoresAccents)
{
    // Accents go by decomposition. U+212B breaks up into A and a ring, and U+01D8 into u and two
    // marks, so both match their base letters. U+00F8 has no decomposition and stays apart from
    // "o". The Hangul syllable would break up into letters that begin with U+1112, but it is kept
    // whole and so does not match. One é still offers only one "e" to "ee".
    const struct {
        const char16_t* pattern;
        const char16_t* text;
        bool matches;
    } cases[] = {
        {u"resume", u"r\u00e9sum\u00e9", true},
        {u"r\u00e9sum\u00e9", u"resume", true},
        {u"RESUME", u"r\u00e9sum\u00e9", true},
        {u"cafe", u"cafe\u0301", true},
        {u"caf\u00e9", u"cafe\u0301 au lait", true},
        {u"e\u0301", u"\u00c9t\u00e9", true},
        {u"angstrom \u00c5", u"angstrom \u212b", true},
        {u"u", u"\u01d8ber", true},
        {u"\u1112", u"\ud55c", false},
        {u"o", u"\u00f8", false},
        {u"ee", u"\u00e9", false},
    };
    for (const auto& c : cases) {
        const QString pattern = QString::fromUtf16(c.pattern);
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(KDFuzzyMatches(pattern, text), c.matches)
            << pattern.toStdString() << " in " << text.toStdString();
        EXPECT_EQ(KDFuzzyMatchScore(pattern, text) > 0.0, c.matches) << pattern.toStdString();
    }
    // Accents typed alone ask for no letter: every row stays, ranked as by an empty filter.
    for (const char16_t* text : {u"main", u"r\u00e9sum\u00e9"}) {
        for (const char16_t* marks : {u"\u0301", u"\u0301\u0308"}) {
            EXPECT_TRUE(KDFuzzyMatches(QString::fromUtf16(marks), QString::fromUtf16(text)));
            // An empty filter scores 1.0, so marks that fold to nothing leave the rows tied and do
            // not hide them.
            EXPECT_EQ(KDFuzzyMatchScore(QString::fromUtf16(marks), QString::fromUtf16(text)), 1.0);
        }
    }
}

TEST(FoundationStrings, fuzzyScoreRanksContiguousEarlyAndWordStartMatchesHigher)
{
    EXPECT_DOUBLE_EQ(KDFuzzyMatchScore("main", "main"), 1.0);
    EXPECT_GT(KDFuzzyMatchScore("feat", "feature/x"), KDFuzzyMatchScore("feat", "f-e-a-t-xx"));
    // The two texts have the same length and both hold "ab" in one piece, so only the position can
    // decide.
    EXPECT_GT(KDFuzzyMatchScore("ab", "abxxxx"), KDFuzzyMatchScore("ab", "xxxxab"));
    // After the slash "b" begins a word, while in "fooxbar" the same letter at the same place is
    // inside one.
    EXPECT_GT(KDFuzzyMatchScore("fb", "foo/bar"), KDFuzzyMatchScore("fb", "fooxbar"));
    EXPECT_GT(KDFuzzyMatchScore("gr", "GitRepo"), KDFuzzyMatchScore("gr", "Gitxepo-r"));
    // The best alignment is found even when the first occurrence is a poor one.
    EXPECT_GT(KDFuzzyMatchScore("bar", "b_a_r_bar"), KDFuzzyMatchScore("bar", "b_a_r_xxx"));
    // Each text contains an "a", so the score must lie above 0, which is kept for no match, and
    // must not exceed 1.
    for (const char* text : {"a", "xa", "a b c", "Hello Wa", "abcabcabc"}) {
        const double score = KDFuzzyMatchScore("a", text);
        EXPECT_GT(score, 0.0) << text;
        EXPECT_LE(score, 1.0) << text;
    }
}

// The scores of typical names, paths and texts beyond ASCII, to the last bit: rows are ranked by
// them, so any change of a score may change which of two rows comes first. An accent counts for
// nothing: "ee" scores in "ÉcoleÉté" as "ét" does.
TEST(FoundationStrings, fuzzyScoresOfTypicalNamesStayExactlyTheSame)
{
    // The rows also show what counts. "vgr" scores higher in "VLGitRepository" than "VGR" does in
    // "vlgitrepository": the letters are the same, so the capitals in the text make the
    // difference. "mian" and "longer" score 0 because the letters are out of order or run out. The
    // Kelvin sign U+212A folds to "k", and the lone surrogate half matches nothing.
    const struct {
        QString pattern;
        QString text;
        double score;
    } cases[] = {
        {"file", "file12345.txt", 0.86153846153846159},
        {"file1", "dir12/sub3/file12345.txt", 0.80799999999999994},
        {"dir4/", "dir4/sub3/file104.txt", 0.84761904761904772},
        {"dir4/s", "dir44/sub4/file4.txt", 0.77400000000000013},
        {"f", "topic/feature-12", 0.65000000000000002},
        {"feat", "topic/feature-12", 0.8075},
        {"tfe", "topic/feature-12", 0.78166666666666662},
        {"vgr", "VLGitRepository", 0.6160000000000001},
        {"VGR", "vlgitrepository", 0.504},
        {"gr", "GitRepo", 0.77142857142857146},
        {"aa", "banana", 0.3683333333333334},
        {"ana", "bananas and ananas", 0.77777777777777768},
        {"bar", "b_a_r_bar", 0.80888888888888888},
        {"sub", "src/sub 3/sub_file.cpp", 0.77212121212121199},
        {"12", "v1.2.12-rc12", 0.75},
        {"x", "xxxxxxxxxx", 0.82000000000000006},
        {"main", "main", 1},
        {"mian", "main", 0},
        {"longer", "long", 0},
        {"caf\u00e9", "CAF\u00c9.txt", 0.90000000000000002},
        {"e", "Caf\u00e9-ete", 0.66000000000000014},
        {"k", "\u212a-size", 0.83333333333333337},
        {"ee", "\u00c9cole\u00c9t\u00e9", 0.76500000000000012},
        {"\u00e9t", "\u00c9cole\u00c9t\u00e9", 0.76500000000000012},
        {QString::fromUcs4(U"\U00010428x"), QString::fromUcs4(U"a\U00010400x\U00010401"),
         0.81000000000000005},
        {"a b", "a\tb a b", 0.82666666666666666},
        {"new", "new\nline.txt", 0.85000000000000009},
        {"FLV", "src/views/FileListView.cpp", 0.65846153846153865},
        {"eee", "free/tree/eeee.txt", 0.77777777777777768},
        {"tst", "test/tests/tst.cpp", 0.77777777777777768},
        {"\u00e9", "cafe", 0.23375000000000004},
        {QString(QChar(0xD801)), QString::fromUcs4(U"\U00010400x"), 0},
    };
    for (const auto& item : cases) {
        const double score = KDFuzzyMatchScore(item.pattern, item.text);
        // Compares exactly, unlike EXPECT_DOUBLE_EQ, which lets the last few bits differ. The
        // message prints 17 significant digits, enough to identify a double without loss, so a
        // changed score can be read off in full.
        EXPECT_EQ(score, item.score) << item.pattern.toStdString() << " in " << item.text.toStdString()
                                     << ": " << QString::number(score, 'g', 17).toStdString();
        // A text matches exactly when it scores.
        EXPECT_EQ(KDFuzzyMatches(item.pattern, item.text), score > 0) << item.pattern.toStdString();
    }
}

TEST(FoundationStrings, digestsAndIdentifiers)
{
    // The digest is written in lower-case hexadecimal, whereas the identifiers below are in upper
    // case.
    EXPECT_EQ(KDMD5HexString(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(KDMD5HexString("hello"), "5d41402abc4b2a76b9719d911017c592");
    const QString first = KDUUIDString();
    // 32 hexadecimal digits and 4 hyphens, without the braces that QUuid adds by default.
    EXPECT_EQ(first.size(), 36);
    EXPECT_EQ(first, first.toUpper());
    EXPECT_EQ(first.count('-'), 4);
    // Enough to draw on the random bytes more than once; every one a random (version 4) UUID.
    QSet<QString> identifiers{first};
    for (int i = 0; i < 200; ++i) {
        const QString identifier = KDUUIDString();
        const QUuid uuid(identifier);
        EXPECT_EQ(uuid.version(), QUuid::Random) << qPrintable(identifier);
        EXPECT_EQ(uuid.variant(), QUuid::DCE) << qPrintable(identifier);
        // Parsing the text and writing it out again must give the same string, so no digit is lost
        // or misplaced.
        EXPECT_EQ(uuid.toString(QUuid::WithoutBraces).toUpper(), identifier);
        identifiers.insert(identifier);
    }
    // The first identifier and the 200 from the loop; a duplicate would make the set smaller.
    EXPECT_EQ(identifiers.size(), 201);
}

TEST(FoundationStrings, prettyDescriptions)
{
    EXPECT_EQ(KDPrettyDescriptionForObject(QVariant()), "(null)");
    // Booleans must be told apart from numbers, or true would read "1". The nested list below
    // shows that the same holds for elements inside containers.
    EXPECT_EQ(KDPrettyDescriptionForObject(true), "YES");
    EXPECT_EQ(KDPrettyDescriptionForObject(false), "NO");
    EXPECT_EQ(KDPrettyDescriptionForObject(42), "42");
    // A file URL is shown as its plain path with the blank unescaped, while other URLs keep their
    // full form.
    EXPECT_EQ(KDPrettyDescriptionForObject(QUrl::fromLocalFile("/tmp/a b")), "/tmp/a b");
    EXPECT_EQ(KDPrettyDescriptionForObject(QUrl("https://example.com/x")), "https://example.com/x");
    EXPECT_EQ(KDPrettyDescriptionForObject(QVariantList{"a", 1, QVariantList{true}}), "(a, 1, (YES))");
    EXPECT_EQ(KDPrettyDescriptionForObject(QVariantMap{{"k", "v"}, {"n", QVariant()}}),
              "{k = v; n = (null)}");
    // A single entry, because a hash has no fixed order that a longer expected text could rely on.
    EXPECT_EQ(KDPrettyDescriptionForObject(QVariantHash{{"k", 1}}), "{k = 1}");
    EXPECT_EQ(KDPrettyDescriptionForObject(QStringList{"x", "y"}), "(x, y)");
    EXPECT_EQ(KDPrettyDescriptionForObject(QByteArray("\x01\xff", 2)), "<01ff>");
    // The current time differs on each run, so only the shape is checked: the description stays on
    // one line.
    EXPECT_FALSE(KDPrettyDescriptionForObject(QDateTime::currentDateTimeUtc()).contains('\n'));
}

namespace demangling {
struct Inner {
    // The virtual destructor makes the class polymorphic. Without it typeid on a reference would
    // yield the declared type, Inner, and not the class of the object.
    virtual ~Inner() = default;
};
struct Derived : Inner {};
} // namespace demangling

TEST(demangledClassName, namesTheDynamicClassWithItsNamespaces)
{
    const demangling::Derived derived;
    const demangling::Inner& base = derived;
    // The name comes out without const or a reference sign, since typeid ignores both, and the
    // namespace is part of it.
    EXPECT_EQ(demangledClassName(typeid(base)), QStringLiteral("demangling::Derived"));
    EXPECT_EQ(demangledClassName(typeid(QString)), QStringLiteral("QString"));
}
