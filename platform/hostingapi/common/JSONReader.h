#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QVarLengthArray>

// Reads a JSON text in one pass, value by value, without making a document of it: a decoder of a
// long answer takes the members it knows and skips the rest. The text is checked as Qt's own
// parser checks it (grammar, escapes, UTF-8, nesting depth); the first fault stops the reader, and
// every read after it answers nothing. A value is read where the reader stands: the whole text at
// first, then an element or a member's value.
class JSONReader {
public:
    enum class Type { None, Null, Bool, Number, String, Array, Object };

    explicit JSONReader(QByteArrayView text);

    // The type of the value the reader stands at; None where it stands at none, or at a fault.
    Type type();
    // Into the array (the object) the reader stands at; false, the value left unread, for any
    // other value.
    bool enterArray();
    bool enterObject();
    // In an array: true when the reader stands at its next element; false at its end, which the
    // reader then leaves. An element left unread is skipped.
    bool nextElement();
    // In an object: true when the reader stands at its next member's value, the member's name
    // read; false at its end, which the reader then leaves. A value left unread is skipped.
    bool nextMember();
    // The name of the member the reader stands at, unescaped, in UTF-8.
    QByteArrayView name() const { return m_name; }
    // Each reads the value the reader stands at and moves past it; a value of another type is
    // skipped and reads as QJsonValue converts it (a null string, 0, false).
    QString readString();
    // A number of integral value; 0 for any other.
    qint64 readInteger();
    bool readBool();
    // The value's text, checked and skipped; empty at a fault.
    QByteArrayView skipValue();
    // True when the whole text was read and nothing but white space follows it.
    bool atEnd();
    bool hasError() const { return m_failed; }

private:
    struct Level {
        bool isObject = false;
        bool isFirst = true;
    };

    void fail();
    void skipSpace();
    bool isAtValue();
    bool enter(char bracket, bool isObject);
    // Past the end of the container, or of its member or element; false at its end.
    bool next(bool isObject);
    // Moves past a string, a number or a literal; true with its text (the quotes left out).
    bool scanString(QByteArrayView* text, bool* isEscaped, bool* isASCII);
    bool scanNumber(QByteArrayView* text, bool* isInteger);
    bool scanLiteral(QByteArrayView literal);
    // A scalar is read; a container is entered.
    void startValue();
    static QString unescaped(QByteArrayView text);

    const char* m_position = nullptr;
    const char* m_end = nullptr;
    QVarLengthArray<Level, 16> m_levels;
    // A value waits at the reader's place: the whole text's, an element's or a member's.
    bool m_isAtValue = true;
    bool m_hasReadText = false;
    bool m_failed = false;
    QByteArrayView m_name;
    QByteArray m_escapedName;
};
