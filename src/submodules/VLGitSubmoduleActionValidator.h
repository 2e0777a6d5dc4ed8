#pragma once

#include "VLGitActionValidator.h"

class VLGitSubmodule;

// Base of the submodule commands' validators: the checks about a submodule they combine. validate
// also asks for a submodule; validateBefore, the menus' question, does not.
class VLGitSubmoduleActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    std::shared_ptr<VLGitSubmodule> submodule;

    bool validate(ErrorPtr* error) override;

    bool validateSubmoduleRepository(ErrorPtr* error) const;
    bool validateSubmoduleStatus(ErrorPtr* error) const;
    // Passes without a submodule.
    bool validateInitializedSubmodule(ErrorPtr* error) const;
    bool validateSubmoduleRemote(ErrorPtr* error) const;

protected:
    // The message with the submodule's name for "%1".
    bool fail(ErrorPtr* error, const QString& message) const;
};
