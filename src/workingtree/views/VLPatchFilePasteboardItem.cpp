/*
 * Moves a patch's raw bytes into and out of mime data under one format name, never turning them
 * into text.
 */
#include "VLPatchFilePasteboardItem.h"

#include "VLPasteboardItem.h"

#include <QMimeData>

VLPatchFilePasteboardItem::VLPatchFilePasteboardItem(QByteArray patchData)
    : m_patchData(std::move(patchData))
{
}

std::optional<VLPatchFilePasteboardItem>
VLPatchFilePasteboardItem::patchFilePasteboardItemWithPasteboardItem(const QMimeData& pasteboard)
{
    const QString type = QString::fromLatin1(VLPatchFilePasteboardType);
    if (!pasteboard.hasFormat(type))
        return std::nullopt;
    QByteArray patchData = pasteboard.data(type);
    // The limit itself still passes: 64 * 1024 * 1024 is 67108864 bytes, and one byte more gives
    // no item.
    if (patchData.isEmpty() || patchData.size() > MaximumPatchSize)
        return std::nullopt;
    return VLPatchFilePasteboardItem(std::move(patchData));
}

void VLPatchFilePasteboardItem::writeToPasteboard(QMimeData& pasteboard) const
{
    pasteboard.setData(QString::fromLatin1(VLPatchFilePasteboardType), m_patchData);
}
