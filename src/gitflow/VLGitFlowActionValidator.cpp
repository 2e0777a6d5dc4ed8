/*
 * Stops a git-flow command before it starts when the repository is in no state to run one. The
 * main gate goes from the inherited checks to git-flow's own and ends at the first failure, whose
 * error is the one the caller gets. The check that the configured branches exist is not part of
 * that gate and has to be called separately. The two character helpers are static and work as a
 * pair, one finding the character and the other wording the refusal, so other validators can use
 * them without an instance.
 */
#include "VLGitFlowActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitFlowConfig.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLValidator.h"

bool VLGitFlowActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitActionValidator::validateBefore(error) || !validateRepositoryIsNotEmpty(error) ||
        !validateWorkingCopy(error) || !validateWorkingCopyIsNotUpdating(error) ||
        // git-flow's script would stop on the unresolved index with git's own words.
        !validateWorkingCopyIsNotMerging(error))
        return false;
    // A stash put back with conflicts leaves them with no merge in progress; the automatic stash
    // before the script would stop on them ("needs merge").
    if (repository()->workingTree().hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged)) {
        if (error)
            *error = VLValidator::makeValidationErrorWithMessage(
                QStringLiteral("Working copy has unresolved conflicts."));
        return false;
    }
    if (repository()->isGitFlowEnabled())
        return true;
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(
            QStringLiteral("Git Flow support is not enabled for this repository"));
    return false;
}

// With no configuration there are no names to check, and the answer is true. Production is looked
// up first, so when both branches are missing the error names that one.
bool VLGitFlowActionValidator::validateGitFlowBranchesExist(ErrorPtr* error) const
{
    const auto config = repository()->gitFlowConfig();
    if (!config)
        return true;
    const std::pair<QString, const char*> branches[] = {{config->masterBranch(), "production"},
                                                        {config->developBranch(), "development"}};
    for (const auto& [name, role] : branches) {
        // A role with an empty name is passed over and not reported as missing.
        if (name.isEmpty() || repository()->branchForRefName(name))
            continue;
        if (error)
            *error = VLValidator::makeValidationErrorWithMessage(
                QStringLiteral("The %1 branch “%2” of the git-flow configuration does not exist. Choose "
                               "Configure Git-Flow… to create it or to name another branch.")
                    .arg(QLatin1String(role), name));
        return false;
    }
    return true;
}

// Scans from the left and stops at the first match: "v$1;" gives "$", not ";". Empty text and text
// without a match both give the null character, so callers test isNull().
QChar VLGitFlowActionValidator::characterTheScriptsShellReads(const QString& text)
{
    static const QString shellCharacters = QStringLiteral("'\"`$\\;&|<>(){}");
    for (QChar character : text)
        if (shellCharacters.contains(character))
            return character;
    return {};
}

QString VLGitFlowActionValidator::messageForCharacterTheScriptsShellReads(QChar character)
{
    return QStringLiteral("The character “%1” cannot be used with git-flow: its script would read it as a "
                          "shell command")
        .arg(character);
}
