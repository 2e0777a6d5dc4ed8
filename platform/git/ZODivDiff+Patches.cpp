#include "ZODivDiff.h"
#include "ZODivDiffParser.h"

#include <cctype>
#include <optional>

namespace {

struct PatchLine {
    char marker; // ' ', '-' or '+'
    QByteArray content;
    bool lacksNewline = false;
};

// git names the line before an empty range: "-0,0" adds to an empty file.
QByteArray rangeField(char sign, qint64 firstLine, qint64 count)
{
    return sign + QByteArray::number(count > 0 ? firstLine : firstLine - 1) + ',' + QByteArray::number(count);
}

qint64 firstLineOfRange(const ZODivLineRange& range)
{
    return range.length > 0 ? range.location : range.location + 1;
}

// Only the last line of a side may lack its newline. A kept line that lacked it stops being last
// when a selected line follows it on the side the patch is free to write, so that side gets the
// newline (staging "c" after an unchanged last line "b" makes "b\nc", never "bc"); the side that
// must match the file keeps the line as it is. A line of that side alone (a selected deletion when
// staging) is no line of the free side at all: nothing is carried for it. The newline is the one
// the file's lines end with, the nearest line before it having one, else the nearest after: a CRLF
// file got a bare LF among its CRLFs.
QList<PatchLine> withNewlinesCarried(const QList<PatchLine>& lines, char exactMarker, char freeMarker)
{
    const auto carriedContent = [&lines](qsizetype i) {
        const QByteArray& content = lines[i].content;
        const auto endsInCRLF = [](const PatchLine& other) {
            return !other.lacksNewline ? std::optional(other.content.endsWith('\r')) : std::nullopt;
        };
        std::optional<bool> isCRLF;
        for (qsizetype before = i - 1; !isCRLF && before >= 0; --before)
            isCRLF = endsInCRLF(lines[before]);
        for (qsizetype after = i + 1; !isCRLF && after < lines.size(); ++after)
            isCRLF = endsInCRLF(lines[after]);
        return isCRLF.value_or(false) && !content.endsWith('\r') ? content + '\r' : content;
    };
    QList<PatchLine> carried;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const PatchLine& line = lines[i];
        const bool freeSideGoesOn =
            line.lacksNewline && line.marker != exactMarker &&
            std::any_of(lines.begin() + i + 1, lines.end(), [&](const PatchLine& next) {
                return next.marker == ' ' || next.marker == freeMarker;
            });
        if (!freeSideGoesOn) {
            carried.append(line);
        } else if (line.marker == freeMarker) {
            carried.append({line.marker, carriedContent(i), false});
        } else {
            carried.append({exactMarker, line.content, true});
            carried.append({freeMarker, carriedContent(i), false});
        }
    }
    return carried;
}

// A line of the chunk the patch keeps, with where it stood in git's run of changed lines.
struct KeptLine {
    PatchLine line;
    bool isChange;   // a '-' or '+' line of the chunk, selected or not
    bool isFreeSide; // of the side the patch is free to write (always selected, then)
};

// Within a run of changed lines, the k-th selected line of the free side goes right after the k-th
// selected line of the exact side, the rest after the last: a line and its replacement chosen
// together keep their place, where the exact side's unselected lines (now context) would push the
// new line below them ("-a -b +A +B", staging "-a" and "+A", makes "A b", never "b A"). A run with
// no selected line of the exact side keeps git's order.
QList<PatchLine> withRunsInPlace(const QList<KeptLine>& kept)
{
    QList<PatchLine> lines;
    for (qsizetype start = 0; start < kept.size();) {
        qsizetype end = start + 1;
        if (kept[start].isChange)
            while (end < kept.size() && kept[end].isChange)
                ++end;
        QList<PatchLine> freeLines;
        QList<qsizetype> selectedExact;
        for (qsizetype i = start; i < end; ++i) {
            if (kept[i].isFreeSide)
                freeLines.append(kept[i].line);
            else if (kept[i].isChange && kept[i].line.marker != ' ')
                selectedExact.append(i);
        }
        if (selectedExact.isEmpty()) {
            for (qsizetype i = start; i < end; ++i)
                lines.append(kept[i].line);
        } else {
            qsizetype nextFree = 0;
            for (qsizetype i = start; i < end; ++i) {
                if (kept[i].isFreeSide)
                    continue;
                lines.append(kept[i].line);
                const qsizetype rank = selectedExact.indexOf(i);
                if (rank < 0)
                    continue;
                const qsizetype upTo = rank == selectedExact.size() - 1 ? freeLines.size() : rank + 1;
                while (nextFree < upTo && nextFree < freeLines.size())
                    lines.append(freeLines[nextFree++]);
            }
        }
        start = end;
    }
    return lines;
}

