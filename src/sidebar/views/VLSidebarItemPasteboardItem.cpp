/*
 * Carries a dragged sidebar row through the pasteboard as a map of named values. encode writes the
 * map and sidebarItemWithPasteboard reads it back, both with the key constants below, so a key
 * changed for one changes for the other. Reading refuses an archive as a whole when a required
 * value is missing or has the wrong form.
 */
#include "VLSidebarItemPasteboardItem.h"

namespace {

const QString RepositoryKey = QStringLiteral("repository");
const QString ItemTypeKey = QStringLiteral("sidebarItemType");
const QString IdentifierKey = QStringLiteral("sidebarItemIdentifier");
const QString RevisionKey = QStringLiteral("revision");
const QString FullRefNameKey = QStringLiteral("fullRefName");
const QString NumberOfItemsKey = QStringLiteral("numberOfItems");

} // namespace

VLSidebarItemPasteboardItem::VLSidebarItemPasteboardItem(QString repositoryUUID, qint64 sidebarItemType,
                                                         QString sidebarItemIdentifier, QString revision,
                                                         QString fullRefName, qint64 numberOfItems)
    : m_repositoryUUID(std::move(repositoryUUID))
    , m_sidebarItemType(sidebarItemType)
    , m_sidebarItemIdentifier(std::move(sidebarItemIdentifier))
    , m_revision(std::move(revision))
    , m_fullRefName(std::move(fullRefName))
    , m_numberOfItems(numberOfItems)
{
}

std::optional<VLSidebarItemPasteboardItem>
VLSidebarItemPasteboardItem::sidebarItemWithPasteboard(const QMimeData& pasteboard)
{
    const std::optional<QVariantMap> archive =
        archiveFromPasteboard(pasteboard, {QString::fromLatin1(VLSidebarPasteboardType)});
    if (!archive)
        return std::nullopt;
    // Checked before conversion because toString would turn a number into text: a revision stored
    // as 7 would read as "7". A missing key passes here and reads as an empty string.
    for (const QString& key : {RepositoryKey, IdentifierKey, RevisionKey, FullRefNameKey})
        if (archive->contains(key) && archive->value(key).typeId() != QMetaType::QString)
            return std::nullopt;
    bool isNumber = false;
    // A missing or non-numeric value leaves the flag false, so both numbers are required, though a
    // string such as "3" still converts.
    const qint64 type = archive->value(ItemTypeKey).toLongLong(&isNumber);
    bool isCount = false;
    const qint64 count = archive->value(NumberOfItemsKey).toLongLong(&isCount);
    // Of the strings only the repository must be non-empty; a count of 0 is refused, as an item
    // stands for at least one row.
    if (!isNumber || !isCount || count < 1 || archive->value(RepositoryKey).toString().isEmpty())
        return std::nullopt;
    return VLSidebarItemPasteboardItem(
        archive->value(RepositoryKey).toString(), type, archive->value(IdentifierKey).toString(),
        archive->value(RevisionKey).toString(), archive->value(FullRefNameKey).toString(), count);
}

QStringList VLSidebarItemPasteboardItem::writableTypes() const
{
    return {QString::fromLatin1(VLSidebarPasteboardType)};
}

void VLSidebarItemPasteboardItem::encode(QVariantMap& archive) const
{
    archive.insert(RepositoryKey, m_repositoryUUID);
    archive.insert(ItemTypeKey, m_sidebarItemType);
    archive.insert(IdentifierKey, m_sidebarItemIdentifier);
    archive.insert(RevisionKey, m_revision);
    archive.insert(FullRefNameKey, m_fullRefName);
    archive.insert(NumberOfItemsKey, m_numberOfItems);
}
