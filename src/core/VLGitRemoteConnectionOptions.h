#pragma once

#include "ManagedObject.h"

class VLGitRemote;

// Stored connection options of a remote.
class VLGitRemoteConnectionOptions : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitRemoteConnectionOptions"); }

    std::shared_ptr<VLGitRemote> remote() const;
};
