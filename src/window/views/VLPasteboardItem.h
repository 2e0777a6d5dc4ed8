#pragma once

#include <QStringList>
#include <QVariantMap>
#include <optional>

class QMimeData;

// The private pasteboard types of the objects the views drag between themselves.
inline constexpr char VLBookmarkPasteboardType[] = "com.kadrano.velto.bookmark";
inline constexpr char VLSidebarPasteboardType[] = "com.kadrano.velto.sidebar";
inline constexpr char VLGitStashPasteboardType[] = "com.kadrano.velto.gitStash";
inline constexpr char VLGitRevisionPasteboardType[] = "com.kadrano.velto.gitRevision";
inline constexpr char VLGitRevisionFilePasteboardType[] = "com.kadrano.velto.gitRevisionFile";
inline constexpr char VLPatchFilePasteboardType[] = "com.kadrano.velto.patchFile";

// An object in its pasteboard form: a small versioned archive of its own fields under each of its
// types. Any program may put data under our types, so reading takes only an archive of this form
// and size; everything else reads as no item. A subclass names its types and its fields.
class VLPasteboardItem {
public:
    static constexpr int ArchiveVersion = 1;
    static constexpr qsizetype MaximumArchiveSize = 64 * 1024;

    virtual ~VLPasteboardItem() = default;

    // Empty in the base.
    virtual QStringList writableTypes() const { return {}; }
    // Writes the archive under every writable type.
    void writeToPasteboard(QMimeData& pasteboard) const;

    // Whether the pasteboard carries one of the types.
    static bool partOfPasteboard(const QMimeData& pasteboard, const QStringList& readableTypes);
    // The fields of the first of the types the pasteboard carries an archive for; none when it
    // carries none, or only data of another form.
    static std::optional<QVariantMap> archiveFromPasteboard(const QMimeData& pasteboard,
                                                            const QStringList& readableTypes);

protected:
    virtual void encode(QVariantMap& archive) const = 0;
};
