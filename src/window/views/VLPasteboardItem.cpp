/*
 * Writes an item as a versioned property list and checks such a list before a subclass reads it.
 * Subclasses supply the fields through encode() and the type names through writableTypes();
 * reading starts at archiveFromPasteboard(), which returns the fields only if size, shape and
 * version all fit.
 */
#include "VLPasteboardItem.h"

#include "KDPasteboard.h"

#include <QMimeData>

namespace {

const QString VersionKey = QStringLiteral("version");

} // namespace

void VLPasteboardItem::writeToPasteboard(QMimeData& pasteboard) const
{
    QVariantMap archive;
    encode(archive);
    // Inserted after encode(), so a field a subclass stores under the same key is replaced.
    archive.insert(VersionKey, ArchiveVersion);
    for (const QString& type : writableTypes())
        KDPasteboard::setPropertyList(pasteboard, type, archive);
}

bool VLPasteboardItem::partOfPasteboard(const QMimeData& pasteboard, const QStringList& readableTypes)
{
    return !KDPasteboard::availableType(pasteboard, readableTypes).isEmpty();
}

std::optional<QVariantMap> VLPasteboardItem::archiveFromPasteboard(const QMimeData& pasteboard,
                                                                   const QStringList& readableTypes)
{
    // Later types are not looked at once one carries data.
    const QString type = KDPasteboard::availableType(pasteboard, readableTypes);
    // The size is checked before parsing, so an oversized archive is never decoded; one of exactly
    // the maximum size is accepted.
    if (type.isEmpty() || pasteboard.data(type).size() > MaximumArchiveSize)
        return std::nullopt;
    const std::optional<QVariant> archive = KDPasteboard::propertyList(pasteboard, type);
    if (!archive || archive->metaType() != QMetaType::fromType<QVariantMap>())
        return std::nullopt;
    const QVariantMap fields = archive->toMap();
    const QVariant version = fields.value(VersionKey);
    // A missing version is an invalid QVariant, which cannot convert, so the archive is refused.
    if (!version.canConvert<double>() || version.toDouble() != ArchiveVersion)
        return std::nullopt;
    return fields;
}
