/*
 * Turns the NUL-separated output of git diff commands into ZODivDiff values. The raw records come
 * first and settle which files there are and in what order. The patch text after them is cut into
 * sections, and each section is matched to a record by building the header git writes for that
 * record's paths. parseSection then checks and counts the chunk lines and builds chunks when they
 * are wanted. A second route pairs the raw records with numstat counts and reads no patch text.
 * Malformed output ends in nullopt with an error set; when a read stopped early, the diffs from
 * that point on are marked too large.
 */
#include "ZODivDiffParser.h"

#include "Error.h"
#include "ZODivError.h"

#include <QSet>
#include <QVarLengthArray>

namespace {

// The parser reads the output in place through views; only what a diff keeps (paths, patch
// bytes, chunks and lines) is copied out of it.

struct RawRecord {
    ZODivDiff::Data data;
    int expectedSections = 1; // a type change is a deletion and an addition
};

// Callers may pass everything that is left of the output, as rawRecords does, so the error keeps
// at most the first 200 bytes.
ErrorPtr parseError(QByteArrayView line)
{
    return Error::make(
        QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::OutputParse),
        {{QString::fromLatin1(ZODivOutputParserNameErrorKey), QStringLiteral("diff")},
         {QString::fromLatin1(ZODivOutputParserLineErrorKey), QString::fromUtf8(line.first(qMin(line.size(), 200)))}});
}

// Follows git's quoting with core.quotePath on, its default: control bytes, the quote, the
// backslash and bytes from 0x7f up, so a UTF-8 name with an accent is quoted too. headerMatches
// compares whole headers, so a byte judged differently here would leave its file's section without
// a record.
bool mustQuote(uchar c)
{
    return c < 0x20 || c == '"' || c == '\\' || c >= 0x7f;
}

bool needsQuoting(QByteArrayView path)
{
    return std::any_of(path.begin(), path.end(), [](char c) { return mustQuote(uchar(c)); });
}

// Splits at each space into `fields`; false past `maximum` fields.
template<qsizetype Prealloc>
bool splitAtSpaces(QByteArrayView text, QVarLengthArray<QByteArrayView, Prealloc>& fields, qsizetype maximum)
{
    qsizetype start = 0;
    while (true) {
        const qsizetype space = text.indexOf(' ', start);
        // Tested before the append, so a text with too many fields stops early: "a b c" with a
        // maximum of 2 stores "a" and "b" and fails on the third. Two spaces in a row give an
        // empty field, and an empty text gives one empty field.
        if (fields.size() == maximum)
            return false;
        fields.append(text.sliced(start, (space < 0 ? text.size() : space) - start));
        if (space < 0)
            return true;
        start = space + 1;
    }
}

