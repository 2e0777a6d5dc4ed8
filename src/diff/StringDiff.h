#pragma once

#include <QList>
#include <QString>

// The changed tokens (words, single marks, whitespace runs) between an old and a new text.
// Ranges count user-perceived characters of the text they belong to.
class StringDiff {
public:
    enum class ElementType { Inserted = 0, Deleted = 1 };
    struct Range {
        qsizetype location = 0;
        qsizetype length = 0;
        friend bool operator==(const Range&, const Range&) = default;
    };
    struct Element {
        Range range; // in currentString when inserted, in originalString when deleted
        ElementType type;
        friend bool operator==(const Element&, const Element&) = default;
    };

    StringDiff(QString currentString, QString originalString, QList<Element> orderedElements);
    // Tokenizes both texts and diffs the tokens; canonically equivalent tokens are equal.
    static StringDiff stringDiffWithCurrentString(const QString& currentString,
                                                  const QString& originalString);

    const QString& currentString() const { return m_currentString; }
    const QString& originalString() const { return m_originalString; }
    const QList<Element>& orderedElements() const { return m_orderedElements; }
    QList<Element> insertedElements() const;
    QList<Element> deletedElements() const;
    qint64 numberOfChanges() const;

    struct Token {
        QString text;
        Range range;
    };
    // "(\w+)|([^\s\w]{1})|(\s+)" with Unicode semantics, widened to whole user-perceived
    // characters: a combining mark or a joined emoji never splits from its character.
    static QList<Token> tokens(const QString& text);

private:
    QString m_currentString;
    QString m_originalString;
    QList<Element> m_orderedElements;
};
