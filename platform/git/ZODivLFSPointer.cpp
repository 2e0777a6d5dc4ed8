/*
 * Parses the bytes of a Git LFS pointer into a map of entries and refuses whatever breaks the
 * format, so that ordinary content is not taken for a pointer. The text is kept beside the map,
 * which sorts its keys and so loses the order of the lines.
 */
#include "ZODivLFSPointer.h"

#include <QRegularExpression>

ZODivLFSPointer::ZODivLFSPointer(QMap<QString, QString> allEntries, QString stringRepresentation)
    : m_allEntries(std::move(allEntries))
    , m_stringRepresentation(std::move(stringRepresentation))
{
}

std::optional<ZODivLFSPointer> ZODivLFSPointer::pointerFromData(const QByteArray& data)
{
    if (data.isEmpty() || data.size() >= MaximumSize || !data.endsWith('\n'))
        return std::nullopt;
    static const QRegularExpression keyPattern(QStringLiteral("^[a-z0-9.-]+$"));
    static const QRegularExpression oidPattern(QStringLiteral("^sha256:[0-9a-f]{64}$"));
    static const QRegularExpression sizePattern(QStringLiteral("^[0-9]+$"));
    const QString text = QString::fromUtf8(data);
    QStringList lines = text.split(QLatin1Char('\n'));
    // The required final newline leaves an empty string after the last split.
    lines.removeLast();
    QMap<QString, QString> entries;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const qsizetype space = lines[i].indexOf(QLatin1Char(' '));
        // Refuses a blank line (-1) and one that starts with a space (0).
        if (space <= 0)
            return std::nullopt;
        const QString key = lines[i].left(space);
        // "version" comes first; the others once each.
        if (!keyPattern.match(key).hasMatch() || entries.contains(key) ||
            (i == 0) != (key == QLatin1String(ZODivLFSPointerVersion)))
            return std::nullopt;
        // Only the first space separates; later ones belong to the value.
        entries.insert(key, lines[i].mid(space + 1));
    }
    const QString version = entries.value(QString::fromLatin1(ZODivLFSPointerVersion));
    if (!version.startsWith(QLatin1String("https://git-lfs.github.com/spec/")) &&
        version != QLatin1String("https://hawser.github.com/spec/v1"))
        return std::nullopt;
    // A missing entry reads as an empty string, which neither pattern matches.
    if (!oidPattern.match(entries.value(QString::fromLatin1(ZODivLFSPointerOID))).hasMatch() ||
        !sizePattern.match(entries.value(QString::fromLatin1(ZODivLFSPointerSize))).hasMatch())
        return std::nullopt;
    return ZODivLFSPointer(std::move(entries), text);
}
