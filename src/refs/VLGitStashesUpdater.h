#pragma once

#include "VLUpdateChangeset.h"
#include "ZODivStash.h"

#include <QList>
#include <memory>

class VLGitRepository;

// Matches the repository's stash records to git's stash list by commit hash: creates, renumbers
// and destroys records, writing only values that differ, and records what changed. What a stash
// was saved with is written once, when its record is made.
class VLGitStashesUpdater {
public:
    VLGitStashesUpdater(std::shared_ptr<VLGitRepository> repository, QList<ZODivStash> gitStashes);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<ZODivStash> m_gitStashes;
    VLUpdateChangeset m_changeset;
};
