/*
 * Walks a JSON text from front to back with one pointer, converting only the values the caller
 * asks for. m_isAtValue and the stack m_levels say where the reader stands: next() moves to an
 * element or member and sets the flag, and reading, skipping or entering the value clears it. A
 * caller therefore alternates nextElement or nextMember with at most one read of the value. The
 * scan functions check the grammar and move the pointer, and the read functions convert what they
 * found. A fault ends in fail(), which lasts, so a decoder can check once at its end.
 */
#include "JSONReader.h"

#include <cmath>
#include <cstring>

namespace {

// As deep as Qt's parser lets a document nest.
constexpr qsizetype MaximumDepth = 1024;

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// A byte a string's scan stops at: its end, an escape, or the lead of a longer UTF-8 sequence.
bool isSpecialInString(char c)
{
    return c == '"' || c == '\\' || static_cast<unsigned char>(c) >= 0x80;
}

// Whether any of the eight bytes is one (bit tricks, a word at a time: most of an answer is the
// plain text of its strings).
bool hasSpecialInString(const char* bytes)
{
    constexpr quint64 Ones = 0x0101010101010101ULL;
    constexpr quint64 Highs = 0x8080808080808080ULL;
    quint64 word = 0;
    // Copied rather than cast, because the bytes may lie at any alignment. Byte order does not
    // matter, as only the presence of a match is asked.
    std::memcpy(&word, bytes, sizeof word);
    // Subtracting 1 from a zero byte borrows into its high bit, and ~x drops bytes that had that
    // bit already. For a quote, 0x22 ^ 0x22 is 0 and 0 - 1 gives 0xFF, so 0x80 remains; for 'a',
    // 0x61 ^ 0x22 is 0x43 and nothing remains.
    const auto hasZeroByte = [&](quint64 x) { return (x - Ones) & ~x & Highs; };
    return ((word & Highs) | hasZeroByte(word ^ (Ones * '"')) | hasZeroByte(word ^ (Ones * '\\'))) != 0;
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// The length of the UTF-8 sequence at `p` that starts with a byte of 0x80 or more; 0 when it is no
// well-formed sequence (overlong, a surrogate, beyond U+10FFFF, cut short).
int sequenceLength(const char* p, const char* end)
{
    const auto lead = static_cast<unsigned char>(*p);
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
        minimum = 0x10000;
    } else {
        return 0;
    }
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        const auto next = static_cast<unsigned char>(p[i]);
        if ((next & 0xC0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3F);
    }
    // The minimum refuses overlong forms: C0 AF decodes to 0x2F, below 0x80. ED A0 80 decodes to
    // 0xD800, a surrogate, while E2 82 AC gives 0x20AC and passes.
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return 0;
    return length;
}

} // namespace

// Only pointers into the text are kept, so its bytes must outlive the reader and each view that
// name() or skipValue() hands out from it.
JSONReader::JSONReader(QByteArrayView text)
    : m_position(text.data())
    , m_end(text.data() + text.size())
{
    // Qt's parser takes a text that starts with a byte-order mark.
    if (text.startsWith("\xEF\xBB\xBF"))
        m_position += 3;
}

// Clearing the levels and the flag leaves no place to read from, so the loops of next() and
// skipValue() end.
void JSONReader::fail()
{
    m_failed = true;
    m_isAtValue = false;
    m_levels.clear();
}

void JSONReader::skipSpace()
{
    // Most answers come without white space between their tokens.
    if (m_position != m_end && static_cast<unsigned char>(*m_position) > ' ')
        return;
    while (m_position != m_end &&
           (*m_position == ' ' || *m_position == '\n' || *m_position == '\r' || *m_position == '\t'))
        ++m_position;
}

// The check before each read. Unlike type(), it fails the reader when no value waits, so reading
// the same value twice is a fault.
bool JSONReader::isAtValue()
{
    if (m_failed)
        return false;
    skipSpace();
    if (!m_isAtValue || m_position == m_end) {
        fail();
        return false;
    }
    return true;
}

