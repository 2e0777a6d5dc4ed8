#pragma once

#include "VLServiceAccountAction.h"

// Fetches the account's profile from its service; forced, whatever the update interval says. An
// account marked for deletion is left alone.
class VLServiceReloadAccountAction : public VLServiceAccountAction {
public:
    using VLServiceAccountAction::VLServiceAccountAction;

    bool forcesUpdate() const { return m_forcesUpdate; }
    void setForcesUpdate(bool forces) { m_forcesUpdate = forces; }

protected:
    void main() override;

private:
    bool m_forcesUpdate = false;
};
