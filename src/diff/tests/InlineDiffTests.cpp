/*
 * Checks the diff within changed lines, from single tokens up to paired lines of a chunk. Text is
 * split into tokens, the tokens of two texts are compared to give deleted and inserted elements,
 * and the generator pairs removed lines with added ones, dropping pairs that are too long or too
 * different. Ranges count whole characters as a reader sees them, so a converter turns them into
 * the UTF-16 positions that QString uses.
 */
#include "DiffChunkFixture.h"
#include "GitInlineDiffGenerator.h"
#include "StringRangeConverter.h"
#include "ZODivDiffChunk.h"

#include <gtest/gtest.h>

namespace {

using Type = StringDiff::ElementType;

} // namespace

TEST(GitInlineDiffGenerator, pairsEqualRunsOfDeletedAndAddedLinesAndDropsTheRest)
{
    struct Case {
        const char* name;
        QList<QByteArray> lines;
        QList<QPair<qint64, qint64>> pairs; // deleted and added line numbers
    };
    // One x and 999 letters make exactly 1000 characters, the longest line still paired. The case
    // that appends " q" and " r" therefore has 1002 and is dropped.
    const QByteArray thousand = "x" + QByteArray(999, 'a');
    const QByteArray thousandOne = "x" + QByteArray(1000, 'a');
    // Runs pair up only when they have equally many lines. A context line between them breaks the
    // pair, while the no-newline marker does not.
    const Case cases[] = {
        {"one pair", {"-let x = 1", "+let y = 1"}, {{1, 1}}},
        {"two deleted, one added", {"-a b", "-c d", "+a b"}, {}},
        {"alternating", {"-a x", "+a y", "-c x", "+c y"}, {{1, 1}, {2, 2}}},
        {"context between", {"-a x", " same", "+a y"}, {}},
        {"marker between", {"-a x", "\\ No newline at end of file", "+a y"}, {{1, 1}}},
        {"1000 characters", {"-" + thousand + " q", "+" + thousand + " r"}, {}},
        {"exactly 1000", {"-" + thousand, "+" + thousand}, {{1, 1}}},
        {"1001 characters", {"-" + thousandOne, "+" + thousandOne}, {}},
        {"whole text deleted", {"-abc", "+"}, {}},
        {"both empty", {"-", "+"}, {{1, 1}}},
        {"all changed", {"-foo", "+bar"}, {}},
    };
    for (const Case& c : cases) {
        const QList<GitInlineDiff> diffs =
            GitInlineDiffGenerator().inlineDiffsWithChunk(diffChunkWithLines(c.lines));
        QList<QPair<qint64, qint64>> pairs;
        for (const GitInlineDiff& diff : diffs)
            pairs.append({diff.deletedLineNumber(), diff.addedLineNumber()});
        EXPECT_EQ(pairs, c.pairs) << c.name;
    }
}

TEST(StringDiff, elementsNameTheChangedTokensInCharactersOfTheirText)
{
    struct Case {
        QString original;
        QString current;
        QList<StringDiff::Element> elements;
    };
    // Both spellings show one é, but this one takes two UTF-16 units. In the last case the changed
    // letter is thus character 8, though it sits at unit 9.
    const QString combining = QString::fromUtf8("cafe\xcc\x81 ok"); // e and a combining acute
    const QString composed = QString::fromUtf8("caf\xc3\xa9 ok");   // the precomposed letter
    // Three emoji held together by two joiners: eight UTF-16 units that count as one character.
    const QString family =
        QString::fromUtf8("\xf0\x9f\x91\xa8\xe2\x80\x8d\xf0\x9f\x91\xa9\xe2\x80\x8d\xf0\x9f\x91\xa7");
    const Case cases[] = {
        {"let x = 1", "let y = 1", {{{4, 1}, Type::Deleted}, {{4, 1}, Type::Inserted}}},
        {"a b", "a  b", {{{1, 1}, Type::Deleted}, {{1, 2}, Type::Inserted}}},
        // Canonically equivalent words are equal.
        {combining, composed, {}},
        // A joined emoji is one character: one token, one element.
        {"x " + family + " y", "x ! y", {{{2, 1}, Type::Deleted}, {{2, 1}, Type::Inserted}}},
        {combining + " z", combining + " w", {{{8, 1}, Type::Deleted}, {{8, 1}, Type::Inserted}}},
    };
    for (const Case& c : cases) {
        const StringDiff diff = StringDiff::stringDiffWithCurrentString(c.current, c.original);
        EXPECT_EQ(diff.orderedElements(), c.elements) << c.original.toStdString();
    }
}

TEST(StringDiff, tokensFollowTheWordMarkAndSpaceRuleOnWholeCharacters)
{
    QStringList texts;
    // An underscore belongs to the word around it, while every mark and space becomes a token of
    // its own.
    for (const StringDiff::Token& token : StringDiff::tokens("foo_bar(x, y)"))
        texts.append(token.text);
    EXPECT_EQ(texts, (QStringList{"foo_bar", "(", "x", ",", " ", "y", ")"}));

    // Three UTF-16 units but two characters: the accent stays with its letter, so the first range
    // has length 1.
    const QList<StringDiff::Token> tokens = StringDiff::tokens(QString::fromUtf8("e\xcc\x81!"));
    ASSERT_EQ(tokens.size(), 2);
    EXPECT_EQ(tokens[0].range, (StringDiff::Range{0, 1}));
    EXPECT_EQ(tokens[0].text, QString::fromUtf8("e\xcc\x81"));
}

TEST(StringRangeConverter, turnsCharacterRangesIntoUTF16Ranges)
{
    // The literal is split because a hex escape takes in every hex digit that follows, and b and e
    // are hex digits.
    const QString text = QString::fromUtf8("a\xf0\x9f\x98\x80"
                                           "be\xcc\x81z"); // a, an emoji, b, a decomposed é, z
    // The units are a at 0, the emoji at 1 and 2, b at 3, é at 4 and 5, and z at 6. Characters 3
    // and 4 are é and z, so they start at unit 4 and span 2 + 1 = 3.
    EXPECT_EQ(StringRangeConverter::convertToUTF16WithRange({1, 1}, text), (StringDiff::Range{1, 2}));
    EXPECT_EQ(StringRangeConverter::convertToUTF16WithRange({3, 2}, text), (StringDiff::Range{4, 3}));
    EXPECT_EQ(StringRangeConverter::numberOfCharacters(text), 5);
}

TEST(GitInlineDiffGenerator, aPairChangedByMoreThanThreeQuartersIsDropped)
{
    struct Case {
        const char* original;
        const char* current;
        bool changedTooMuch;
    };
    // The limit itself is still allowed: 3 of 4 is 0.75 and stays, 4 of 5 is 0.8 and goes. The
    // unchanged dot is a token of its own and counts towards the total. Two empty texts have
    // nothing to divide by and count as unchanged.
    const Case cases[] = {
        {"abc.", "xyz.", false},  // 3 of 4 characters: exactly 0.75
        {"abcd.", "xyzw.", true}, // 4 of 5
        {"a.c.", "a.b.", false},
        {"", "", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GitInlineDiffGenerator::hasChangedTooMuch(
                      StringDiff::stringDiffWithCurrentString(c.current, c.original)),
                  c.changedTooMuch)
            << c.original;
}
