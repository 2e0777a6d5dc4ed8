#pragma once

#include "VLGitActionValidator.h"

// The checks every git-flow command shares, in this order: a valid repository with a commit and a
// working copy that is not being updated, and git-flow enabled for it.
class VLGitFlowActionValidator : public VLGitActionValidator {
public:
    using VLGitActionValidator::VLGitActionValidator;

    bool validateBefore(ErrorPtr* error) override;
    // The production and development branches the configuration names exist: the script runs no
    // command without both, and says only that git-flow is not set up.
    bool validateGitFlowBranchesExist(ErrorPtr* error) const;

    // The git-flow script runs the names it is given, and the version tag prefix, through its shell
    // (`eval`): a quote there ends the name, and a release's or hotfix's tag name is read as shell
    // code. Answers the first character of `text` the shell would read so, or a null character.
    static QChar characterTheScriptsShellReads(const QString& text);
    // "The character “;” cannot be used with git-flow, ..." for that character.
    static QString messageForCharacterTheScriptsShellReads(QChar character);
};
