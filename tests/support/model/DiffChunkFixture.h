#pragma once

#include <QByteArray>
#include <QList>

class ZODivDiffChunk;

// A chunk of "-text", "+text", " text" and "\" lines, numbered from the first number as git
// would, with the raw text git would have written.
ZODivDiffChunk diffChunkWithLines(const QList<QByteArray>& lines, qint64 firstNumber = 1);
