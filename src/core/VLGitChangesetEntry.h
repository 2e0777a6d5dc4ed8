#pragma once

#include "VLGitEnumerations.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class VLGitChangeset;

// One changed file of a changeset.
class VLGitChangesetEntry {
public:
    explicit VLGitChangesetEntry(const std::shared_ptr<const VLGitChangeset>& changeset);

    // The paths a comparison with the commit's parent names: a renamed file's old one too, as git
    // pairs the two only when both are given (else the file compares as new).
    QStringList comparedFilePaths() const;

    // Null once the owning changeset is gone.
    std::shared_ptr<const VLGitChangeset> changeset() const { return m_changeset.lock(); }

    QString filePath;
    // The path before a rename or copy.
    std::optional<QString> oldFilePath;
    VLGitFileStatus fileStatus = VLGitFileStatus::None;
    unsigned fileStatusSimilarityIndex = 0;
    VLGitFileMode fileMode = VLGitFileMode::None;
    // The old side's modes exactly as the Git layer reports them.
    QList<unsigned> originalFileModes;
    QString objectHash;
    QStringList originalObjectHashes;
    unsigned linesAdded = 0;
    unsigned linesDeleted = 0;
    // git counts no lines of a binary file: its 0 and 0 say nothing of what changed.
    bool isBinary = false;

private:
    std::weak_ptr<const VLGitChangeset> m_changeset;
};