QByteArray withoutWhitespace(const QByteArray& line)
{
    QByteArray kept;
    for (const char c : line)
        if (!std::isspace(static_cast<unsigned char>(c)))
            kept += c;
    return kept;
}

} // namespace

QByteArray ZODivDiff::patchWithContextOfFile(const QByteArray& patch, const QByteArray& fileContent,
                                             bool appliesInReverse)
{
    const QList<QByteArray> fileLines = fileContent.split('\n');
    const char otherSideMarker = appliesInReverse ? '-' : '+';
    QList<QByteArray> lines = patch.split('\n');
    qint64 fileLine = 0; // the 1-based line of the file that the next kept line stands for
    bool inChunk = false;
    for (QByteArray& line : lines) {
        if (line.startsWith("@@ ")) {
            // "@@ -first[,count] +first[,count] @@"
            const QByteArray range = line.split(' ').value(appliesInReverse ? 2 : 1).mid(1);
            fileLine = range.split(',').first().toLongLong();
            inChunk = true;
            continue;
        }
        const char marker = line.isEmpty() ? '\0' : line.at(0);
        if (marker != ' ' && marker != '-' && marker != '+' && marker != '\\')
            inChunk = false;
        if (!inChunk || marker == '\\' || marker == otherSideMarker)
            continue;
        if (marker == ' ' && fileLine >= 1 && fileLine <= fileLines.size()) {
            const QByteArray& inFile = fileLines[fileLine - 1];
            if (inFile != line.mid(1) && withoutWhitespace(inFile) == withoutWhitespace(line.mid(1)))
                line = ' ' + inFile;
        }
        ++fileLine;
    }
    return lines.join('\n');
}

QByteArray ZODivDiff::patchHeader(bool isCreation, bool isDeletion) const
{
    const QByteArray oldName = ZODivDiffParser::quotedPath("a/" + d->filePathBytes);
    const QByteArray newName = ZODivDiffParser::quotedPath("b/" + d->filePathBytes);
    // As git writes names with a space, so that no reader takes the rest for a date.
    const QByteArray tab = d->filePathBytes.contains(' ') ? "\t" : "";
    QByteArray header = "diff --git " + oldName + ' ' + newName + '\n';
    if (isCreation)
        header += "new file mode " + QByteArray::number(d->fileMode, 8) + '\n';
    if (isDeletion)
        header += "deleted file mode " + QByteArray::number(d->originalFileMode, 8) + '\n';
    header += "--- " + (isCreation ? QByteArray("/dev/null") : oldName + tab) + '\n';
    header += "+++ " + (isDeletion ? QByteArray("/dev/null") : newName + tab) + '\n';
    return header;
}

QByteArray ZODivDiff::patchForChunkAtIndex(qsizetype chunkIndex, bool appliesInReverse) const
{
    if (chunkIndex < 0 || chunkIndex >= d->chunks.size() || d->numberOfParents != 1)
        return {};
    bool isCreation = isFileStatusAdded();
    bool isDeletion = isFileStatusDeleted();
    // git writes a type change as the old file's deletion and the new one's creation, a chunk
    // each. The deletion applies alone forward (the old file is there to delete) and the creation
    // alone in reverse (the new one is there to take away); the other way round, the path is
    // taken, and git would refuse the one or, through its own chunk commands, silently do nothing.
    if (isFileStatusTypeChanged()) {
        const bool isDeletionChunk = d->chunks[chunkIndex].fileRanges().value(1).length == 0;
        if (isDeletionChunk == appliesInReverse)
            return {};
        isCreation = !isDeletionChunk;
        isDeletion = isDeletionChunk;
    }
    QByteArray patch = patchHeader(isCreation, isDeletion) + d->chunks[chunkIndex].rawChunk();
    if (!patch.endsWith('\n'))
        patch += '\n';
    return patch;
}

