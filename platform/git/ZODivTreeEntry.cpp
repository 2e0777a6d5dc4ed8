#include "ZODivTreeEntry.h"

#include "Error.h"
#include "GitArguments.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

#include <algorithm>

namespace {

ErrorPtr parseError(QByteArrayView line)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
                       {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QStringLiteral("ls-tree")},
                        {QString::fromLatin1(ZODivOutputParserLineErrorKey), QString::fromUtf8(line)}});
}

// A short ASCII field widened in place, so that a mode or a type costs no allocation.
class ShortField {
public:
    explicit ShortField(QByteArrayView field)
        : m_size(std::min<qsizetype>(field.size(), Capacity))
    {
        for (qsizetype at = 0; at < m_size; ++at)
            m_text[at] = char16_t(uchar(field[at]));
    }
    // Longer than any mode or type: reads as none.
    QStringView view() const { return m_size < Capacity ? QStringView(m_text, m_size) : QStringView(); }

private:
    static constexpr qsizetype Capacity = 16;
    char16_t m_text[Capacity] = {};
    qsizetype m_size;
};

} // namespace

std::optional<QList<ZODivTreeEntry>>
ZODivTreeEntry::allTreeEntriesForRevision(const QString& revision, const std::optional<QString>& filePath,
                                          const ZODivRepository& repository, ZODivTreeEntryOptions options,
                                          ErrorPtr* error)
{
    const bool filesOnly = options & ZODivTreeEntryOptionFilesOnly;
    const bool recursive = options & ZODivTreeEntryOptionRecursive;
    GitArguments arguments{QStringLiteral("ls-tree"), QStringLiteral("-z"), QStringLiteral("--full-tree")};
    arguments.addIf(!filesOnly, QStringLiteral("-l"))
        .addIf(recursive, QStringLiteral("-r"))
        .addIf(recursive && !filesOnly, QStringLiteral("-t"));
    arguments.addRevision(revision);
    if (filePath)
        arguments.addPath(*filePath);
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    return treeEntriesFromListOutput(*output, !filesOnly, error);
}

std::optional<QList<ZODivTreeEntry>> ZODivTreeEntry::treeEntriesFromListOutput(const QByteArray& output,
                                                                               bool hasSizes, ErrorPtr* error)
{
    // Read in place: a large tree lists hundreds of thousands of entries.
    QList<ZODivTreeEntry> entries;
    const QByteArrayView all(output);
    qsizetype begin = 0;
    while (begin < all.size()) {
        qsizetype end = all.indexOf('\0', begin);
        if (end < 0)
            end = all.size();
        const QByteArrayView line = all.sliced(begin, end - begin);
        begin = end + 1;
        if (line.isEmpty())
            continue;
        // "<mode> SP <type> SP <hash> [SP+ <size or ->] TAB <path>"; the path may hold anything.
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0) {
            setError(error, parseError(line));
            return std::nullopt;
        }
        QByteArrayView fields[4];
        qsizetype fieldCount = 0;
        const QByteArrayView header = line.first(tab);
        for (qsizetype at = 0; at < header.size();) {
            if (header[at] == ' ') {
                ++at;
                continue;
            }
            qsizetype fieldEnd = at;
            while (fieldEnd < header.size() && header[fieldEnd] != ' ')
                ++fieldEnd;
            if (fieldCount == 4) {
                fieldCount = 5;
                break;
            }
            fields[fieldCount++] = header.sliced(at, fieldEnd - at);
            at = fieldEnd;
        }
        if (fieldCount != (hasSizes ? 4 : 3)) {
            setError(error, parseError(line));
            return std::nullopt;
        }
        ZODivTreeEntry entry;
        entry.fileMode = ZODivFileModeFromGitMode(ShortField(fields[0]).view());
        entry.objectType = ZODivObjectTypeFromName(ShortField(fields[1]).view());
        entry.objectHash = QString::fromLatin1(fields[2]);
        entry.filePath = QString::fromUtf8(line.sliced(tab + 1));
        bool hasValidSize = true;
        if (hasSizes) {
            bool isNumber = false;
            const qint64 size = fields[3].toLongLong(&isNumber);
            if (isNumber)
                entry.fileSize = size;
            hasValidSize = isNumber || fields[3] == "-";
        }
        if (entry.objectType == ZODivObjectType::None || entry.objectHash.isEmpty() ||
            entry.filePath.isEmpty() || !hasValidSize) {
            setError(error, parseError(line));
            return std::nullopt;
        }
        entries.append(std::move(entry));
    }
    return entries;
}
