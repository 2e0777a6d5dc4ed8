#pragma once

#include "VLGitRef.h"

class VLGitRemote;

// A remote-tracking branch; it belongs to its remote, not to the repository.
class VLGitRemoteBranch : public VLGitRef {
public:
    static QString entityName() { return QStringLiteral("VLGitRemoteBranch"); }
    std::shared_ptr<VLGitRemote> remote() const;
    // The name without the remote part ("origin/main" gives "main").
    QString localRefName() const;

protected:
    void awakeFromInsert() override;
};
