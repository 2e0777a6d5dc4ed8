#include "ZODivDiffChunk.h"

#include "KDStringAdditions.h"

#include <mutex>

struct ZODivDiffChunk::Data {
    QByteArray rawChunk;
    QList<ZODivLineRange> fileRanges;
    QList<ZODivDiffChunkLine> lines;
    bool isSubmodulePointer = false;
    mutable std::once_flag digestOnce;
    mutable QString digest;
};

ZODivDiffChunk::ZODivDiffChunk(QByteArray rawChunk, QList<ZODivLineRange> fileRanges,
                               QList<ZODivDiffChunkLine> lines, bool isSubmodulePointer)
{
    auto data = std::make_shared<Data>();
    data->rawChunk = std::move(rawChunk);
    data->fileRanges = std::move(fileRanges);
    data->lines = std::move(lines);
    data->isSubmodulePointer = isSubmodulePointer;
    d = std::move(data);
}

QString ZODivDiffChunk::rawChunkDigest() const
{
    // A submodule pointer's lines below git's own tell what its checkout listed, which a fetch or
    // a checkout there changes under the same bytes: a row measured for one must not stand for
    // the other.
    std::call_once(d->digestOnce, [this] {
        d->digest = KDMD5HexString(d->isSubmodulePointer ? d->rawChunk + content().toUtf8() : d->rawChunk);
    });
    return d->digest;
}

const QByteArray& ZODivDiffChunk::rawChunk() const
{
    return d->rawChunk;
}

QString ZODivDiffChunk::header() const
{
    const qsizetype end = d->rawChunk.indexOf('\n');
    return QString::fromUtf8(end < 0 ? d->rawChunk : d->rawChunk.left(end));
}

const QList<ZODivDiffChunkLine>& ZODivDiffChunk::lines() const
{
    return d->lines;
}

const QList<ZODivLineRange>& ZODivDiffChunk::fileRanges() const
{
    return d->fileRanges;
}

QString ZODivDiffChunk::content() const
{
    QString text;
    for (qsizetype i = 0; i < d->lines.size(); ++i) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += d->lines[i].content();
    }
    return text;
}

bool ZODivDiffChunk::isSubmodulePointer() const
{
    return d->isSubmodulePointer;
}

bool ZODivDiffChunk::isLFSPointer() const
{
    // Every line is one of a pointer's entries ("version", "oid", "size", an extension), one of them
    // the object's name; with no context the version line is not in the chunk.
    bool namesAnObject = false;
    for (const ZODivDiffChunkLine& line : d->lines) {
        if (line.isNoNewlineAtEndOfFileLine())
            continue;
        const QByteArray& content = line.rawContent();
        namesAnObject = namesAnObject || content.startsWith("oid sha256:");
        if (!content.startsWith("version https://git-lfs.github.com/spec/") &&
            !content.startsWith("oid sha256:") && !content.startsWith("size ") && !content.startsWith("ext-"))
            return false;
    }
    return namesAnObject;
}

const ZODivDiffChunkLine* ZODivDiffChunk::addedChunkLineForLineNumber(qint64 lineNumber) const
{
    for (const ZODivDiffChunkLine& line : d->lines) {
        if (line.isAddedLine() && line.newLineNumber() == lineNumber)
            return &line;
    }
    return nullptr;
}

const ZODivDiffChunkLine* ZODivDiffChunk::deletedChunkLineForLineNumber(qint64 lineNumber) const
{
    for (const ZODivDiffChunkLine& line : d->lines) {
        if (line.isDeletedLine() && line.oldLineNumber() == lineNumber)
            return &line;
    }
    return nullptr;
}
