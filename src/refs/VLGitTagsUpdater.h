#pragma once

#include "Error.h"
#include "VLUpdateChangeset.h"
#include "ZODivTag.h"

#include <QList>
#include <QSet>
#include <memory>

class VLGitRepository;

// Matches the repository's tag records to the tags git lists by full ref name: the records are
// fetched once; records are created, updated and destroyed, only values that differ are written,
// and what changed is recorded.
class VLGitTagsUpdater {
public:
    VLGitTagsUpdater(std::shared_ptr<VLGitRepository> repository, QList<ZODivTag> gitTags);

    // The listing kept of these tags (VLGitKeptRefListing): per tag what its record holds.
    static QByteArray keptListing(const QList<ZODivTag>& gitTags);
    // Updates only the records of these full names: the tags whose listing entries changed while
    // the others' records are known to be in line.
    void setChangedRefNames(QSet<QString> changedRefNames)
    {
        m_refNamesToUpdate = std::move(changedRefNames);
    }

    // False with the store's error when the records cannot be read.
    bool update(ErrorPtr* error);
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<ZODivTag> m_gitTags;
    // Empty when every record is updated.
    QSet<QString> m_refNamesToUpdate;
    VLUpdateChangeset m_changeset;
};
