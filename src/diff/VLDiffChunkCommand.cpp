/*
 * Turns a button press on a diff chunk into a patch and the options to apply it with. It first
 * rejects a command that the shown diff mode does not offer, then asks the diff for a whole-chunk
 * or selected-lines patch, and gives no command if that patch is empty.
 */
#include "VLDiffChunkCommand.h"

std::optional<VLDiffChunkCommand>
VLDiffChunkCommand::commandWithKind(VLDiffChunkCommandKind kind, VLDiffMode diffMode, const ZODivDiff& diff,
                                    qsizetype chunkIndex, const QSet<qsizetype>& lineIndexes,
                                    bool ignoresWhitespaceChanges)
{
    const VLDiffMode modeOfCommand =
        kind == VLDiffChunkCommandKind::Unstage ? VLDiffMode::IndexToBase : VLDiffMode::WorkingTreeToIndex;
    if (diffMode != modeOfCommand)
        return std::nullopt;
    VLDiffChunkCommand command;
    command.kind = kind;
    command.chunkIndex = chunkIndex;
    command.lineIndexes = lineIndexes;
    // Staging lines moves the index towards the working tree; unstaging and discarding take the
    // selected lines back from the newer side.
    if (lineIndexes.isEmpty())
        command.patch = diff.patchForChunkAtIndex(chunkIndex, kind != VLDiffChunkCommandKind::Stage);
    else if (kind == VLDiffChunkCommandKind::Stage)
        command.patch = diff.indexPatchForChunkAtIndex(chunkIndex, lineIndexes);
    else
        command.patch = diff.worktreePatchForChunkAtIndex(chunkIndex, lineIndexes);
    if (command.patch.isEmpty())
        return std::nullopt;
    // Unstage is 4 + 1, the patch reversed in the index; discard is 4 alone, which leaves the
    // index out. Ignoring whitespace adds 16, so such an unstage carries 21.
    switch (kind) {
    case VLDiffChunkCommandKind::Stage:
        command.applyOptions = 1;
        break;
    case VLDiffChunkCommandKind::Unstage:
        command.applyOptions = 5;
        break;
    case VLDiffChunkCommandKind::Discard:
        command.applyOptions = 4;
        break;
    }
    if (ignoresWhitespaceChanges)
        command.applyOptions |= 16;
    return command;
}
