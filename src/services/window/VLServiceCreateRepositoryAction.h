#pragma once

#include "VLServiceAccountAction.h"
#include "VLServiceRepositoryCreationInfo.h"

// Creates the repository on the account's service (in an organisation's, group's or project's
// space for such an account) and stores it as the account's repository.
class VLServiceCreateRepositoryAction : public VLServiceAccountAction {
public:
    using VLServiceAccountAction::VLServiceAccountAction;

    const VLServiceRepositoryCreationInfo& serviceRepositoryCreationInfo() const { return m_creationInfo; }
    void setServiceRepositoryCreationInfo(VLServiceRepositoryCreationInfo info)
    {
        m_creationInfo = std::move(info);
    }

    bool writesToService() const override { return true; }

protected:
    void main() override;

private:
    VLServiceRepositoryCreationInfo m_creationInfo;
};
