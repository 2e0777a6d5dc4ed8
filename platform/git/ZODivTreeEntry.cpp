#include "ZODivTreeEntry.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

#include <algorithm>
#include <utility>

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

// `git ls-tree -z` output in the chunks it arrives in; an entry cut by a chunk's end waits for the
// rest. The first malformed entry stops the parse.
class ListParser {
public:
    void addOutput(const QByteArray& chunk)
    {
        if (m_error)
            return;
        if (m_rest.isEmpty()) {
            m_rest = chunk.sliced(parseEntries(chunk));
            return;
        }
        m_rest.append(chunk);
        m_rest.remove(0, parseEntries(m_rest));
    }

    // The entries read so far, which the parser forgets.
    QList<ZODivTreeEntry> takeEntries() { return std::exchange(m_entries, {}); }

    std::optional<QList<ZODivTreeEntry>> finish(ErrorPtr* error)
    {
        if (!m_error && !m_rest.isEmpty())
            parseEntry(m_rest);
        if (m_error) {
            setError(error, m_error);
            return std::nullopt;
        }
        return std::move(m_entries);
    }

private:
    // The length of the entries read, each ended by a NUL.
    qsizetype parseEntries(QByteArrayView output)
    {
        qsizetype begin = 0;
        while (!m_error) {
            const qsizetype end = output.indexOf('\0', begin);
            if (end < 0)
                break;
            parseEntry(output.sliced(begin, end - begin));
            begin = end + 1;
        }
        return begin;
    }

    void parseEntry(QByteArrayView line)
    {
        if (line.isEmpty())
            return;
        // "<mode> SP <type> SP <hash> TAB <path>"; the path may hold anything.
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0) {
            m_error = parseError(line);
            return;
        }
        QByteArrayView fields[3];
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
            if (fieldCount == 3) {
                fieldCount = 4;
                break;
            }
            fields[fieldCount++] = header.sliced(at, fieldEnd - at);
            at = fieldEnd;
        }
        if (fieldCount != 3) {
            m_error = parseError(line);
            return;
        }
        ZODivTreeEntry entry;
        entry.fileMode = ZODivFileModeFromGitMode(ShortField(fields[0]).view());
        entry.objectType = ZODivObjectTypeFromName(ShortField(fields[1]).view());
        entry.objectHash = QString::fromLatin1(fields[2]);
        entry.filePath = QString::fromUtf8(line.sliced(tab + 1));
        if (entry.objectType == ZODivObjectType::None || entry.objectHash.isEmpty() ||
            entry.filePath.isEmpty()) {
            m_error = parseError(line);
            return;
        }
        m_entries.append(std::move(entry));
    }

    QByteArray m_rest;
    QList<ZODivTreeEntry> m_entries;
    ErrorPtr m_error;
};

} // namespace

std::optional<QList<ZODivTreeEntry>>
ZODivTreeEntry::allTreeEntriesForRevision(const QString& revision, const std::optional<QString>& filePath,
                                          const ZODivRepository& repository, ZODivTreeEntryOptions options,
                                          ErrorPtr* error)
{
    QList<ZODivTreeEntry> entries;
    const auto append = [&entries](Batch&& batch) {
        if (entries.isEmpty())
            entries = std::move(batch);
        else
            entries.append(std::move(batch));
    };
    if (!streamTreeEntriesForRevision(revision, filePath, repository, options, append, error))
        return std::nullopt;
    return entries;
}

bool ZODivTreeEntry::streamTreeEntriesForRevision(
    const QString& revision, const std::optional<QString>& filePath, const ZODivRepository& repository,
    ZODivTreeEntryOptions options, const std::function<void(Batch&& batch)>& batchHandler, ErrorPtr* error)
{
    const bool filesOnly = options & ZODivTreeEntryOptionFilesOnly;
    const bool recursive = options & ZODivTreeEntryOptionRecursive;
    // No sizes ("-l"): no view shows them, and git reads each from its blob, which costs as long
    // again as the listing and makes a partial clone fetch every listed file from its server.
    GitArguments arguments{QStringLiteral("ls-tree"), QStringLiteral("-z"), QStringLiteral("--full-tree")};
    arguments.addIf(recursive, QStringLiteral("-r")).addIf(recursive && !filesOnly, QStringLiteral("-t"));
    arguments.addTreeBeforePaths(revision);
    if (filePath)
        arguments.addPath(*filePath);
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return false;
    // Read while git lists; each chunk's entries go on at once.
    ListParser parser;
    request->standardOutputHandler = [&parser, &batchHandler](const QByteArray& chunk) {
        parser.addOutput(chunk);
        if (QList<ZODivTreeEntry> batch = parser.takeEntries(); !batch.isEmpty())
            batchHandler(std::move(batch));
    };
    if (!GitRunner::outputOfRun(*request, error))
        return false;
    std::optional<QList<ZODivTreeEntry>> last = parser.finish(error);
    if (!last)
        return false;
    if (!last->isEmpty())
        batchHandler(std::move(*last));
    return true;
}

std::optional<QList<ZODivTreeEntry>> ZODivTreeEntry::treeEntriesFromListOutput(const QByteArray& output,
                                                                               ErrorPtr* error)
{
    ListParser parser;
    parser.addOutput(output);
    return parser.finish(error);
}
