#pragma once

#include "VLGitActionSenderValidator.h"

// Enables the history's commands on commits wherever their items appear: saving the commits as
// patch files (and its quick form) needs only a repository that has commits. Main thread only.
class VLGitHistoryActionSenderValidator : public VLGitActionSenderValidator {
public:
    using VLGitActionSenderValidator::VLGitActionSenderValidator;

protected:
    void registerActions() override;

private:
    bool validateSavePatchActionWithItem(QAction* item) const;
};
