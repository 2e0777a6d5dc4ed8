/*
 * Runs git to list or count a ref's reflog entries and turns the text it prints into
 * ZODivRefLogEntry values. entries() builds the log command from the query and passes the output
 * to entriesFromOutput(), which needs no repository and so can parse text of the same format from
 * elsewhere. The format string, the field count and the order in which the fields are read must
 * change together. When git fails, the error comes from the run; when its output has another
 * shape, it comes from parseError().
 */
#include "ZODivRefLogCommands.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

namespace {

// Hash, selector with the entry's time ("HEAD@{1700000000}"), message.
constexpr qsizetype EntryFieldCount = 3;

ErrorPtr parseError()
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                       {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QStringLiteral("reflog")}});
}

// "commit (amend): fix" gives "commit" and "fix"; a message of no command stays whole.
void readMessage(const QString& message, ZODivRefLogEntry& entry)
{
    const qsizetype separator = message.indexOf(QLatin1String(": "));
    // At 0 the message begins with ": " and would give an empty command name, so it stays whole
    // like one without a separator.
    if (separator <= 0) {
        entry.subject = message;
        return;
    }
    const QString command = message.left(separator);
    entry.commandName = command.section(QLatin1Char(' '), 0, 0);
    entry.subject = message.mid(separator + 2);
}

} // namespace

namespace ZODivRefLogCommands {

std::optional<QList<ZODivRefLogEntry>> entries(const ZODivRepository& repository, const QString& fullRefName,
                                               const Query& query, ErrorPtr* error)
{
    // log.showSignature would put gpg's lines before a signed commit's fields.
    GitArguments arguments{
        QStringLiteral("log"), QStringLiteral("--walk-reflogs"), QStringLiteral("--no-show-signature"),
        QStringLiteral("-z"),  QStringLiteral("--date=unix"),    QStringLiteral("--format=%H%x00%gd%x00%gs")};
    // Zero has to leave the option out: git takes --max-count=0 as a wish for no entries at all.
    if (query.limit > 0)
        arguments.add(QStringLiteral("--max-count=%1").arg(query.limit));
    if (query.offset > 0)
        arguments.add(QStringLiteral("--skip=%1").arg(query.offset));
    if (!query.searchPattern.isEmpty())
        arguments.add(
            {QStringLiteral("--extended-regexp"), QStringLiteral("--grep-reflog=") + query.searchPattern});
    arguments.addRevision(fullRefName);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    return entriesFromOutput(*output, error);
}

std::optional<qint64> numberOfEntries(const ZODivRepository& repository, const QString& fullRefName,
                                      ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("rev-list"), QStringLiteral("--walk-reflogs"),
                           QStringLiteral("--count")};
    arguments.addRevision(fullRefName);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    bool isNumber = false;
    const qint64 count = output->trimmed().toLongLong(&isNumber);
    // Empty output is no number either, so it ends as an error instead of a count of 0.
    if (!isNumber) {
        setError(error, parseError());
        return std::nullopt;
    }
    return count;
}

std::optional<QList<ZODivRefLogEntry>> entriesFromOutput(const QByteArray& output, ErrorPtr* error)
{
    QList<ZODivRefLogEntry> entries;
    if (output.isEmpty())
        return entries;
    QList<QByteArray> fields = output.split('\0');
    // git ends the last entry with a NUL too, which leaves one empty field after it. Just one is
    // removed, because the field before it may be an entry's empty message.
    if (fields.last().isEmpty())
        fields.removeLast();
    if (fields.size() % EntryFieldCount != 0) {
        setError(error, parseError());
        return std::nullopt;
    }
    entries.reserve(fields.size() / EntryFieldCount);
    for (qsizetype first = 0; first < fields.size(); first += EntryFieldCount) {
        ZODivRefLogEntry entry;
        entry.commitHash = QString::fromLatin1(fields[first].trimmed());
        const QByteArray& selector = fields[first + 1];
        // In "HEAD@{1700000000}", 17 characters long, open is 4, so 17 - 4 - 3 = 10 characters are
        // taken from position 6 on: the digits without "@{" and "}".
        const qsizetype open = selector.lastIndexOf("@{");
        bool isTime = false;
        const qint64 seconds =
            open < 0 ? 0 : selector.mid(open + 2, selector.size() - open - 3).toLongLong(&isTime);
        // One bad entry refuses the whole list, so a caller never gets a list with gaps.
        if (entry.commitHash.isEmpty() || !isTime) {
            setError(error, parseError());
            return std::nullopt;
        }
        entry.date = QDateTime::fromSecsSinceEpoch(seconds);
        readMessage(QString::fromUtf8(fields[first + 2]), entry);
        entries.append(entry);
    }
    return entries;
}

} // namespace ZODivRefLogCommands