// ":100644 100644 <sha> <sha> M\0path\0" or, for a merge, "::m1 m2 mR s1 s2 sR MM\0path\0".
std::optional<RawRecord> rawRecord(QByteArrayView output, qsizetype& position)
{
    const qsizetype headerEnd = output.indexOf('\0', position);
    if (headerEnd < 0)
        return std::nullopt;
    const QByteArrayView header = output.sliced(position, headerEnd - position);
    qsizetype colons = 0;
    while (colons < header.size() && header[colons] == ':')
        ++colons;
    // One file per parent plus the result. Each has a mode and a hash, and the status comes last,
    // so an ordinary record has 2 * 2 + 1 = 5 fields and a merge of two parents 2 * 3 + 1 = 7.
    const qsizetype files = colons + 1;
    QVarLengthArray<QByteArrayView, 8> fields;
    if (colons == 0 || !splitAtSpaces(header.sliced(colons), fields, 2 * files + 1) || fields.size() != 2 * files + 1)
        return std::nullopt;
    RawRecord record;
    record.data.numberOfParents = int(colons);
    bool ok = true;
    // Modes are octal, and the 000000 of a side where the file does not exist reads as 0. A merge
    // keeps the mode of its first parent here and that of the result below; those of its other
    // parents are dropped.
    record.data.originalFileMode = fields[0].toUInt(&ok, 8);
    if (!ok)
        return std::nullopt;
    record.data.fileMode = fields[files - 1].toUInt(&ok, 8);
    if (!ok)
        return std::nullopt;
    const QByteArrayView status = fields.last();
    if (status.isEmpty())
        return std::nullopt;
    // An ordinary status may carry a score: "R086" gives 'R' and 86. A bare "M" leaves an empty
    // text, which toInt turns into 0.
    if (colons == 1) {
        record.data.status = status[0];
        record.data.similarityIndex = status.sliced(1).toInt();
    } else {
        // One letter per parent: a merge adds or deletes a file only when it does so for all.
        record.data.status = status.count(status[0]) == status.size() ? status[0] : 'M';
    }
    position = headerEnd + 1;
    // Takes the text up to the next NUL and moves `position` past it, so calls must follow the
    // order of the paths in the record. A path without its NUL gives nullopt and leaves `position`
    // alone.
    auto nextPath = [&]() -> std::optional<QByteArray> {
        const qsizetype end = output.indexOf('\0', position);
        if (end < 0)
            return std::nullopt;
        QByteArray path = output.sliced(position, end - position).toByteArray();
        position = end + 1;
        return path;
    };
    const auto firstPath = nextPath();
    if (!firstPath)
        return std::nullopt;
    record.data.filePathBytes = record.data.oldFilePathBytes = *firstPath;
    // Only an ordinary rename or copy is followed by two paths, the old one first. Reading just
    // one would leave the new path where the next record is expected.
    if (colons == 1 && (record.data.status == 'R' || record.data.status == 'C')) {
        const auto secondPath = nextPath();
        if (!secondPath)
            return std::nullopt;
        record.data.filePathBytes = *secondPath;
    }
    record.expectedSections = record.data.status == 'T' ? 2 : 1;
    return record;
}

// The raw records from `position` on; a malformed one ends them in output cut off (`isComplete`
// false), else the output is malformed.
std::optional<QList<RawRecord>> rawRecords(QByteArrayView output, qsizetype& position, bool isComplete, ErrorPtr* error)
{
    QList<RawRecord> records;
    // The colon is what tells a raw record from what follows, so the loop needs no count and
    // leaves `position` at the first byte after the records.
    while (position < output.size() && output[position] == ':') {
        auto record = rawRecord(output, position);
        if (!record) {
            if (!isComplete)
                break;
            setError(error, parseError(output.sliced(position)));
            return std::nullopt;
        }
        records.append(std::move(*record));
    }
    return records;
}

// The a/ and b/ prefixes are added before quoting because git puts them inside the quotes: a path
// x, tab, y appears as "a/x\ty" with the quotes around all of it.
QByteArray expectedHeader(const ZODivDiff::Data& data)
{
    if (data.numberOfParents > 1)
        return "diff --cc " + ZODivDiffParser::quotedPath(data.filePathBytes);
    return "diff --git " + ZODivDiffParser::quotedPath("a/" + data.oldFilePathBytes) + ' ' +
           ZODivDiffParser::quotedPath("b/" + data.filePathBytes);
}

// A header is compared with the one expected, never split into paths: spaces are not quoted, so a
// name that itself holds " b/" would make the split ambiguous.
bool headerMatches(QByteArrayView line, const ZODivDiff::Data& data)
{
    // The common header, "diff --git a/<old> b/<new>" with nothing quoted, is compared in place.
    if (data.numberOfParents == 1 && !needsQuoting(data.oldFilePathBytes) && !needsQuoting(data.filePathBytes)) {
        const QByteArrayView prefix("diff --git a/");
        const QByteArrayView oldPath(data.oldFilePathBytes);
        const QByteArrayView newPath(data.filePathBytes);
        // The size comes first so that the slices after it stay within the line. For old path a.c
        // and new path b.c it must be 13 + 3 + 3 + 3 = 22.
        return line.size() == prefix.size() + oldPath.size() + 3 + newPath.size() && line.startsWith(prefix) &&
               line.sliced(prefix.size(), oldPath.size()) == oldPath &&
               line.sliced(prefix.size() + oldPath.size(), 3) == QByteArrayView(" b/") && line.endsWith(newPath);
    }
    const QByteArray expected = expectedHeader(data);
    // Both merge formats name the file alike, so what follows the 16 characters of "diff
    // --combined " is compared with what follows the 10 of "diff --cc ".
    if (data.numberOfParents > 1 && line.startsWith("diff --combined "))
        return line.sliced(16) == QByteArrayView(expected).sliced(10);
    return line == QByteArrayView(expected);
}

