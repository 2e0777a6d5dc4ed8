#pragma once

#include "VLDiffItemController.h"

#include <QByteArray>
#include <QSet>
#include <optional>

enum class VLDiffChunkCommandKind { Stage, Unstage, Discard };

// What a chunk's button asks for: the patch of the chunk, or of its selected lines, and the
// apply-patch options that put it where the command means (1 the index, 4 in reverse, 16
// ignoring whitespace).
struct VLDiffChunkCommand {
    VLDiffChunkCommandKind kind = VLDiffChunkCommandKind::Stage;
    qsizetype chunkIndex = 0;
    QSet<qsizetype> lineIndexes; // empty: the whole chunk
    QByteArray patch;
    unsigned applyOptions = 0;

    bool isLinesCommand() const { return !lineIndexes.isEmpty(); }
    // None when the mode does not offer the command (stage and discard act on unstaged changes,
    // unstage on staged ones) or when the patch would change nothing.
    static std::optional<VLDiffChunkCommand> commandWithKind(VLDiffChunkCommandKind kind, VLDiffMode diffMode,
                                                             const ZODivDiff& diff, qsizetype chunkIndex,
                                                             const QSet<qsizetype>& lineIndexes,
                                                             bool ignoresWhitespaceChanges);
};
