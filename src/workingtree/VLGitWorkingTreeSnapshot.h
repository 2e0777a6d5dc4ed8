#pragma once

#include "Error.h"

#include <QByteArray>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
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
    // The snapshot's files as the command it undoes left them: a restore refuses, naming them,
    // when one holds something else since, rather than put the snapshot over a later edit.
    const std::shared_ptr<const ZODivWorkingTreeSnapshot>& filesAfterCommand() const
    {
        return m_filesAfterCommand;
    }
    void setFilesAfterCommand(std::shared_ptr<const ZODivWorkingTreeSnapshot> files)
    {
        m_filesAfterCommand = std::move(files);
    }
    // The paths of `now` whose kind or contents differ from what the command left (none without a
    // record of that); a path the record lacks counts as changed.
    QStringList filePathsChangedSinceCommand(const ZODivWorkingTreeSnapshot& now) const;
    static QStringList filePathsChangedBetween(const ZODivWorkingTreeSnapshot& left,
                                               const ZODivWorkingTreeSnapshot& now);
    // Whether the index of `now` holds other entries than the command left (no without a record of
    // that): a restore puts back the whole index, and would take back what was staged since.
    bool indexChangedSinceCommand(const ZODivWorkingTreeSnapshot& now) const;
    // The refusal of an undo that would write over those paths, naming them.
    static ErrorPtr laterChangeError(const QStringList& filePaths);
    // The refusal of an undo that would take back what was staged or unstaged since.
    static ErrorPtr laterIndexChangeError();

private:
    std::shared_ptr<const ZODivWorkingTreeSnapshot> m_gitSnapshot;
    std::optional<QString> m_revision;
    QList<QByteArray> m_filePaths;
    std::shared_ptr<const ZODivWorkingTreeSnapshot> m_filesAfterCommand;
};

Q_DECLARE_METATYPE(VLGitWorkingTreeSnapshot)
