#pragma once

#include "VLGitLFSPointer.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

// The old and new pictures of one image diff, each with the identifier of where it was read
// ("<revision>" or "WORKINGTREE:<path>") and the LFS pointer it is stored as. Handed out as a
// shared constant: views tell values apart by identity, so new pictures always come as a new
// value. A side is present when its data is; a side whose LFS object could not be read keeps its
// pointer and the reason instead. An immutable value; crosses threads.
class VLDiffImageData {
public:
    struct Side {
        std::optional<QString> revision;
        std::optional<QByteArray> data;
        std::optional<VLGitLFSPointer> pointer;
        // Why a side that exists has no data (an LFS object that is not here).
        QString failureReason;
    };

    VLDiffImageData() = default;
    VLDiffImageData(Side added, Side deleted);
    static std::shared_ptr<const VLDiffImageData> diffImageData(Side added, Side deleted);

    const std::optional<QString>& addedImageRevision() const { return m_added.revision; }
    const std::optional<QString>& deletedImageRevision() const { return m_deleted.revision; }
    const std::optional<QByteArray>& addedImageData() const { return m_added.data; }
    const std::optional<QByteArray>& deletedImageData() const { return m_deleted.data; }
    const std::optional<VLGitLFSPointer>& addedImagePointer() const { return m_added.pointer; }
    const std::optional<VLGitLFSPointer>& deletedImagePointer() const { return m_deleted.pointer; }
    const Side& added() const { return m_added; }
    const Side& deleted() const { return m_deleted; }

    // Both sides exist (data or an unresolved pointer): a modification.
    bool hasBothSides() const { return hasAddedSide() && hasDeletedSide(); }
    bool hasAddedSide() const { return m_added.data || m_added.pointer; }
    bool hasDeletedSide() const { return m_deleted.data || m_deleted.pointer; }

private:
    Side m_added;
    Side m_deleted;
};

using VLDiffImageDataPtr = std::shared_ptr<const VLDiffImageData>;
