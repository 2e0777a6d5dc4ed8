#include "ZODivDiffParser.h"

#include "Error.h"
#include "ZODivError.h"

namespace {

struct RawRecord {
    ZODivDiff::Data data;
    int expectedSections = 1; // a type change is a deletion and an addition
};

ErrorPtr parseError(const QByteArray& line)
{
    return Error::make(
        QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
        {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QStringLiteral("diff")},
         {QString::fromLatin1(ZODivOutputParserLineErrorKey), QString::fromUtf8(line.left(200))}});
}

// ":100644 100644 <sha> <sha> M\0path\0" or, for a merge, "::m1 m2 mR s1 s2 sR MM\0path\0".
std::optional<RawRecord> rawRecord(const QByteArray& output, qsizetype& position)
{
    const qsizetype headerEnd = output.indexOf('\0', position);
    if (headerEnd < 0)
        return std::nullopt;
    const QByteArray header = output.mid(position, headerEnd - position);
    qsizetype colons = 0;
    while (colons < header.size() && header[colons] == ':')
        ++colons;
    const QList<QByteArray> fields = header.mid(colons).split(' ');
    const qsizetype files = colons + 1;
    if (colons == 0 || fields.size() != 2 * files + 1)
        return std::nullopt;
    RawRecord record;
    record.data.numberOfParents = int(colons);
    bool ok = true;
    record.data.originalFileMode = fields[0].toUInt(&ok, 8);
    if (!ok)
        return std::nullopt;
    record.data.fileMode = fields[files - 1].toUInt(&ok, 8);
    if (!ok)
        return std::nullopt;
    const QByteArray status = fields.last();
    if (status.isEmpty())
        return std::nullopt;
    if (colons == 1) {
        record.data.status = status[0];
        record.data.similarityIndex = status.mid(1).toInt();
    } else {
        // One letter per parent: a merge adds or deletes a file only when it does so for all.
        record.data.status = status.count(status[0]) == status.size() ? status[0] : 'M';
    }
    position = headerEnd + 1;
    auto nextPath = [&]() -> std::optional<QByteArray> {
        const qsizetype end = output.indexOf('\0', position);
        if (end < 0)
            return std::nullopt;
        QByteArray path = output.mid(position, end - position);
        position = end + 1;
        return path;
    };
    const auto firstPath = nextPath();
    if (!firstPath)
        return std::nullopt;
    record.data.filePathBytes = record.data.oldFilePathBytes = *firstPath;
    if (colons == 1 && (record.data.status == 'R' || record.data.status == 'C')) {
        const auto secondPath = nextPath();
        if (!secondPath)
            return std::nullopt;
        record.data.filePathBytes = *secondPath;
    }
    record.expectedSections = record.data.status == 'T' ? 2 : 1;
    return record;
}

bool isSectionHeader(const QByteArray& output, qsizetype lineStart)
{
    return QByteArrayView(output).sliced(lineStart).startsWith("diff --");
}

QByteArray expectedHeader(const ZODivDiff::Data& data)
{
    if (data.numberOfParents > 1)
        return "diff --cc " + ZODivDiffParser::quotedPath(data.filePathBytes);
    return "diff --git " + ZODivDiffParser::quotedPath("a/" + data.oldFilePathBytes) + ' ' +
           ZODivDiffParser::quotedPath("b/" + data.filePathBytes);
}

bool headerMatches(const QByteArray& line, const ZODivDiff::Data& data)
{
    const QByteArray expected = expectedHeader(data);
    if (data.numberOfParents > 1 && line.startsWith("diff --combined "))
        return line.mid(16) == expected.mid(10);
    return line == expected;
}

// "-12,3" or "+7": location and length (1 when left out).
std::optional<ZODivLineRange> lineRange(const QByteArray& field)
{
    const QList<QByteArray> parts = field.mid(1).split(',');
    bool ok = true;
    ZODivLineRange range;
    range.location = parts[0].toLongLong(&ok);
    if (!ok || parts.size() > 2)
        return std::nullopt;
    range.length = parts.size() == 2 ? parts[1].toLongLong(&ok) : 1;
    if (!ok)
        return std::nullopt;
    return range;
}

struct SectionParse {
    bool isBinary = false;
    QList<ZODivDiffChunk> chunks;
};