QByteArray ZODivDiff::indexPatchForChunkAtIndex(qsizetype chunkIndex,
                                                const QSet<qsizetype>& lineIndexes) const
{
    return linePatchForChunkAtIndex(chunkIndex, lineIndexes, PatchSide::Old);
}

QByteArray ZODivDiff::worktreePatchForChunkAtIndex(qsizetype chunkIndex,
                                                   const QSet<qsizetype>& lineIndexes) const
{
    return linePatchForChunkAtIndex(chunkIndex, lineIndexes, PatchSide::New);
}

// The side the patch is applied onto (exactSide) keeps every line; lines of the other side that
// are not selected are left out, and the exact side's unselected changes become context.
QByteArray ZODivDiff::linePatchForChunkAtIndex(qsizetype chunkIndex, const QSet<qsizetype>& lineIndexes,
                                               PatchSide exactSide) const
{
    if (chunkIndex < 0 || chunkIndex >= d->chunks.size() || d->numberOfParents != 1 ||
        isFileStatusTypeChanged())
        return {};
    const ZODivDiffChunk& chunk = d->chunks[chunkIndex];
    if (chunk.isSubmodulePointer() || chunk.isLFSPointer() || chunk.fileRanges().size() != 2)
        return {};
    const char exactMarker = exactSide == PatchSide::Old ? '-' : '+';
    const char freeMarker = exactSide == PatchSide::Old ? '+' : '-';
    QList<KeptLine> kept;
    bool lastLineIsKept = false;
    bool changesAnything = false;
    for (qsizetype index = 0; index < chunk.lines().size(); ++index) {
        const ZODivDiffChunkLine& line = chunk.lines()[index];
        if (line.isNoNewlineAtEndOfFileLine()) {
            if (lastLineIsKept)
                kept.last().line.lacksNewline = true;
            continue;
        }
        const bool isSelected = lineIndexes.contains(index);
        const char marker = line.isAddedLine() ? '+' : line.isDeletedLine() ? '-' : ' ';
        lastLineIsKept = marker != freeMarker || isSelected;
        if (!lastLineIsKept)
            continue;
        changesAnything = changesAnything || (marker != ' ' && isSelected);
        kept.append({{isSelected ? marker : ' ', line.rawContent()}, marker != ' ', marker == freeMarker});
    }
    if (!changesAnything)
        return {};
    const QList<PatchLine> lines = withNewlinesCarried(withRunsInPlace(kept), exactMarker, freeMarker);

    qint64 oldCount = 0;
    qint64 newCount = 0;
    QByteArray body;
    for (const PatchLine& line : lines) {
        oldCount += line.marker != '+' ? 1 : 0;
        newCount += line.marker != '-' ? 1 : 0;
        body += line.marker + line.content + '\n';
        if (line.lacksNewline)
            body += "\\ No newline at end of file\n";
    }
    const qint64 firstLine = firstLineOfRange(chunk.fileRanges()[exactSide == PatchSide::Old ? 0 : 1]);
    // A creation or deletion that keeps lines on its empty side is a modification.
    const QByteArray header =
        patchHeader(isFileStatusAdded() && oldCount == 0, isFileStatusDeleted() && newCount == 0);
    return header + "@@ " + rangeField('-', firstLine, oldCount) + ' ' +
           rangeField('+', firstLine, newCount) + " @@\n" + body;
}

QByteArray ZODivDiff::patchForModeChange() const
{
    if (d->numberOfParents != 1 || isFileStatusTypeChanged() || d->fileMode == 0 ||
        d->originalFileMode == 0 || d->fileMode == d->originalFileMode)
        return {};
    const QByteArray header = patchHeader(false, false);
    return header.left(header.indexOf('\n') + 1) + "old mode " + QByteArray::number(d->originalFileMode, 8) +
           "\nnew mode " + QByteArray::number(d->fileMode, 8) + '\n';
}