JSONReader::Type JSONReader::type()
{
    if (m_failed || !m_isAtValue)
        return Type::None;
    skipSpace();
    if (m_position == m_end)
        return Type::None;
    switch (*m_position) {
    case '{':
        return Type::Object;
    case '[':
        return Type::Array;
    case '"':
        return Type::String;
    case 't':
    case 'f':
        return Type::Bool;
    case 'n':
        return Type::Null;
    default:
        return *m_position == '-' || *m_position == '.' || isDigit(*m_position) ? Type::Number : Type::None;
    }
}

bool JSONReader::enter(char bracket, bool isObject)
{
    if (!isAtValue() || *m_position != bracket)
        return false;
    // The 1024th nested container is still entered; one more fails the reader.
    if (m_levels.size() >= MaximumDepth) {
        fail();
        return false;
    }
    ++m_position;
    m_levels.append({isObject, true});
    m_isAtValue = false;
    return true;
}

bool JSONReader::enterArray()
{
    return enter('[', false);
}

bool JSONReader::enterObject()
{
    return enter('{', true);
}

bool JSONReader::next(bool isObject)
{
    if (m_failed)
        return false;
    // A value the caller left alone is skipped first. A skipped value has at least one byte of
    // text, so an empty result can only mean a fault.
    if (m_isAtValue && skipValue().isEmpty())
        return false;
    if (m_levels.isEmpty() || m_levels.last().isObject != isObject) {
        fail();
        return false;
    }
    // Taken only after the skip above, which may push and pop levels and so move the storage.
    Level& level = m_levels.last();
    skipSpace();
    if (m_position == m_end) {
        fail();
        return false;
    }
    // The closing bracket is looked for before the comma and not after it. In "[1,]" the reader
    // then stands at "]" as if at a value, and reading or skipping that fails; in an object, the
    // missing name fails at once.
    if (*m_position == (isObject ? '}' : ']')) {
        ++m_position;
        m_levels.removeLast();
        return false;
    }
    if (!level.isFirst) {
        if (*m_position != ',') {
            fail();
            return false;
        }
        ++m_position;
        skipSpace();
    }
    level.isFirst = false;
    if (isObject) {
        QByteArrayView text;
        bool isEscaped = false;
        bool isASCII = false;
        if (m_position == m_end || *m_position != '"' || !scanString(&text, &isEscaped, &isASCII)) {
            fail();
            return false;
        }
        if (isEscaped) {
            // name() returns a view, so the unescaped bytes need an owner. The next escaped name
            // overwrites them, so a caller that keeps a name longer must copy it.
            m_escapedName = unescaped(text).toUtf8();
            m_name = m_escapedName;
        } else {
            m_name = text;
        }
        skipSpace();
        if (m_position == m_end || *m_position != ':') {
            fail();
            return false;
        }
        ++m_position;
    }
    m_isAtValue = true;
    return true;
}

bool JSONReader::nextElement()
{
    return next(false);
}

bool JSONReader::nextMember()
{
    return next(true);
}

// Starts at the opening quote, which the caller has checked. On false the position has not moved,
// and the caller has to call fail().
bool JSONReader::scanString(QByteArrayView* text, bool* isEscaped, bool* isASCII)
{
    const char* p = m_position + 1;
    *isEscaped = false;
    *isASCII = true;
    for (;;) {
        // Whole words are passed over until one holds a special byte; the loop below then finds
        // that byte, or goes through the last few bytes.
        while (m_end - p >= 8 && !hasSpecialInString(p))
            p += 8;
        while (p != m_end && !isSpecialInString(*p))
            ++p;
        if (p == m_end)
            return false;
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            *text = QByteArrayView(m_position + 1, p - m_position - 1);
            m_position = p + 1;
            return true;
        }
        if (c == '\\') {
            *isEscaped = true;
            if (++p == m_end)
                return false;
            // Qt's parser takes any other byte after a backslash as itself.
            if (*p == 'u') {
                // The "u" and its four digits must all lie within the text.
                if (m_end - p < 5)
                    return false;
                for (int i = 1; i <= 4; ++i)
                    if (hexValue(p[i]) < 0)
                        return false;
                p += 5;
            } else {
                ++p;
            }
        } else if (c >= 0x80) {
            *isASCII = false;
            const int length = sequenceLength(p, m_end);
            if (!length)
                return false;
            p += length;
        }
    }
}

