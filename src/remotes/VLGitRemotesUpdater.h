#pragma once

#include "VLUpdateChangeset.h"
#include "ZODivRemote.h"

#include <QList>
#include <memory>

class VLGitRepository;

// Matches the repository's remote records to the remotes git lists, by name: creates the missing,
// writes only values that differ and deletes the ones git no longer lists. Never saves.
class VLGitRemotesUpdater {
public:
    VLGitRemotesUpdater(std::shared_ptr<VLGitRepository> repository, const QList<ZODivRemote>& gitRemotes);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    const std::shared_ptr<VLGitRepository> m_repository;
    const QList<ZODivRemote>& m_gitRemotes;
    VLUpdateChangeset m_changeset;
};