// "-12,3" or "+7": location and length (1 when left out).
std::optional<ZODivLineRange> lineRange(QByteArrayView field)
{
    // The first character is dropped below without a look at it, which needs a field of at least
    // one character.
    if (field.isEmpty())
        return std::nullopt;
    const QByteArrayView numbers = field.sliced(1);
    const qsizetype comma = numbers.indexOf(',');
    bool ok = true;
    ZODivLineRange range;
    range.location = (comma < 0 ? numbers : numbers.first(comma)).toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    if (comma < 0) {
        range.length = 1;
        return range;
    }
    const QByteArrayView length = numbers.sliced(comma + 1);
    range.length = length.toLongLong(&ok);
    if (!ok || length.contains(','))
        return std::nullopt;
    return range;
}

// The lines of a section as `split('\n')` gives them (a final line feed ends with an empty line),
// each with the offset it starts at.
class LineCursor {
public:
    explicit LineCursor(QByteArrayView text)
        : m_text(text)
    {
        findEnd();
    }
    // A start equal to the size is still a line, the empty one after a final line feed. "a\n"
    // gives "a" at 0 and an empty line at 2; the next advance moves the start to 3, the end.
    // line() must not be called there, as its slice would be out of range.
    bool atEnd() const { return m_start > m_text.size(); }
    QByteArrayView line() const { return m_text.sliced(m_start, m_end - m_start); }
    // At the end this is the size plus one, so parseSection limits it to the size before slicing
    // with it.
    qsizetype offset() const { return m_start; }
    void advance()
    {
        m_start = m_end + 1;
        if (!atEnd())
            findEnd();
    }

private:
    void findEnd()
    {
        const qsizetype feed = m_text.indexOf('\n', m_start);
        m_end = feed < 0 ? m_text.size() : feed;
    }

    QByteArrayView m_text;
    qsizetype m_start = 0;
    qsizetype m_end = 0;
};

bool isRunOfAtSigns(QByteArrayView text, qsizetype from, qsizetype count)
{
    if (from < 0 || from + count > text.size())
        return false;
    for (qsizetype index = from; index < from + count; ++index)
        if (text[index] != '@')
            return false;
    return true;
}

// The line counts are filled whether or not chunks are read; a summary has nothing else to take
// them from.
struct SectionParse {
    bool isBinary = false;
    QList<ZODivDiffChunk> chunks;
    qint64 linesAdded = 0;
    qint64 linesDeleted = 0;
};

