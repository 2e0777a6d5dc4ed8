/*
 * Carries a revision and a path through a drag as two strings in a keyed map. The encoding side
 * writes them under "revision" and "filePath", and the static reader looks up the same type name
 * and the same two keys, so both ends have to change together. The reader gives an item only when
 * both strings are present and non-empty.
 */
#include "VLGitRevisionFilePasteboardItem.h"

VLGitRevisionFilePasteboardItem::VLGitRevisionFilePasteboardItem(QString revision, QString filePath)
    : m_revision(std::move(revision))
    , m_filePath(std::move(filePath))
{
}

std::optional<VLGitRevisionFilePasteboardItem>
VLGitRevisionFilePasteboardItem::gitRevisionFilePasteboardItem(const QMimeData& pasteboard)
{
    const auto archive = archiveFromPasteboard(pasteboard, {QString::fromLatin1(VLGitRevisionFilePasteboardType)});
    if (!archive)
        return std::nullopt;
    // Both fields must be strings: another program's archive of other fields reads as none.
    const QVariant revision = archive->value(QStringLiteral("revision"));
    const QVariant filePath = archive->value(QStringLiteral("filePath"));
    // The types are compared before toString(), which would turn a number such as 42 into "42". A
    // missing key gives an invalid variant and fails here too.
    if (revision.metaType() != QMetaType::fromType<QString>() || filePath.metaType() != QMetaType::fromType<QString>() ||
        revision.toString().isEmpty() || filePath.toString().isEmpty())
        return std::nullopt;
    return VLGitRevisionFilePasteboardItem(revision.toString(), filePath.toString());
}

QStringList VLGitRevisionFilePasteboardItem::writableTypes() const
{
    return {QString::fromLatin1(VLGitRevisionFilePasteboardType)};
}

void VLGitRevisionFilePasteboardItem::encode(QVariantMap& archive) const
{
    archive.insert(QStringLiteral("revision"), m_revision);
    archive.insert(QStringLiteral("filePath"), m_filePath);
}
