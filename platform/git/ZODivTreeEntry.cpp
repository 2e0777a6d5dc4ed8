#include "ZODivTreeEntry.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

namespace {

ErrorPtr parseError(const QByteArray& line)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                       {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QStringLiteral("ls-tree")},
                        {QString::fromLatin1(ZODivOutputParserLineErrorKey), QString::fromUtf8(line)}});
}

} // namespace

std::optional<QList<ZODivTreeEntry>>
ZODivTreeEntry::allTreeEntriesForRevision(const QString& revision, const std::optional<QString>& filePath,
                                          const ZODivRepository& repository, ZODivTreeEntryOptions options,
                                          ErrorPtr* error)
{
    GitArguments arguments{QStringLiteral("ls-tree"), QStringLiteral("-z"), QStringLiteral("-l"),
                           QStringLiteral("--full-tree")};
    if (options & ZODivTreeEntryOptionRecursive)
        arguments.add({QStringLiteral("-r"), QStringLiteral("-t")});
    arguments.addRevision(revision);
    if (filePath)
        arguments.addPath(*filePath);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    return treeEntriesFromListOutput(*output, error);
}

std::optional<QList<ZODivTreeEntry>> ZODivTreeEntry::treeEntriesFromListOutput(const QByteArray& output,
                                                                               ErrorPtr* error)
{
    QList<ZODivTreeEntry> entries;
    for (const QByteArray& line : output.split('\0')) {
        if (line.isEmpty())
            continue;
        // "<mode> SP <type> SP <hash> SP+ <size or -> TAB <path>"; the path may hold anything.
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0) {
            setError(error, parseError(line));
            return std::nullopt;
        }
        const QList<QByteArray> fields = line.left(tab).simplified().split(' ');
        if (fields.size() != 4) {
            setError(error, parseError(line));
            return std::nullopt;
        }
        ZODivTreeEntry entry;
        entry.fileMode = ZODivFileModeFromGitMode(QString::fromLatin1(fields[0]));
        entry.objectType = ZODivObjectTypeFromName(QString::fromLatin1(fields[1]));
        entry.objectHash = QString::fromLatin1(fields[2]);
        entry.filePath = QString::fromUtf8(line.mid(tab + 1));
        bool isNumber = false;
        const qint64 size = fields[3].toLongLong(&isNumber);
        if (isNumber)
            entry.fileSize = size;
        if (entry.objectType == ZODivObjectType::None || entry.objectHash.isEmpty() ||
            entry.filePath.isEmpty() || (!isNumber && fields[3] != "-")) {
            setError(error, parseError(line));
            return std::nullopt;
        }
        entries.append(entry);
    }
    return entries;
}
