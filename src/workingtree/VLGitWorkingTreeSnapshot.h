#pragma once

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <memory>
#include <optional>

struct ZODivWorkingTreeSnapshot;

// The index, and for a full snapshot the files, of some working-tree entries at one moment, as an
// undo step puts them back. A cheap handle: copies share the recorded contents.
class VLGitWorkingTreeSnapshot {
public:
    VLGitWorkingTreeSnapshot() = default;
    VLGitWorkingTreeSnapshot(std::shared_ptr<const ZODivWorkingTreeSnapshot> gitSnapshot,
                             std::optional<QString> revision, QList<QByteArray> filePaths);

    bool isValid() const { return m_gitSnapshot != nullptr; }
    const std::shared_ptr<const ZODivWorkingTreeSnapshot>& gitSnapshot() const { return m_gitSnapshot; }
    // HEAD's commit when the snapshot was taken.
    const std::optional<QString>& revision() const { return m_revision; }
    const QList<QByteArray>& filePaths() const { return m_filePaths; }
    bool includesFiles() const;

private:
    std::shared_ptr<const ZODivWorkingTreeSnapshot> m_gitSnapshot;
    std::optional<QString> m_revision;
    QList<QByteArray> m_filePaths;
};

Q_DECLARE_METATYPE(VLGitWorkingTreeSnapshot)
