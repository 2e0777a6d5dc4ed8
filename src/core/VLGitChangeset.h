#pragma once

#include "ObjectID.h"
#include "VLGitChangesetEntry.h"

#include <QList>
#include <memory>
#include <optional>

class VLGitRepository;

// The changed files of one commit, revision range or comparison. Shared: its entries refer back
// to it.
class VLGitChangeset {
public:
    static std::shared_ptr<VLGitChangeset> changesetWithRepository(const VLGitRepository& repository);
    static std::shared_ptr<VLGitChangeset> changesetWithRepositoryID(const ObjectID& repositoryID);

    const ObjectID& repositoryID() const { return m_repositoryID; }
    // Looked up in the main context on first use and held weakly; main thread only.
    std::shared_ptr<VLGitRepository> repository() const;
    void setRepository(const std::shared_ptr<VLGitRepository>& repository) { m_repository = repository; }

    // In the order the Git layer reported them.
    const QList<VLGitChangesetEntry>& entries() const { return m_entries; }
    void setEntries(const QList<VLGitChangesetEntry>& entries) { m_entries = entries; }
    // The first entry with that path, compared in Unicode-normalised form.
    std::optional<VLGitChangesetEntry> entryForFilePath(const QString& filePath) const;

    unsigned totalFilesChanged() const;
    unsigned totalLinesAdded() const;
    unsigned totalLinesDeleted() const;
    unsigned totalLinesChanged() const;
    unsigned totalBinaryFilesChanged() const;

private:
    explicit VLGitChangeset(ObjectID repositoryID);

    ObjectID m_repositoryID;
    mutable std::weak_ptr<VLGitRepository> m_repository;
    QList<VLGitChangesetEntry> m_entries;
};
