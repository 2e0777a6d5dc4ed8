/*
 * Reads and edits a file of git ignore patterns, found by a fixed name, by asking git, or by a
 * given path. An edit reads the whole file, works out the new bytes in memory and writes them back
 * in one go, and only if something changed. Comparison ignores a carriage return at a line's end,
 * while untouched lines keep theirs. No lock spans the read and the write, so a change made by
 * others in between is overwritten.
 */
#include "ZODivIgnores.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

ErrorPtr patternFileError(ZODivErrorCode code, const QString& reason)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(code),
                       {{QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

// Lines as git reads them: split at line feeds, a carriage return before one dropped.
QList<QByteArray> linesOf(const QByteArray& contents)
{
    // "a\nb\n" splits into "a", "b" and an empty piece, which is no line and is dropped; an empty
    // file thus has no lines. A blank line in the middle stays.
    QList<QByteArray> lines = contents.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    return lines;
}

} // namespace

ZODivIgnores::ZODivIgnores(QString filePath)
    : m_filePath(std::move(filePath))
{
}

ZODivIgnores ZODivIgnores::defaultIgnoresForRepository(const ZODivRepository& repository)
{
    return ZODivIgnores(QDir(repository.workingTreeDirectoryPath()).filePath(QStringLiteral(".gitignore")));
}

std::optional<ZODivIgnores> ZODivIgnores::ignoresWithExcludeFileForRepository(const ZODivRepository& repository,
                                                                               ErrorPtr* error)
{
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        repository, GitArguments{QStringLiteral("rev-parse"), QStringLiteral("--git-path"), QStringLiteral("info/exclude")},
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    QByteArray path = *output;
    // Strips only line breaks, since blanks may belong to the path.
    while (path.endsWith('\n') || path.endsWith('\r'))
        path.chop(1);
    if (path.isEmpty()) {
        setError(error, patternFileError(ZODivErrorCode::OutputParse, QStringLiteral("Git named no exclude file.")));
        return std::nullopt;
    }
    // A relative answer is relative to where git ran.
    const QString filePath = QString::fromUtf8(path);
    const QString base = repository.isBare() ? repository.gitDirectoryPath() : repository.workingTreeDirectoryPath();
    // For a working tree at /w, the answer ".git/info/exclude" becomes /w/.git/info/exclude; an
    // absolute answer is used as it stands.
    return ZODivIgnores(QDir::isAbsolutePath(filePath) ? filePath : QDir(base).filePath(filePath));
}

ZODivIgnores ZODivIgnores::ignoresWithFilePath(const QString& filePath)
{
    return ZODivIgnores(filePath);
}

QString ZODivIgnores::stringByEscapingReservedGitPatternCharacters(const QString& string)
{
    // Counts the blanks at the end first, so the loop below can tell them from blanks inside the
    // name, which need no quoting.
    qsizetype trailingBlanks = 0;
    while (trailingBlanks < string.size() &&
           (string[string.size() - 1 - trailingBlanks] == QLatin1Char(' ') ||
            string[string.size() - 1 - trailingBlanks] == QLatin1Char('\t')))
        ++trailingBlanks;
    QString escaped;
    escaped.reserve(string.size() + 8);
    for (qsizetype i = 0; i < string.size(); ++i) {
        const QChar c = string[i];
        const bool isReserved = c == QLatin1Char('*') || c == QLatin1Char('?') || c == QLatin1Char('[') ||
                                c == QLatin1Char('\\');
        const bool isLeadingMark = i == 0 && (c == QLatin1Char('#') || c == QLatin1Char('!'));
        const bool isTrailingBlank = i >= string.size() - trailingBlanks;
        if (isReserved || isLeadingMark || isTrailingBlank)
            escaped.append(QLatin1Char('\\'));
        escaped.append(c);
    }
    return escaped;
}

std::optional<QByteArray> ZODivIgnores::contents(ErrorPtr* error) const
{
    QFile file(m_filePath);
    // A missing file counts as empty, so patterns can be added before it exists; only one that
    // cannot be opened is an error here.
    if (!file.exists())
        return QByteArray();
    if (!file.open(QIODevice::ReadOnly)) {
        setError(error, patternFileError(ZODivErrorCode::Generic,
                                         QStringLiteral("“%1” cannot be read: %2").arg(m_filePath, file.errorString())));
        return std::nullopt;
    }
    return file.readAll();
}

bool ZODivIgnores::writeContents(const QByteArray& contents, ErrorPtr* error) const
{
    // The folder may be missing as well, and QSaveFile does not create it.
    if (!QDir().mkpath(QFileInfo(m_filePath).absolutePath())) {
        setError(error, patternFileError(ZODivErrorCode::Generic,
                                         QStringLiteral("The folder of “%1” cannot be made.").arg(m_filePath)));
        return false;
    }
    QSaveFile file(m_filePath);
    // The order matters: commit() puts the new file in place, and a failed open or short write
    // returns before it, leaving the old file.
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size() || !file.commit()) {
        setError(error, patternFileError(ZODivErrorCode::Generic,
                                         QStringLiteral("“%1” cannot be written: %2").arg(m_filePath, file.errorString())));
        return false;
    }
    return true;
}