// Takes only text that scanString accepted: the byte after a backslash and the four hex digits are
// read without a check.
QString JSONReader::unescaped(QByteArrayView text)
{
    QString string;
    string.reserve(text.size());
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] != '\\') {
            ++i;
            continue;
        }
        string += QString::fromUtf8(text.sliced(run, i - run));
        const char escape = text[i + 1];
        i += 2;
        switch (escape) {
        case 'b':
            string += QChar(u'\b');
            break;
        case 'f':
            string += QChar(u'\f');
            break;
        case 'n':
            string += QChar(u'\n');
            break;
        case 'r':
            string += QChar(u'\r');
            break;
        case 't':
            string += QChar(u'\t');
            break;
        case 'u': {
            // A code unit each, as Qt's parser takes them: a pair of escapes makes one character.
            char16_t unit = 0;
            for (int k = 0; k < 4; ++k)
                unit = char16_t((unit << 4) | hexValue(text[i + k]));
            string += QChar(unit);
            i += 4;
            break;
        }
        default: // '"', '\\', '/' and any other byte, taken as itself
            string += QChar(char16_t(static_cast<unsigned char>(escape)));
            break;
        }
        run = i;
    }
    string += QString::fromUtf8(text.sliced(run));
    return string;
}

bool JSONReader::scanNumber(QByteArrayView* text, bool* isInteger)
{
    // The shape Qt's parser scans; what it takes of that is what Qt's number readers take (a digit
    // before or after the point may be left out).
    const char* p = m_position;
    const auto digits = [&] {
        const char* first = p;
        while (p != m_end && isDigit(*p))
            ++p;
        return p != first;
    };
    if (p != m_end && *p == '-')
        ++p;
    // A leading zero stands alone: of "01" only "0" is taken, and the "1" left over is refused by
    // next() or keeps atEnd() false.
    if (p != m_end && *p == '0')
        ++p;
    else
        digits();
    *isInteger = true;
    if (p != m_end && *p == '.') {
        ++p;
        if (digits())
            *isInteger = false;
    }
    if (p != m_end && (*p == 'e' || *p == 'E')) {
        ++p;
        *isInteger = false;
        if (p != m_end && (*p == '+' || *p == '-'))
            ++p;
        digits();
    }
    *text = QByteArrayView(m_position, p - m_position);
    m_position = p;
    // An integer too large for 64 bits, such as 9223372036854775808, is not a fault but counts as
    // a double from here on.
    if (*isInteger) {
        bool fits = false;
        [[maybe_unused]] const qint64 integer = text->toLongLong(&fits);
        if (fits)
            return true;
        *isInteger = false;
    }
    bool isInRange = false;
    [[maybe_unused]] const double value = text->toDouble(&isInRange);
    // Also refuses a text with no digits, a lone "-" for example, and a number beyond a double's
    // range, such as 1e999.
    return isInRange;
}

// Looks only at the literal's own bytes; in "truex" the "x" is found by the next step, which
// expects a comma, a bracket or the end.
bool JSONReader::scanLiteral(QByteArrayView literal)
{
    if (!QByteArrayView(m_position, m_end - m_position).startsWith(literal))
        return false;
    m_position += literal.size();
    return true;
}

