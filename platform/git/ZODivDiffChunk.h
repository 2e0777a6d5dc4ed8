#pragma once

#include "ZODivDiffChunkLine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>

// The lines of one file that a chunk covers: first line number and count.
struct ZODivLineRange {
    qint64 location = 0;
    qint64 length = 0;
    friend bool operator==(const ZODivLineRange&, const ZODivLineRange&) = default;
};

// One "@@" section of a file's patch; a cheap value handle over shared data.
class ZODivDiffChunk {
public:
    ZODivDiffChunk(QByteArray rawChunk, QList<ZODivLineRange> fileRanges, QList<ZODivDiffChunkLine> lines,
                   bool isSubmodulePointer);

    // The header line and every line, bytes exactly as git wrote them.
    const QByteArray& rawChunk() const;
    // The MD5 of rawChunk in hex (a submodule pointer's with its lines' content), worked out once
    // for the chunk and all its copies, on any thread.
    QString rawChunkDigest() const;
    // The header line without its trailing line feed, for display.
    QString header() const;
    const QList<ZODivDiffChunkLine>& lines() const;
    // One range per compared file (the parents, then the new version).
    const QList<ZODivLineRange>& fileRanges() const;
    // The content of every line, joined by line feeds: its n-th line is lines()[n].
    QString content() const;
    // A chunk of a submodule's commit pointer: never staged line by line.
    bool isSubmodulePointer() const;
    // A chunk of the pointer git diffs for a file Git LFS keeps: its lines name one object together,
    // so it is never staged line by line either.
    bool isLFSPointer() const;

    // The line with that number in the new (added) or old (deleted) version, or null.
    const ZODivDiffChunkLine* addedChunkLineForLineNumber(qint64 lineNumber) const;
    const ZODivDiffChunkLine* deletedChunkLineForLineNumber(qint64 lineNumber) const;

private:
    struct Data;
    std::shared_ptr<const Data> d;
};