bool ZODivIgnores::addIgnorePatterns(const QStringList& patterns, ErrorPtr* error) const
{
    // All patterns are checked before the file is read, so one bad pattern means none is added.
    for (const QString& pattern : patterns) {
        if (pattern.isEmpty() || pattern.contains(QLatin1Char('\n'))) {
            setError(error, patternFileError(ZODivErrorCode::InvalidArgument,
                                             QStringLiteral("A pattern must be one line that is not empty.")));
            return false;
        }
    }
    std::optional<QByteArray> contents = this->contents(error);
    if (!contents)
        return false;
    const QList<QByteArray> existing = linesOf(*contents);
    QByteArray added;
    for (const QString& pattern : patterns) {
        const QByteArray line = pattern.toUtf8();
        // The written line loses one carriage return when git reads it back.
        QByteArray readBack = line;
        if (readBack.endsWith('\r'))
            readBack.chop(1);
        // Looks in the lines gathered so far as well as in the file, so a pattern given twice is
        // added once. "a" and "a\r" read back alike and count as the same.
        if (existing.contains(readBack) || linesOf(added).contains(readBack))
            continue;
        added += line + '\n';
    }
    // Everything was there already; the file is not touched.
    if (added.isEmpty())
        return true;
    // Without this the first new pattern would be joined to the last line: "a" plus "b\n" would
    // read as "ab".
    if (!contents->isEmpty() && !contents->endsWith('\n'))
        contents->append('\n');
    return writeContents(*contents + added, error);
}

bool ZODivIgnores::removeIgnorePatterns(const QStringList& patterns, ErrorPtr* error) const
{
    const std::optional<QByteArray> contents = this->contents(error);
    if (!contents)
        return false;
    QList<QByteArray> targets;
    for (const QString& pattern : patterns)
        targets.append(pattern.toUtf8());
    QByteArray kept;
    bool removed = false;
    for (const QByteArray& rawLine : contents->split('\n')) {
        QByteArray line = rawLine;
        if (line.endsWith('\r'))
            line.chop(1);
        // Blank lines stay even if an empty pattern is given.
        if (targets.contains(line) && !line.isEmpty()) {
            removed = true;
            continue;
        }
        // Keeps the raw line, so its carriage return survives the rewrite.
        kept += rawLine + '\n';
    }
    // No match means no write, which also avoids creating a missing file.
    if (!removed)
        return true;
    // The last piece of split() never ended with a line break.
    kept.chop(1);
    // Removing "b" from "a\nb\n" leaves the pieces "a" and "", gathered as "a\n\n" and chopped to
    // "a\n"; from "a\nb" it leaves "a", without a final break as before.
    return writeContents(kept, error);
}

std::optional<QStringList> ZODivIgnores::allIgnorePatterns(ErrorPtr* error) const
{
    const std::optional<QByteArray> contents = this->contents(error);
    if (!contents)
        return std::nullopt;
    QStringList patterns;
    for (const QByteArray& line : linesOf(*contents)) {
        // Trimming serves the test only; the pattern is returned with its blanks, as a quoted
        // trailing one is part of it. A line starting with "\#" is a pattern, not a comment.
        if (!line.trimmed().isEmpty() && !line.startsWith('#'))
            patterns.append(QString::fromUtf8(line));
    }
    return patterns;
}
