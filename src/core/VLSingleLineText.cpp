/*
 * Replaces each control character by its picture or an escape and keeps all other characters in
 * order. The one-argument forms return text without control characters as it is, and otherwise
 * pass a test of the application's font to the two-argument forms. A path is quoted first if it
 * needs to be, then goes through fromText as a name does.
 */
#include "VLSingleLineText.h"

#include <QFontMetrics>
#include <QGuiApplication>

#include <algorithm>

namespace {

bool isControlCharacter(char16_t code)
{
    return code < 0x20 || code == 0x7f;
}

char16_t pictureOf(char16_t code)
{
    // The pictures follow the order of the codes, so tab, 0x09, gives 0x2409; delete would land on
    // 0x247f and needs its own case.
    return code == 0x7f ? char16_t(0x2421) : char16_t(0x2400 + code);
}

QString escapeOf(char16_t code)
{
    switch (code) {
    case '\t':
        return QStringLiteral("\\t");
    case '\n':
        return QStringLiteral("\\n");
    case '\r':
        return QStringLiteral("\\r");
    default:
        // Padding to three octal digits keeps a digit that follows apart from the escape: 0x1b is
        // 27 and becomes \033.
        return QStringLiteral("\\%1").arg(unsigned(code), 3, 8, QLatin1Char('0'));
    }
}

} // namespace

QString VLSingleLineText::fromText(const QString& text)
{
    if (std::none_of(text.cbegin(), text.cend(), [](QChar c) { return isControlCharacter(c.unicode()); }))
        return text;
    const QFontMetrics metrics(QGuiApplication::font());
    return fromText(text, [&metrics](char16_t picture) { return metrics.inFont(QChar(picture)); });
}

QString VLSingleLineText::fromPath(const QString& path)
{
    if (std::none_of(path.cbegin(), path.cend(), [](QChar c) { return isControlCharacter(c.unicode()); }))
        return path;
    const QFontMetrics metrics(QGuiApplication::font());
    return fromPath(path, [&metrics](char16_t picture) { return metrics.inFont(QChar(picture)); });
}

QString VLSingleLineText::fromPath(const QString& path,
                                   const std::function<bool(char16_t picture)>& fontHasPicture)
{
    const bool isQuoted = std::any_of(path.cbegin(), path.cend(), [&fontHasPicture](QChar c) {
        return isControlCharacter(c.unicode()) && !fontHasPicture(pictureOf(c.unicode()));
    });
    if (!isQuoted)
        return fromText(path, fontHasPicture);
    QString quoted(u'"');
    for (const QChar character : path) {
        // This has to come before fromText, whose own backslashes would otherwise be doubled: a
        // tab between a and b ends as "a\tb", with one backslash.
        if (character == u'\\' || character == u'"')
            quoted += u'\\';
        quoted += character;
    }
    return fromText(quoted, fontHasPicture) + u'"';
}

QString VLSingleLineText::fromText(const QString& text,
                                   const std::function<bool(char16_t picture)>& fontHasPicture)
{
    QString line;
    line.reserve(text.size());
    for (const QChar character : text) {
        const char16_t code = character.unicode();
        if (!isControlCharacter(code))
            line += character;
        else if (fontHasPicture(pictureOf(code)))
            line += QChar(pictureOf(code));
        else
            line += escapeOf(code);
    }
    return line;
}
