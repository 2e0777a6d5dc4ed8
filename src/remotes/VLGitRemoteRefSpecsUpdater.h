#pragma once

#include "VLUpdateChangeset.h"
#include "ZODivRemote.h"

#include <memory>

class VLGitRemote;
enum class VLGitRefSpecType;

// Matches one of a remote's five refspec lists to git's, by text: a text without a record gets one
// at the end of the list, a record whose text git no longer lists goes; a kept record keeps its
// place and is never written. Never saves.
class VLGitRemoteRefSpecsUpdater {
public:
    VLGitRemoteRefSpecsUpdater(std::shared_ptr<VLGitRemote> remote, const ZODivRemote& gitRemote,
                               VLGitRefSpecType type);

    void update();
    const VLUpdateChangeset& changeset() const { return m_changeset; }

    // The list of that type as git read it.
    static const QStringList& gitRefSpecs(const ZODivRemote& gitRemote, VLGitRefSpecType type);

private:
    const std::shared_ptr<VLGitRemote> m_remote;
    const ZODivRemote& m_gitRemote;
    const VLGitRefSpecType m_type;
    VLUpdateChangeset m_changeset;
};
