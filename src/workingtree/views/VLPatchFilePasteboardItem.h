#pragma once

#include <QByteArray>
#include <optional>

class QMimeData;

// A patch dragged between views, under "com.kadrano.velto.patchFile": the diff's bytes as git
// wrote them, so a patch in any encoding (or with binary sections) applies as it was made. What
// another program puts under the type is only bytes too: applying checks them.
class VLPatchFilePasteboardItem {
public:
    // Larger than any diff the views load, far below what a drag could not carry.
    static constexpr qsizetype MaximumPatchSize = 64 * 1024 * 1024;

    explicit VLPatchFilePasteboardItem(QByteArray patchData);
    // None when the pasteboard has no data of the type, or an empty or oversized patch.
    static std::optional<VLPatchFilePasteboardItem>
    patchFilePasteboardItemWithPasteboardItem(const QMimeData& pasteboard);

    const QByteArray& patchData() const { return m_patchData; }
    void writeToPasteboard(QMimeData& pasteboard) const;

private:
    QByteArray m_patchData;
};
