#pragma once

#include "VLUpdateChangeset.h"
#include "ZODivRemote.h"

#include <memory>

class VLGitRemote;

// Brings a remote's stored connection options in line with its configuration section: one record
// for the fetch URL with the fetch keys, one for the push URL with the push keys (the same record
// when both URLs are equal, push keys last), every other record deleted. Never saves.
class VLGitRemoteConnectionSettingsUpdater {
public:
    VLGitRemoteConnectionSettingsUpdater(std::shared_ptr<VLGitRemote> remote, const ZODivRemote& gitRemote);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

private:
    const std::shared_ptr<VLGitRemote> m_remote;
    const ZODivRemote& m_gitRemote;
    VLUpdateChangeset m_changeset;
};
