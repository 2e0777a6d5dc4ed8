#pragma once

#include "VLResponderMenuGenerator.h"

#include <memory>

class VLGitRemote;

// The menu of one remote: fetch, quick fetch, prune, push all tags, the
// connection settings, delete, rename and the remote's web page. Nothing without a remote.
class VLRemoteMenuGenerator : public VLResponderMenuGenerator {
    Q_OBJECT
public:
    using VLResponderMenuGenerator::VLResponderMenuGenerator;

    const std::shared_ptr<VLGitRemote>& remote() const { return m_remote; }
    void setRemote(std::shared_ptr<VLGitRemote> remote) { m_remote = std::move(remote); }

protected:
    void makeMenuItems() override;

private:
    std::shared_ptr<VLGitRemote> m_remote;
};
