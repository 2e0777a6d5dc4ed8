/*
 * Compares two texts token by token and reports the changed tokens as character ranges. Both texts
 * are cut into tokens, the token texts go through the general sequence diff, and each resulting
 * operation is mapped back to the range of its token. Positions come from the regular expression
 * in UTF-16 units, while ranges count user-perceived characters, so the tokenizer converts between
 * the two through a table of boundaries.
 */
#include "StringDiff.h"

#include "SequenceDiff.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

StringDiff::StringDiff(QString currentString, QString originalString, QList<Element> orderedElements)
    : m_currentString(std::move(currentString))
    , m_originalString(std::move(originalString))
    , m_orderedElements(std::move(orderedElements))
{
}

QList<StringDiff::Token> StringDiff::tokens(const QString& text)
{
    // Character index of every grapheme boundary, by UTF-16 position.
    QList<qsizetype> boundaries;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // Starts with 0 and ends with the text's length, so it holds one entry more than there are
    // characters. "e" with a combining accent, then "x", gives 0, 2, 3.
    for (qsizetype position = 0; position >= 0; position = finder.toNextBoundary())
        boundaries.append(position);
    // Together with the next helper this widens a match to whole characters: in that example,
    // position 1 inside the accented letter goes back to character 0 as a start and on to
    // character 1 as an end.
    auto characterIndexAtOrBefore = [&](qsizetype position) {
        return qsizetype(std::upper_bound(boundaries.begin(), boundaries.end(), position) -
                         boundaries.begin()) -
               1;
    };
    auto characterIndexAtOrAfter = [&](qsizetype position) {
        return qsizetype(std::lower_bound(boundaries.begin(), boundaries.end(), position) -
                         boundaries.begin());
    };

    static const QRegularExpression expression(QStringLiteral("(\\w+)|([^\\s\\w]{1})|(\\s+)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QList<Token> tokens;
    QRegularExpressionMatchIterator matches = expression.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        qsizetype first = characterIndexAtOrBefore(match.capturedStart());
        const qsizetype end = characterIndexAtOrAfter(match.capturedEnd());
        // Two matches can fall into one character, as the parts of a joined emoji do. Their
        // widened ranges overlap, so the earlier token is replaced by one covering both; otherwise
        // that character would be counted twice.
        if (!tokens.isEmpty() && first < tokens.last().range.location + tokens.last().range.length) {
            Token& previous = tokens.last();
            first = previous.range.location;
            tokens.removeLast();
        }
        const qsizetype start16 = boundaries[first];
        const qsizetype end16 = boundaries[qMin(end, boundaries.size() - 1)];
        // The text is cut by UTF-16 position, the range stored in characters.
        tokens.append({text.mid(start16, end16 - start16), {first, end - first}});
    }
    return tokens;
}

StringDiff StringDiff::stringDiffWithCurrentString(const QString& currentString,
                                                   const QString& originalString)
{
    const QList<Token> oldTokens = tokens(originalString);
    const QList<Token> newTokens = tokens(currentString);
    QStringList oldTexts;
    // Normalized copies serve the comparison alone. The ranges still come from the tokens of the
    // texts as given.
    for (const Token& token : oldTokens)
        oldTexts.append(token.text.normalized(QString::NormalizationForm_C));
    QStringList newTexts;
    for (const Token& token : newTokens)
        newTexts.append(token.text.normalized(QString::NormalizationForm_C));
    const QList<SequenceDiff::Operation> operations =
        SequenceDiff::operations(oldTexts.size(), newTexts.size(),
                                 [&](qsizetype i, qsizetype j) { return oldTexts[i] == newTexts[j]; });
    QList<Element> elements;
    for (const SequenceDiff::Operation& operation : operations) {
        // An insertion's index points into the new tokens, a deletion's into the old ones, so each
        // must be looked up in its own list.
        if (operation.kind == SequenceDiff::Kind::Insertion && operation.index < newTokens.size())
            elements.append({newTokens[operation.index].range, ElementType::Inserted});
        else if (operation.kind == SequenceDiff::Kind::Deletion && operation.index < oldTokens.size())
            elements.append({oldTokens[operation.index].range, ElementType::Deleted});
    }
    return StringDiff(currentString, originalString, std::move(elements));
}

QList<StringDiff::Element> StringDiff::insertedElements() const
{
    QList<Element> elements;
    for (const Element& element : m_orderedElements) {
        if (element.type == ElementType::Inserted)
            elements.append(element);
    }
    return elements;
}

QList<StringDiff::Element> StringDiff::deletedElements() const
{
    QList<Element> elements;
    for (const Element& element : m_orderedElements) {
        if (element.type == ElementType::Deleted)
            elements.append(element);
    }
    return elements;
}

// Counts characters, not tokens, on both sides: replacing "cat" with "lion" makes 3 + 4 = 7.
qint64 StringDiff::numberOfChanges() const
{
    qint64 changes = 0;
    for (const Element& element : m_orderedElements)
        changes += element.range.length;
    return changes;
}