void JSONReader::startValue()
{
    if (!isAtValue())
        return;
    bool scanned = false;
    QByteArrayView text;
    bool flag = false;
    bool other = false;
    switch (*m_position) {
    case '{':
        enterObject();
        return;
    case '[':
        enterArray();
        return;
    case '"':
        scanned = scanString(&text, &flag, &other);
        break;
    case 't':
        scanned = scanLiteral("true");
        break;
    case 'f':
        scanned = scanLiteral("false");
        break;
    case 'n':
        scanned = scanLiteral("null");
        break;
    // Any other byte comes here too: scanNumber takes nothing of it, and the empty text is no
    // number, so the reader fails.
    default:
        scanned = scanNumber(&text, &flag);
        break;
    }
    if (!scanned) {
        fail();
        return;
    }
    m_isAtValue = false;
}

QByteArrayView JSONReader::skipValue()
{
    if (!isAtValue())
        return {};
    const char* start = m_position;
    // The walk is done when the levels are back at this depth. For {"a":[1]} two levels are pushed
    // and popped. Being a loop and not a recursion, it uses no more call stack for deep nesting;
    // startValue has always used up the value, so next() does not call back here.
    const qsizetype depth = m_levels.size();
    startValue();
    while (!m_failed && m_levels.size() > depth)
        if (next(m_levels.last().isObject))
            startValue();
    if (m_failed)
        return {};
    return QByteArrayView(start, m_position - start);
}

QString JSONReader::readString()
{
    if (!isAtValue())
        return {};
    if (*m_position != '"') {
        skipValue();
        return {};
    }
    QByteArrayView text;
    bool isEscaped = false;
    bool isASCII = false;
    if (!scanString(&text, &isEscaped, &isASCII)) {
        fail();
        return {};
    }
    m_isAtValue = false;
    // Escapes come first, as such text needs rewriting even when it is plain ASCII. Otherwise
    // ASCII is the same in Latin-1, which spares the UTF-8 decoding.
    if (isEscaped)
        return unescaped(text);
    return isASCII ? QString::fromLatin1(text) : QString::fromUtf8(text);
}

qint64 JSONReader::readInteger()
{
    if (!isAtValue())
        return 0;
    if (type() != Type::Number) {
        skipValue();
        return 0;
    }
    QByteArrayView text;
    bool isInteger = false;
    if (!scanNumber(&text, &isInteger)) {
        fail();
        return 0;
    }
    m_isAtValue = false;
    // Short integers (IDs, counts) are read digit by digit; Qt's reader takes the others.
    if (isInteger && text.size() <= 18) {
        const bool isNegative = text.front() == '-';
        qint64 value = 0;
        for (const char digit : text.sliced(isNegative ? 1 : 0))
            value = value * 10 + (digit - '0');
        return isNegative ? -value : value;
    }
    if (isInteger)
        return text.toLongLong();
    // As QJsonValue::toInteger takes a double: only one of integral value within range.
    const double value = text.toDouble();
    // 1e3 reads as 1000, and 1.5 as 0. The upper bound is exclusive because 2^63 is a double but
    // no qint64, and casting it would be undefined.
    if (std::trunc(value) == value && value >= -9223372036854775808.0 && value < 9223372036854775808.0)
        return qint64(value);
    return 0;
}

bool JSONReader::readBool()
{
    if (!isAtValue())
        return false;
    if (*m_position == 't' || *m_position == 'f') {
        const bool value = *m_position == 't';
        if (!scanLiteral(value ? "true" : "false")) {
            fail();
            return false;
        }
        m_isAtValue = false;
        return value;
    }
    skipValue();
    return false;
}

bool JSONReader::atEnd()
{
    // A text whose value was never read, or whose containers were not left through next(), is not
    // at its end.
    if (m_failed || m_isAtValue || !m_levels.isEmpty())
        return false;
    skipSpace();
    return m_position == m_end;
}