// Reads one section, from its "diff --" line to its end. Line numbers are not in the patch, so
// they are counted up from the start of each range in the chunk header. Without `readsChunks` the
// same checks and counts run but no chunk is stored. A malformed chunk gives nullopt for the whole
// section.
std::optional<SectionParse> parseSection(QByteArrayView section, int parents, bool isSubmodule, bool readsChunks)
{
    SectionParse result;
    LineCursor cursor(section);
    cursor.advance();
    // The lines between the header and the first chunk are searched only for signs of a binary
    // file. A section without any "@@" line, such as a pure rename, ends here with no chunks.
    for (; !cursor.atEnd() && !cursor.line().startsWith("@@"); cursor.advance())
        if (cursor.line().startsWith("Binary files ") || cursor.line() == QByteArrayView("GIT binary patch"))
            result.isBinary = true;
    // A chunk header has one "@" more than there are parents, and as many ranges: "@@ -1,2 +1,3
    // @@" for one parent, "@@@ -1,2 -1,2 +1,3 @@@" for two.
    const qsizetype atSigns = parents + 1;
    while (!cursor.atEnd() && cursor.line().startsWith("@@")) {
        const QByteArrayView header = cursor.line();
        const qsizetype chunkStart = cursor.offset();
        if (!isRunOfAtSigns(header, 0, atSigns) || header.size() <= atSigns || header[atSigns] != ' ')
            return std::nullopt;
        // Looks for the space before the closing run of "@", since text from the file may follow
        // that run. In "@@ -12,3 +12,4 @@ int f()" the space at 8 is followed by "+", the one at
        // 14 by "@@", so the ranges are the 11 characters from 3 on.
        qsizetype rangesEnd = header.indexOf(' ', atSigns + 1);
        while (rangesEnd >= 0 && !isRunOfAtSigns(header, rangesEnd + 1, atSigns))
            rangesEnd = header.indexOf(' ', rangesEnd + 1);
        if (rangesEnd < 0)
            return std::nullopt;
        QVarLengthArray<QByteArrayView, 4> fields;
        if (!splitAtSpaces(header.sliced(atSigns + 1, rangesEnd - atSigns - 1), fields, atSigns) ||
            fields.size() != atSigns)
            return std::nullopt;
        QList<ZODivLineRange> ranges;
        ranges.reserve(atSigns);
        // The number of the next line on each side: one entry per parent in the order of the
        // header, then the result at index `parents`.
        QVarLengthArray<qint64, 4> next;
        for (const QByteArrayView field : fields) {
            const auto range = lineRange(field);
            if (!range)
                return std::nullopt;
            ranges.append(*range);
            next.append(range->location);
        }
        QList<ZODivDiffChunkLine> chunkLines;
        cursor.advance();
        // The chunk ends at a line starting with "@" or an empty one, not after the lengths its
        // header gives. Content cannot be mistaken for either, because its lines start with a
        // marker.
        for (; !cursor.atEnd() && !cursor.line().startsWith('@') && !cursor.line().isEmpty(); cursor.advance()) {
            const QByteArrayView line = cursor.line();
            if (line.startsWith('\\')) {
                // The backslash line speaks of the line before it: no line feed follows that one,
                // so a carriage return at its end is not half of a CRLF. The line is made again
                // with the same type, content and numbers, and false as its last argument.
                if (readsChunks && !chunkLines.isEmpty() && chunkLines.last().rawContent().endsWith('\r')) {
                    const ZODivDiffChunkLine last = chunkLines.takeLast();
                    chunkLines.append(
                        ZODivDiffChunkLine(last.type(), last.rawContent(), last.lineNumbers(), false));
                }
                if (readsChunks)
                    chunkLines.append(ZODivDiffChunkLine(ZODivDiffChunkLineType::NoNewlineAtEndOfFile,
                                                         line.sliced(qMin<qsizetype>(2, line.size())).toByteArray(),
                                                         QList<qint64>(atSigns, 0)));
                continue;
            }
            if (line.size() < parents)
                return std::nullopt;
            const QByteArrayView markers = line.first(parents);
            // A summary's line numbers go nowhere; only their markers are checked.
            QVarLengthArray<qint64, 4> numbers(atSigns, 0);
            ZODivDiffChunkLineType type = ZODivDiffChunkLineType::Context;
            if (markers.contains('-')) {
                type = ZODivDiffChunkLineType::Deleted;
                // A deleted line is not in the result, whose number stays 0. A blank marker beside
                // a "-" means that parent never had the line, so its counter must stand still: "-
                // x" with next at 5, 7, 6 is numbered 5, 0, 0 and leaves 6, 7, 6.
                for (int i = 0; i < parents; ++i) {
                    if (markers[i] == '-')
                        numbers[i] = next[i]++;
                }
            } else {
                if (markers.contains('+'))
                    type = ZODivDiffChunkLineType::Added;
                // Here a blank means the parent has the line and "+" that it lacks it, while the
                // result has it in both cases. " +x" with next at 5, 7, 6 is numbered 5, 0, 6 and
                // leaves 6, 7, 7. Any other marker is malformed.
                for (int i = 0; i < parents; ++i) {
                    if (markers[i] == ' ')
                        numbers[i] = next[i]++;
                    else if (markers[i] != '+')
                        return std::nullopt;
                }
                numbers[parents] = next[parents]++;
            }
            // A merge line counts once, however many parents it was added to or deleted from.
            result.linesAdded += type == ZODivDiffChunkLineType::Added ? 1 : 0;
            result.linesDeleted += type == ZODivDiffChunkLineType::Deleted ? 1 : 0;
            if (readsChunks)
                chunkLines.append(ZODivDiffChunkLine(type, line.sliced(parents).toByteArray(),
                                                     QList<qint64>(numbers.begin(), numbers.end())));
        }
        // The last line keeps its line feed unless the section ended without one.
        const qsizetype chunkEnd = qMin(cursor.offset(), section.size());
        if (readsChunks)
            result.chunks.append(ZODivDiffChunk(section.sliced(chunkStart, chunkEnd - chunkStart).toByteArray(),
                                                std::move(ranges), std::move(chunkLines), isSubmodule));
        // Blank lines that end the section (a truncated read) are not lines of the chunk.
        while (!cursor.atEnd() && cursor.line().isEmpty())
            cursor.advance();
    }
    return result;
}

