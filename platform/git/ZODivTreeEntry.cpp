#include "ZODivTreeEntry.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivConfig.h"
#include "ZODivError.h"
#include "ZODivRepository.h"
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
    explicit ListParser(bool hasSizes)
        : m_hasSizes(hasSizes)
    {
    }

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
        // "<mode> SP <type> SP <hash> [SP+ <size or ->] TAB <path>"; the path may hold anything.
        const qsizetype tab = line.indexOf('\t');
        if (tab < 0) {
            m_error = parseError(line);
            return;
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
        if (fieldCount != (m_hasSizes ? 4 : 3)) {
            m_error = parseError(line);
            return;
        }
        ZODivTreeEntry entry;
        entry.fileMode = ZODivFileModeFromGitMode(ShortField(fields[0]).view());
        entry.objectType = ZODivObjectTypeFromName(ShortField(fields[1]).view());
        entry.objectHash = QString::fromLatin1(fields[2]);
        entry.filePath = QString::fromUtf8(line.sliced(tab + 1));
        bool hasValidSize = true;
        if (m_hasSizes) {
            bool isNumber = false;
            const qint64 size = fields[3].toLongLong(&isNumber);
            if (isNumber)
                entry.fileSize = size;
            hasValidSize = isNumber || fields[3] == "-";
        }
        if (entry.objectType == ZODivObjectType::None || entry.objectHash.isEmpty() ||
            entry.filePath.isEmpty() || !hasValidSize) {
            m_error = parseError(line);
            return;
        }
        m_entries.append(std::move(entry));
    }

    bool m_hasSizes;
    QByteArray m_rest;
    QList<ZODivTreeEntry> m_entries;
    ErrorPtr m_error;
};

// Whether git fetches the objects it lacks from a remote, as in a clone made with a filter: set
// by "extensions.partialClone" or by any "remote.<name>.promisor".
std::optional<bool> hasPromisorRemote(const ZODivRepository& repository, ErrorPtr* error)
{
    const std::optional<QMap<QString, QStringList>> values =
        ZODivConfig::configWithRepository(repository).allEffectiveConfigValues(error);
    if (!values)
        return std::nullopt;
    for (auto it = values->cbegin(); it != values->cend(); ++it) {
        if (it.value().isEmpty())
            continue;
        const QString& value = it.value().last();
        if (it.key() == QLatin1String("extensions.partialclone") && !value.isEmpty())
            return true;
        if (it.key().startsWith(QLatin1String("remote.")) && it.key().endsWith(QLatin1String(".promisor")) &&
            ZODivConfig::booleanFromValue(value).value_or(false))
            return true;
    }
    return false;
}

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
    // A size is read from the blob, which a partial clone fetches from its server one by one: a
    // listing there would download every file, or fail with the server gone. It goes without sizes.
    bool listsSizes = !filesOnly;
    if (listsSizes) {
        const std::optional<bool> isPartialClone = hasPromisorRemote(repository, error);
        if (!isPartialClone)
            return false;
        listsSizes = !*isPartialClone;
    }
    GitArguments arguments{QStringLiteral("ls-tree"), QStringLiteral("-z"), QStringLiteral("--full-tree")};
    arguments.addIf(listsSizes, QStringLiteral("-l"))
        .addIf(recursive, QStringLiteral("-r"))
        .addIf(recursive && !filesOnly, QStringLiteral("-t"));
    arguments.addTreeBeforePaths(revision);
    if (filePath)
        arguments.addPath(*filePath);
    std::optional<GitRunRequest> request = ZODivRepositoryCommand::request(
        repository, arguments, ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!request)
        return false;
    // Read while git lists; each chunk's entries go on at once.
    ListParser parser(listsSizes);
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
                                                                               bool hasSizes, ErrorPtr* error)
{
    ListParser parser(hasSizes);
    parser.addOutput(output);
    return parser.finish(error);
}
