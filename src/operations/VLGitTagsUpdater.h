#pragma once

#include "VLUpdateChangeset.h"
#include "ZODivTag.h"

#include <QList>
#include <memory>

class VLGitRepository;

// Matches the repository's tag records to the tags git lists by full ref name: creates, updates
// and destroys records, writing only values that differ, and records what changed.
class VLGitTagsUpdater {
public:
    VLGitTagsUpdater(std::shared_ptr<VLGitRepository> repository, QList<ZODivTag> gitTags);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<ZODivTag> m_gitTags;
    VLUpdateChangeset m_changeset;
};