std::optional<SectionParse> parseSection(const QByteArray& section, int parents, bool isSubmodule)
{
    SectionParse result;
    const QList<QByteArray> lines = section.split('\n');
    qsizetype index = 1;
    qsizetype offset = lines[0].size() + 1;
    for (; index < lines.size() && !lines[index].startsWith("@@"); ++index) {
        if (lines[index].startsWith("Binary files ") || lines[index] == "GIT binary patch")
            result.isBinary = true;
        offset += lines[index].size() + 1;
    }
    const QByteArray atSigns(parents + 1, '@');
    while (index < lines.size() && lines[index].startsWith("@@")) {
        const QByteArray& header = lines[index];
        const qsizetype chunkStart = offset;
        const qsizetype rangesEnd = header.indexOf(" " + atSigns, atSigns.size());
        if (!header.startsWith(atSigns + ' ') || rangesEnd < 0)
            return std::nullopt;
        const QList<QByteArray> fields =
            header.mid(atSigns.size() + 1, rangesEnd - atSigns.size() - 1).split(' ');
        if (fields.size() != parents + 1)
            return std::nullopt;
        QList<ZODivLineRange> ranges;
        for (const QByteArray& field : fields) {
            const auto range = lineRange(field);
            if (!range)
                return std::nullopt;
            ranges.append(*range);
        }
        QList<qint64> next;
        for (const ZODivLineRange& range : ranges)
            next.append(range.location);
        QList<ZODivDiffChunkLine> chunkLines;
        offset += header.size() + 1;
        ++index;
        for (; index < lines.size() && !lines[index].startsWith('@') && !lines[index].isEmpty(); ++index) {
            const QByteArray& line = lines[index];
            offset += line.size() + 1;
            if (line.startsWith('\\')) {
                chunkLines.append(ZODivDiffChunkLine(ZODivDiffChunkLineType::NoNewlineAtEndOfFile,
                                                     line.mid(2), QList<qint64>(parents + 1, 0)));
                continue;
            }
            if (line.size() < parents)
                return std::nullopt;
            const QByteArray markers = line.left(parents);
            QList<qint64> numbers(parents + 1, 0);
            ZODivDiffChunkLineType type = ZODivDiffChunkLineType::Context;
            if (markers.contains('-')) {
                type = ZODivDiffChunkLineType::Deleted;
                for (int i = 0; i < parents; ++i) {
                    if (markers[i] == '-')
                        numbers[i] = next[i]++;
                }
            } else {
                if (markers.contains('+'))
                    type = ZODivDiffChunkLineType::Added;
                for (int i = 0; i < parents; ++i) {
                    if (markers[i] == ' ')
                        numbers[i] = next[i]++;
                    else if (markers[i] != '+')
                        return std::nullopt;
                }
                numbers[parents] = next[parents]++;
            }
            chunkLines.append(ZODivDiffChunkLine(type, line.mid(parents), std::move(numbers)));
        }
        // The last line keeps its line feed unless the section ended without one.
        const qsizetype chunkEnd = qMin(offset, section.size());
        result.chunks.append(ZODivDiffChunk(section.mid(chunkStart, chunkEnd - chunkStart), std::move(ranges),
                                            std::move(chunkLines), isSubmodule));
        // Blank lines that end the section (a truncated read) are not lines of the chunk.
        while (index < lines.size() && lines[index].isEmpty()) {
            offset += 1;
            ++index;
        }
    }
    return result;
}

} // namespace

QByteArray ZODivDiffParser::quotedPath(const QByteArray& path)
{
    auto mustQuote = [](uchar c) { return c < 0x20 || c == '"' || c == '\\' || c >= 0x7f; };
    if (std::none_of(path.begin(), path.end(), [&](char c) { return mustQuote(uchar(c)); }))
        return path;
    QByteArray quoted("\"");
    for (const char character : path) {
        const uchar c = uchar(character);
        static const char escapes[] = "abtnvfr";
        if (c >= 7 && c <= 13) {
            quoted += '\\';
            quoted += escapes[c - 7];
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += char(c);
        } else if (mustQuote(c)) {
            quoted += '\\';
            quoted += char('0' + ((c >> 6) & 7));
            quoted += char('0' + ((c >> 3) & 7));
            quoted += char('0' + (c & 7));
        } else {
            quoted += char(c);
        }
    }
    return quoted + '"';
}

std::optional<QList<ZODivDiff>> ZODivDiffParser::diffsFromOutput(const QByteArray& output, bool isComplete,
                                                                 ErrorPtr* error)
{
    QList<RawRecord> records;
    qsizetype position = 0;
    while (position < output.size() && output[position] == ':') {
        auto record = rawRecord(output, position);
        if (!record) {
            if (!isComplete)
                break;
            setError(error, parseError(output.mid(position)));
            return std::nullopt;
        }
        records.append(std::move(*record));
    }
    if (position < output.size() && output[position] == '\0')
        ++position;

    // Sections in output order; a section that matches no further record is malformed output.
    QList<qsizetype> sectionsRead(records.size(), 0);
    qsizetype recordIndex = 0;
    while (position < output.size()) {
        qsizetype end = position;
        do {
            end = output.indexOf('\n', end);
            end = end < 0 ? output.size() : end + 1;
        } while (end < output.size() && !isSectionHeader(output, end));
        const QByteArray section = output.mid(position, end - position);
        const bool sectionIsWhole = isComplete || end < output.size();
        const QByteArray headerLine = section.left(section.indexOf('\n'));
        while (recordIndex < records.size() &&
               (sectionsRead[recordIndex] == records[recordIndex].expectedSections ||
                !headerMatches(headerLine, records[recordIndex].data)))
            ++recordIndex;
        if (recordIndex == records.size()) {
            setError(error, parseError(headerLine));
            return std::nullopt;
        }
        ZODivDiff::Data& data = records[recordIndex].data;
        if (!sectionIsWhole) {
            data.isTooLarge = true;
            break;
        }
        const bool isSubmodule = data.fileMode == 0160000 || data.originalFileMode == 0160000;
        const auto parsed = parseSection(section, data.numberOfParents, isSubmodule);
        if (!parsed) {
            setError(error, parseError(headerLine));
            return std::nullopt;
        }
        data.isBinary = data.isBinary || parsed->isBinary;
        data.chunks.append(parsed->chunks);
        data.rawDiff.append(section);
        ++sectionsRead[recordIndex];
        position = end;
    }

    QList<ZODivDiff> diffs;
    for (qsizetype i = 0; i < records.size(); ++i) {
        if (!isComplete && sectionsRead[i] < records[i].expectedSections && i >= recordIndex) {
            records[i].data.isTooLarge = true;
            records[i].data.chunks.clear();
        }
        diffs.append(ZODivDiff(std::move(records[i].data)));
    }
    return diffs;
}
