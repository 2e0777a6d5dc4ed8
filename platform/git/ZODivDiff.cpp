/*
 * Answers questions about one file's change from a constant data block that copies of the handle
 * share. The constructor settles the added and deleted line totals once, and the getters read
 * stored values. A diff with a submodule's move is built from an edited copy of the block, so
 * existing handles keep what they had.
 */
#include "ZODivDiff.h"

ZODivDiff::ZODivDiff(Data data)
    : d(std::make_shared<const Data>(std::move(data)))
{
    // Returning here keeps the supplied counts from being added to by the loop below.
    if (d->isSummary) {
        m_linesAdded = d->summaryLinesAdded;
        m_linesDeleted = d->summaryLinesDeleted;
        return;
    }
    for (const ZODivDiffChunk& chunk : d->chunks) {
        for (const ZODivDiffChunkLine& line : chunk.lines()) {
            m_linesAdded += line.isAddedLine() ? 1 : 0;
            m_linesDeleted += line.isDeletedLine() ? 1 : 0;
        }
    }
}

QString ZODivDiff::filePath() const
{
    return QString::fromUtf8(d->filePathBytes);
}
QString ZODivDiff::oldFilePath() const
{
    return QString::fromUtf8(d->oldFilePathBytes);
}
const QByteArray& ZODivDiff::filePathBytes() const
{
    return d->filePathBytes;
}
const QByteArray& ZODivDiff::oldFilePathBytes() const
{
    return d->oldFilePathBytes;
}
char ZODivDiff::status() const
{
    return d->status;
}
int ZODivDiff::fileStatusSimilarityIndex() const
{
    return d->similarityIndex;
}
quint32 ZODivDiff::fileMode() const
{
    return d->fileMode;
}
quint32 ZODivDiff::originalFileMode() const
{
    return d->originalFileMode;
}
bool ZODivDiff::isSubmodule() const
{
    // Either side is enough: an added submodule has 0160000 only as its new mode, a deleted one
    // only as its original.
    return d->fileMode == 0160000 || d->originalFileMode == 0160000;
}
const std::optional<ZODivSubmoduleCommitRange>& ZODivDiff::submoduleCommitRange() const
{
    return d->submoduleCommitRange;
}
ZODivDiff ZODivDiff::withSubmoduleCommitRange(const ZODivSubmoduleCommitRange& range) const
{
    Data data = *d;
    data.submoduleCommitRange = range;
    for (ZODivDiffChunk& chunk : data.chunks) {
        if (!chunk.isSubmodulePointer())
            continue;
        // The raw bytes and ranges stay git's own; only the line list grows. Lines are appended to
        // those present, so a second call would list a description twice.
        chunk = ZODivDiffChunk(chunk.rawChunk(), chunk.fileRanges(),
                               chunk.lines() + range.descriptionLines(filePath()), true);
        break;
    }
    return ZODivDiff(std::move(data));
}
int ZODivDiff::numberOfParents() const
{
    return d->numberOfParents;
}
bool ZODivDiff::isBinary() const
{
    return d->isBinary;
}
bool ZODivDiff::isTooLarge() const
{
    return d->isTooLarge;
}
const QByteArray& ZODivDiff::rawDiff() const
{
    return d->rawDiff;
}
const QList<ZODivDiffChunk>& ZODivDiff::chunks() const
{
    return d->chunks;
}
bool ZODivDiff::isSummary() const
{
    return d->isSummary;
}
qint64 ZODivDiff::linesAdded() const
{
    return m_linesAdded;
}
qint64 ZODivDiff::linesDeleted() const
{
    return m_linesDeleted;
}

QString ZODivStringForFileMode(quint32 mode)
{
    // The mask keeps the type bits: 0100755 gives 0100000, and its 0111 bits then make it
    // executable, while 0100644 has none.
    switch (mode & 0170000) {
    case 0120000:
        return QStringLiteral("symbolic link");
    case 0160000:
        return QStringLiteral("submodule");
    case 0100000:
        return (mode & 0111) ? QStringLiteral("executable file") : QStringLiteral("regular file");
    default:
        return mode == 0 ? QString() : QStringLiteral("unknown");
    }
}
