#pragma once

#include "VLGitAction.h"

class VLGitReplacedDescription;

// Puts back the description file a write replaced (the undo of Edit User Description). Success or
// not, the repository info is reloaded afterwards.
class VLGitRestoreRepositoryDescriptionAction : public VLGitAction {
public:
    VLGitRestoreRepositoryDescriptionAction(const std::shared_ptr<VLGitRepository>& repository,
                                            std::shared_ptr<const VLGitReplacedDescription> replaced);

protected:
    void main() override;
    void actionDidFinish() override;
    void actionDidFailWithError(const ErrorPtr& error) override;

private:
    const std::shared_ptr<const VLGitReplacedDescription> m_replaced;
};
