#pragma once

#include "VLGitRepositoryOperation.h"
#include "VLGitStashInfo.h"
#include "ZODivStashCommands.h"

#include <optional>

// Takes an applied stash back out as its apply recorded it: the stash's paths get their index
// entries and files of before the apply again, refused (nothing changed) when one of those files
// changed since; a stash the apply dropped is then stored again. A stash the apply kept must still
// be listed: dropped since (in a terminal, say), its changes would be left nowhere.
class VLGitRevertApplyStashOperation : public VLGitRepositoryOperation {
public:
    VLGitRevertApplyStashOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                   const std::shared_ptr<VLGitRepository>& repository,
                                   ZODivStashApplyRecord record, VLGitStashInfo stashInfo,
                                   bool isStashDroppedByApply);

protected:
    void execute() override;

private:
    std::optional<bool> isStashListed(ErrorPtr* error) const;

    const ZODivStashApplyRecord m_record;
    const VLGitStashInfo m_stashInfo;
    const bool m_isStashDroppedByApply;
};