// "<added>\t<deleted>\t<path>\0", or for a rename or copy "<added>\t<deleted>\t\0<old>\0<new>\0",
// from `position` to the end: the counts by (new) path; a file counted "-" is binary, without counts.
bool readNumstatRecords(QByteArrayView output, qsizetype position, QHash<QByteArray, ZODivDiffParser::LineCounts>& counts,
                        QSet<QByteArray>* binaries, ErrorPtr* error)
{
    while (position < output.size()) {
        const qsizetype end = output.indexOf('\0', position);
        const QByteArrayView record = output.sliced(position, (end < 0 ? output.size() : end) - position);
        // The path is the rest: a file name may hold a tab.
        const qsizetype firstTab = record.indexOf('\t');
        const qsizetype secondTab = firstTab < 0 ? -1 : record.indexOf('\t', firstTab + 1);
        // Each record must be closed by its NUL, the last one too, so output that breaks off in a
        // record is an error and not a shorter list.
        if (end < 0 || secondTab < 0) {
            setError(error, parseError(record));
            return false;
        }
        const QByteArrayView added = record.first(firstTab);
        const QByteArrayView deleted = record.sliced(firstTab + 1, secondTab - firstTab - 1);
        position = end + 1;
        QByteArray path = record.sliced(secondTab + 1).toByteArray();
        // An empty path announces a rename or copy: its old and new path follow as two more
        // NUL-ended texts. Only the new one is kept, as the raw record's filePathBytes holds that
        // path as well.
        if (path.isEmpty()) {
            const qsizetype oldEnd = output.indexOf('\0', position);
            const qsizetype newEnd = oldEnd < 0 ? -1 : output.indexOf('\0', oldEnd + 1);
            if (newEnd < 0) {
                setError(error, parseError(record));
                return false;
            }
            path = output.sliced(oldEnd + 1, newEnd - oldEnd - 1).toByteArray();
            position = newEnd + 1;
        }
        // Must come before the numbers are read, as "-" would fail there as malformed. With no set
        // passed in, a binary file is simply absent from the result.
        if (added == "-" || deleted == "-") {
            if (binaries)
                binaries->insert(path);
            continue;
        }
        bool addedIsNumber = false;
        bool deletedIsNumber = false;
        const ZODivDiffParser::LineCounts lineCounts{added.toLongLong(&addedIsNumber),
                                                     deleted.toLongLong(&deletedIsNumber)};
        if (!addedIsNumber || !deletedIsNumber) {
            setError(error, parseError(record));
            return false;
        }
        counts.insert(path, lineCounts);
    }
    return true;
}

} // namespace

