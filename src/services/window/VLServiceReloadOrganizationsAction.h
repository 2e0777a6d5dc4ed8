#pragma once

#include "VLServiceAccountAction.h"

// Fetches the organisations and groups of a user account. Its caller looks at the deletion mark.
class VLServiceReloadOrganizationsAction : public VLServiceAccountAction {
public:
    using VLServiceAccountAction::VLServiceAccountAction;

    bool forcesUpdate() const { return m_forcesUpdate; }
    void setForcesUpdate(bool forces) { m_forcesUpdate = forces; }

protected:
    void main() override;

private:
    bool m_forcesUpdate = false;
};
