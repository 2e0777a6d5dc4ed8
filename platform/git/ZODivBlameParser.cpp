/*
 * Turns the bytes of a blame run into runs of lines with their commits, however the chunks cut the
 * text. Each newline-ended line goes from feed to parseLine, where a header opens a run, the field
 * lines below it fill in the commit, and a "filename" or text line closes the run and calls the
 * handler. Commits stay stored by hash, because git omits their fields when a later run names them
 * again. The first malformed line stops the parsing for good, and finish, called after the last
 * chunk, reports it.
 */
#include "ZODivBlameParser.h"

#include "Error.h"
#include "GitOutputText.h"
#include "ZODivError.h"

namespace {

// Zero is refused like any non-number, since line numbers and line counts start at 1.
bool parseNumber(QByteArrayView text, quint64* number)
{
    bool ok = false;
    *number = text.toULongLong(&ok);
    return ok && *number > 0;
}

QString email(QByteArrayView text)
{
    // git writes "<address>".
    if (text.startsWith('<') && text.endsWith('>'))
        text = text.sliced(1, text.size() - 2);
    return QString::fromUtf8(text);
}

QDateTime date(QByteArrayView text)
{
    bool ok = false;
    const qint64 seconds = text.toLongLong(&ok);
    // A time that is no number gives an invalid QDateTime and does not fail the blame.
    return ok ? QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC) : QDateTime();
}

} // namespace

ZODivBlameParser::ZODivBlameParser(Handler handler)
    : m_handler(std::move(handler))
{
}

QByteArray ZODivBlameParser::unquotedPath(const QByteArray& path)
{
    if (path.size() < 2 || !path.startsWith('"') || !path.endsWith('"'))
        return path;
    QByteArray bytes;
    bytes.reserve(path.size());
    for (qsizetype index = 1; index < path.size() - 1; ++index) {
        const char c = path[index];
        // A backslash just before the closing quote has nothing to escape and is kept as it is.
        if (c != '\\' || index + 1 >= path.size() - 1) {
            bytes.append(c);
            continue;
        }
        const char escaped = path[++index];
        // Three octal digits make one byte: "\303" is (3 << 6) | (0 << 3) | 3 = 195, the first
        // byte of a UTF-8 "é".
        if (escaped >= '0' && escaped <= '7' && index + 2 < path.size() - 1) {
            bytes.append(
                char(((escaped - '0') << 6) | ((path[index + 1] - '0') << 3) | (path[index + 2] - '0')));
            index += 2;
            continue;
        }
        // The two arrays match by position ("n" and the newline are both at index 3), so they must
        // be changed together.
        static const QByteArray from("abtnvfr\"\\");
        static const QByteArray to("\a\b\t\n\v\f\r\"\\");
        const qsizetype found = from.indexOf(escaped);
        bytes.append(found >= 0 ? to[found] : escaped);
    }
    return bytes;
}

void ZODivBlameParser::feed(const QByteArray& chunk)
{
    if (m_hasFailed)
        return;
    m_pending.append(chunk);
    qsizetype start = 0;
    for (qsizetype end = m_pending.indexOf('\n', start); end >= 0 && !m_hasFailed;
         end = m_pending.indexOf('\n', start)) {
        parseLine(QByteArrayView(m_pending).sliced(start, end - start));
        start = end + 1;
    }
    // Removed once, after the loop, since parseLine works on views into this buffer. What stays is
    // the unfinished last line, which the next chunk completes.
    m_pending.remove(0, start);
}

bool ZODivBlameParser::finish(ErrorPtr* error)
{
    // A last line without its newline stays in m_pending and so counts as cut off.
    if (!m_hasFailed && m_pending.isEmpty() && !m_isInGroup)
        return true;
    const QByteArray line = m_hasFailed ? m_failedLine : m_pending.left(200);
    setError(error, Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                                {{QStringLiteral("output"), QString::fromUtf8(line)}}));
    return false;
}

void ZODivBlameParser::parseLine(QByteArrayView line)
{
    const auto fail = [this, line] {
        m_hasFailed = true;
        // A copy, because the view dies when feed trims the buffer.
        m_failedLine = line.first(std::min<qsizetype>(line.size(), 200)).toByteArray();
    };
    if (line.startsWith('\t')) {
        // Porcelain's text of a line: the run it starts is known by now.
        if (m_isInGroup)
            completeGroup();
        return;
    }
    const qsizetype space = line.indexOf(' ');
    const QByteArrayView key = space < 0 ? line : line.first(space);
    const QByteArrayView value = space < 0 ? QByteArrayView() : line.sliced(space + 1);
    // Object names have 40 hex digits with SHA-1 and 64 with SHA-256; no field key handled below
    // is that long.
    if (key.size() == 40 || key.size() == 64) {
        const QList<QByteArrayView> fields = [value] {
            QList<QByteArrayView> parts;
            for (QByteArrayView rest = value; !rest.isEmpty();) {
                const qsizetype next = rest.indexOf(' ');
                parts.append(next < 0 ? rest : rest.first(next));
                rest = next < 0 ? QByteArrayView() : rest.sliced(next + 1);
            }
            return parts;
        }();
        quint64 original = 0;
        quint64 final = 0;
        if (fields.size() < 2 || fields.size() > 3 || !parseNumber(fields[0], &original) ||
            !parseNumber(fields[1], &final))
            return fail();
        // Porcelain's later lines of a run repeat the header without a count.
        if (fields.size() == 2)
            return;
        // A counted header inside an open run means that the run before never reached its end.
        if (m_isInGroup)
            return fail();
        m_group = ZODivBlameGroup();
        m_group.commitHash = QString::fromLatin1(key);
        m_group.originalLineNumber = original;
        m_group.finalLineNumber = final;
        if (!parseNumber(fields[2], &m_group.numberOfLines))
            return fail();
        m_isInGroup = true;
        // Creates the commit at its first run and finds the fields already read at later ones.
        ZODivBlameCommit& commit = m_commits[m_group.commitHash];
        commit.commitHash = m_group.commitHash;
        return;
    }
    if (!m_isInGroup)
        return fail();
    ZODivBlameCommit& commit = m_commits[m_group.commitHash];
    if (key == "author")
        commit.authorName = GitOutputText::decodedAsOne(value);
    else if (key == "author-mail")
        commit.authorEmail = email(value);
    else if (key == "author-time")
        commit.authorDate = date(value);
    else if (key == "committer")
        commit.committerName = GitOutputText::decodedAsOne(value);
    else if (key == "committer-mail")
        commit.committerEmail = email(value);
    else if (key == "committer-time")
        commit.committerDate = date(value);
    else if (key == "summary")
        commit.summary = GitOutputText::decodedAsOne(value);
    else if (key == "boundary")
        commit.isBoundary = true;
    else if (key == "filename") {
        m_group.filePath = unquotedPath(value.toByteArray());
        m_lastFilePaths.insert(m_group.commitHash, m_group.filePath);
        completeGroup();
    }
    // Other keys (time zones, "previous") are not needed.
}

void ZODivBlameParser::completeGroup()
{
    // A porcelain run of a commit already described may lack the file name, so the path last seen
    // for that commit is used.
    if (m_group.filePath.isEmpty())
        m_group.filePath = m_lastFilePaths.value(m_group.commitHash);
    m_isInGroup = false;
    if (m_handler)
        m_handler(m_group, m_commits.value(m_group.commitHash));
}