// Gives the path as git prints it in a patch header: unchanged if nothing in it needs quoting,
// else in double quotes with C escapes.
QByteArray ZODivDiffParser::quotedPath(const QByteArray& path)
{
    if (!needsQuoting(path))
        return path;
    QByteArray quoted("\"");
    for (const char character : path) {
        const uchar c = uchar(character);
        static const char escapes[] = "abtnvfr";
        // Bytes 7 to 13 have letter escapes, picked by their distance from 7: a tab, 9, takes
        // index 2, "t".
        if (c >= 7 && c <= 13) {
            quoted += '\\';
            quoted += escapes[c - 7];
        } else if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += char(c);
        } else if (mustQuote(c)) {
            // The rest become three octal digits, leading zeros kept: 0xC3 is 3, 0, 3 and is
            // written \303.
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

// Joins the raw records at the start of the output with the patch sections after them.
// `isComplete` is false when reading was stopped early. The result has one diff per raw record, in
// the same order, even where no section was found.
std::optional<QList<ZODivDiff>> ZODivDiffParser::diffsFromOutput(const QByteArray& outputBytes, bool isComplete,
                                                                 ErrorPtr* error, bool readsChunks)
{
    const QByteArrayView output(outputBytes);
    qsizetype position = 0;
    std::optional<QList<RawRecord>> readRecords = rawRecords(output, position, isComplete, error);
    if (!readRecords)
        return std::nullopt;
    QList<RawRecord>& records = *readRecords;
    // With -z a single NUL parts the raw records from the patch; left in place, it would become
    // part of the first header.
    if (position < output.size() && output[position] == '\0')
        ++position;

    // Sections in output order; a section that matches no further record is malformed output.
    // Patch lines start with a space, "+", "-" or "\\", so a line "diff --" begins a section.
    QList<qsizetype> sectionsRead(records.size(), 0);
    // Moves only forward, so each search goes on where the last one ended. This relies on git
    // printing its sections in the order of the raw records.
    qsizetype recordIndex = 0;
    while (position < output.size()) {
        const qsizetype nextSection = output.indexOf("\ndiff --", position);
        const qsizetype end = nextSection < 0 ? output.size() : nextSection + 1;
        const QByteArrayView section = output.sliced(position, end - position);
        // Only the start of another section proves that this one has ended, so the last section of
        // output cut off never counts as whole.
        const bool sectionIsWhole = isComplete || end < output.size();
        const qsizetype headerEnd = section.indexOf('\n');
        const QByteArrayView headerLine = headerEnd < 0 ? QByteArrayView() : section.first(headerEnd);
        // Passes over records that have all their sections and those whose header differs, which
        // have no patch here. A type change expects two sections with the same header, so its
        // record stays current until both are read.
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
        // 0160000 is git's mode for a submodule. Either side is enough, so one added, deleted or
        // replaced by a file is found too.
        const bool isSubmodule = data.fileMode == 0160000 || data.originalFileMode == 0160000;
        auto parsed = parseSection(section, data.numberOfParents, isSubmodule, readsChunks);
        if (!parsed) {
            setError(error, parseError(headerLine));
            return std::nullopt;
        }
        // Results are added to what is there and not assigned, because the second section of a
        // type change lands on the same record.
        data.isBinary = data.isBinary || parsed->isBinary;
        data.summaryLinesAdded += parsed->linesAdded;
        data.summaryLinesDeleted += parsed->linesDeleted;
        if (data.chunks.isEmpty())
            data.chunks = std::move(parsed->chunks);
        else
            data.chunks.append(parsed->chunks);
        data.rawDiff.append(section);
        ++sectionsRead[recordIndex];
        position = end;
    }

    QList<ZODivDiff> diffs;
    diffs.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i) {
        // Records before `recordIndex` without a section had no patch in the output and stay as
        // they are; from it on, the read ended too early. Chunks are cleared because a type change
        // may have had its first section read, and half a change must not look like the whole.
        if (!isComplete && sectionsRead[i] < records[i].expectedSections && i >= recordIndex) {
            records[i].data.isTooLarge = true;
            records[i].data.chunks.clear();
        }
        // A summary counts what its chunks would have, none for a patch not read whole.
        records[i].data.isSummary = !readsChunks;
        if (records[i].data.isTooLarge)
            records[i].data.summaryLinesAdded = records[i].data.summaryLinesDeleted = 0;
        diffs.append(ZODivDiff(std::move(records[i].data)));
    }
    return diffs;
}

// Builds the chunks of a summary from the patch bytes it kept, without running git again. A diff
// that is no summary comes back unchanged, and one marked too large gets no chunks.
ZODivDiff ZODivDiffParser::diffWithChunks(const ZODivDiff& diff)
{
    if (!diff.isSummary())
        return diff;
    ZODivDiff::Data data;
    data.filePathBytes = diff.filePathBytes();
    data.oldFilePathBytes = diff.oldFilePathBytes();
    data.status = diff.status();
    data.similarityIndex = diff.fileStatusSimilarityIndex();
    data.fileMode = diff.fileMode();
    data.originalFileMode = diff.originalFileMode();
    data.numberOfParents = diff.numberOfParents();
    data.isBinary = diff.isBinary();
    data.isTooLarge = diff.isTooLarge();
    data.rawDiff = diff.rawDiff();
    if (!data.isTooLarge) {
        const QByteArrayView patch(data.rawDiff);
        // Cut at the same "diff --" lines as in diffsFromOutput, since the patch of a type change
        // holds two sections. A summary made from numstat output stored no patch, so the loop does
        // not run for it.
        for (qsizetype position = 0; position < patch.size();) {
            const qsizetype nextSection = patch.indexOf("\ndiff --", position);
            const qsizetype end = nextSection < 0 ? patch.size() : nextSection + 1;
            // The summary's read checked these bytes already.
            if (auto parsed = parseSection(patch.sliced(position, end - position), data.numberOfParents,
                                           diff.isSubmodule(), true))
                data.chunks.append(parsed->chunks);
            position = end;
        }
    }
    ZODivDiff withChunks(std::move(data));
    // The commit range is not part of the data copied above, so it has to be carried over
    // separately.
    if (const auto& range = diff.submoduleCommitRange())
        return withChunks.withSubmoduleCommitRange(*range);
    return withChunks;
}

std::optional<QHash<QByteArray, ZODivDiffParser::LineCounts>>
ZODivDiffParser::lineCountsFromNumstatOutput(const QByteArray& output, ErrorPtr* error)
{
    QHash<QByteArray, LineCounts> counts;
    // Binary files have no counts and are left out, so a caller must expect paths that are missing
    // from the result.
    if (!readNumstatRecords(output, 0, counts, nullptr, error))
        return std::nullopt;
    return counts;
}

// Expects raw records followed directly by numstat records. The latter start with a digit or "-",
// never a colon, so rawRecords stops exactly where they begin. The output must be complete: a
// malformed record of either kind fails the whole call.
std::optional<QList<ZODivDiff>> ZODivDiffParser::summariesFromRawNumstatOutput(const QByteArray& outputBytes,
                                                                               ErrorPtr* error)
{
    const QByteArrayView output(outputBytes);
    qsizetype position = 0;
    std::optional<QList<RawRecord>> records = rawRecords(output, position, true, error);
    if (!records)
        return std::nullopt;
    QHash<QByteArray, LineCounts> counts;
    QSet<QByteArray> binaries;
    if (!readNumstatRecords(output, position, counts, &binaries, error))
        return std::nullopt;
    QList<ZODivDiff> diffs;
    diffs.reserve(records->size());
    for (RawRecord& record : *records) {
        ZODivDiff::Data& data = record.data;
        data.isSummary = true;
        data.isBinary = binaries.contains(data.filePathBytes);
        // A path without counts, such as a binary file, gets a default LineCounts here and is no
        // error.
        const LineCounts lineCounts = counts.value(data.filePathBytes);
        data.summaryLinesAdded = lineCounts.added;
        data.summaryLinesDeleted = lineCounts.deleted;
        diffs.append(ZODivDiff(std::move(data)));
    }
    return diffs;
}
