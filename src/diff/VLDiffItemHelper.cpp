/*
 * Maps row types to fixed strings and joins them with a content hash, so rows of equal type and
 * content get equal identifiers. The capitalised name and the row identifier both start from the
 * same switch, so a changed string there changes both.
 */
#include "VLDiffItemHelper.h"

#include "Assert.h"
#include "VLHashedContent.h"
#include "ZODivDiff.h"

QString VLDiffItemHelper::identifierForDiffItemType(VLDiffItemType type)
{
    switch (type) {
    case VLDiffItemType::DiffHeader:
        return QStringLiteral("diffHeader");
    case VLDiffItemType::ChunkHeader:
        return QStringLiteral("chunkHeader");
    case VLDiffItemType::ChunkContent:
        return QStringLiteral("chunkContent");
    case VLDiffItemType::BinaryDiff:
        return QStringLiteral("binaryDiff");
    case VLDiffItemType::EmptyDiff:
        return QStringLiteral("emptyDiff");
    case VLDiffItemType::LoadingDiff:
        return QStringLiteral("loadingDiff");
    }
    // Reached only by a value outside the enumerators. With no default label, the compiler can
    // warn when a new enumerator has no case.
    return {};
}

QString VLDiffItemHelper::stringRepresentationForDiffItemType(VLDiffItemType type)
{
    const QString identifier = identifierForDiffItemType(type);
    return identifier.isEmpty() ? identifier : identifier.left(1).toUpper() + identifier.mid(1);
}

QString VLDiffItemHelper::diffItemIdentifierWithDiffItemType(VLDiffItemType type, const ZODivDiff* diff,
                                                             const ZODivDiffChunk* diffChunk)
{
    VL_ASSERT(qint64(type) != 0, "Invalid parameter not satisfying: diffItemType");
    const QString identifier = identifierForDiffItemType(type);
    // The chunk is tested before the diff, so a caller may pass both and the rows of two different
    // chunks in one diff are still told apart by their own content.
    if (diffChunk)
        return identifier + QLatin1Char('/') + VLHashedContent::hashedChunkContent(*diffChunk);
    if (diff)
        return identifier + QLatin1Char('/') + VLHashedContent::hashedHeaderContent(*diff);
    return identifier;
}
