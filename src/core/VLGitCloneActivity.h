#pragma once

#include "ManagedObject.h"

class VLGitRepository;

enum class VLGitCloneActivityStatus { Active = 1, Failed = 2, Finished = 3, Cancelled = 4 };

// The clone job that creates a repository.
class VLGitCloneActivity : public ManagedObject {
public:
    static QString entityName() { return QStringLiteral("VLGitCloneActivity"); }

    VLGitCloneActivityStatus status() const
    {
        return VLGitCloneActivityStatus(integerValue(QStringLiteral("status")));
    }
    void setStatus(VLGitCloneActivityStatus status) { setValue(QStringLiteral("status"), int(status)); }
    std::shared_ptr<VLGitRepository> repository() const;
    void setRepository(const std::shared_ptr<VLGitRepository>& repository);
};
