#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitStashInfo.h"
#include "ZODivStashCommands.h"

#include <optional>

// Takes an applied stash back out as its apply recorded it: the stash's paths get their index
// entries and files of before the apply again, refused (nothing changed) when one of those files
// changed since; a stash the apply dropped is then stored again.
class VLGitRevertApplyStashOperation : public VLGitRepositoryOperation {
public:
    VLGitRevertApplyStashOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository,
                                   ZODivStashApplyRecord record,
                                   std::optional<VLGitStashInfo> droppedStashInfo);

protected:
    void execute() override;

private:
    const ZODivStashApplyRecord m_record;
    const std::optional<VLGitStashInfo> m_droppedStashInfo;
};
