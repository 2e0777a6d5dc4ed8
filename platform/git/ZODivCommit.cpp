#include "ZODivCommit.h"

namespace {
const ZODivCommit::Fields& emptyFields()
{
    static const ZODivCommit::Fields fields;
    return fields;
}

// git ends the subject at the first empty line (or one of only blanks).
qsizetype endOfFirstParagraph(const QString& message)
{
    qsizetype lineStart = 0;
    while (lineStart < message.size()) {
        qsizetype lineEnd = message.indexOf(QLatin1Char('\n'), lineStart);
        if (lineEnd < 0)
            lineEnd = message.size();
        if (QStringView(message).mid(lineStart, lineEnd - lineStart).trimmed().isEmpty())
            return lineStart;
        lineStart = lineEnd + 1;
    }
    return message.size();
}
} // namespace

ZODivCommit::ZODivCommit() = default;

ZODivCommit::ZODivCommit(Fields fields)
    : m_data(std::make_shared<const Fields>(std::move(fields)))
{
}

const QString& ZODivCommit::commitHash() const
{
    return (m_data ? *m_data : emptyFields()).commitHash;
}

const QString& ZODivCommit::shortCommitHash() const
{
    return (m_data ? *m_data : emptyFields()).shortCommitHash;
}

const QString& ZODivCommit::treeHash() const
{
    return (m_data ? *m_data : emptyFields()).treeHash;
}

const QStringList& ZODivCommit::parentCommitHashes() const
{
    return (m_data ? *m_data : emptyFields()).parentCommitHashes;
}

const ZODivActor& ZODivCommit::author() const
{
    return (m_data ? *m_data : emptyFields()).author;
}

QDateTime ZODivCommit::authorDate() const
{
    return m_data ? QDateTime::fromSecsSinceEpoch(m_data->authorTime, Qt::UTC) : QDateTime();
}

const ZODivActor& ZODivCommit::committer() const
{
    return (m_data ? *m_data : emptyFields()).committer;
}

QDateTime ZODivCommit::committerDate() const
{
    return m_data ? QDateTime::fromSecsSinceEpoch(m_data->committerTime, Qt::UTC) : QDateTime();
}

const QStringList& ZODivCommit::refNames() const
{
    return (m_data ? *m_data : emptyFields()).refNames;
}

const QString& ZODivCommit::message() const
{
    return (m_data ? *m_data : emptyFields()).message;
}

QString ZODivCommit::subject() const
{
    const QString& text = message();
    QStringList lines = text.left(endOfFirstParagraph(text)).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join(QLatin1Char(' '));
}

std::optional<QString> ZODivCommit::body() const
{
    const QString& text = message();
    qsizetype start = endOfFirstParagraph(text);
    qsizetype end = text.size();
    // Blank lines around the body go; the indentation of its first line stays.
    while (start < end && (text[start] == QLatin1Char('\n') || text[start].isSpace())) {
        const qsizetype lineEnd = text.indexOf(QLatin1Char('\n'), start);
        if (lineEnd < 0 || !QStringView(text).mid(start, lineEnd - start).trimmed().isEmpty())
            break;
        start = lineEnd + 1;
    }
    while (end > start && text[end - 1].isSpace())
        --end;
    if (start >= end)
        return std::nullopt;
    return text.mid(start, end - start);
}
