#pragma once

#include "VLDiffItemType.h"

#include <QString>

class ZODivDiff;
class ZODivDiffChunk;

class VLDiffItemHelper {
public:
    // "diffHeader", "chunkHeader", ...; empty for a value that is no row type.
    static QString identifierForDiffItemType(VLDiffItemType type);
    // "DiffHeader", "ChunkHeader", ...; empty for a value that is no row type.
    static QString stringRepresentationForDiffItemType(VLDiffItemType type);
    // "<type identifier>/<content hash>": the chunk's hash when there is a chunk, else the
    // header's; the type identifier alone without either.
    static QString diffItemIdentifierWithDiffItemType(VLDiffItemType type, const ZODivDiff* diff,
                                                      const ZODivDiffChunk* diffChunk);
};
