/*
 * Decides in two stages whether a git-flow branch can be finished. validateBefore() covers what
 * can be known before the user chooses, and validate() repeats it before looking at the chosen
 * branch, the options and the tag, so it needs no earlier call. Both stop at the first fault, and
 * they read the public fields afresh at each call.
 */
#include "VLGitFlowFinishBranchActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitFlowConfig.h"
#include "VLGitFlowFinishReleaseBranchOperation.h"
#include "VLGitRepository.h"
#include "VLValidator.h"

namespace {

// Returns false in every case, so that callers can write `condition || fail(…)` and have the error
// made only when the condition does not hold. A null error pointer means that just the result is
// wanted.
bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

VLGitFlowFinishBranchActionValidator::VLGitFlowFinishBranchActionValidator(
    const std::shared_ptr<VLGitRepository>& repository, VLGitFlowBranchKind kind)
    : VLGitFlowActionValidator(repository)
    , m_kind(kind)
{
}

bool VLGitFlowFinishBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitFlowActionValidator::validateBefore(error))
        return false;
    const QString kind = gitFlowBranchKindWord(m_kind);
    if (branch) {
        // Hotfix is the remaining case: a kind that is neither feature nor release is tested as
        // one.
        const bool isOfKind = m_kind == VLGitFlowBranchKind::Feature   ? branch->isGitFlowFeatureBranch()
                              : m_kind == VLGitFlowBranchKind::Release ? branch->isGitFlowReleaseBranch()
                                                                       : branch->isGitFlowHotfixBranch();
        return isOfKind || fail(error, QStringLiteral("Not a gitflow %1 branch").arg(kind));
    }
    return !gitFlowBranchesOfKind(*repository(), m_kind).isEmpty() ||
           fail(error, QStringLiteral("There are no %1 branches yet").arg(kind));
}

bool VLGitFlowFinishBranchActionValidator::validate(ErrorPtr* error)
{
    if (!validateBefore(error) || !validateGitFlowBranchesExist(error))
        return false;
    // validateBefore() accepts a missing branch as long as the repository has one of the kind, so
    // this test must come before the branch is dereferenced below.
    if (!branch)
        return fail(error, QStringLiteral("No %1 name given").arg(gitFlowBranchKindWord(m_kind)));
    // Refused before the finish checks the branch out, for a branch named outside Velto.
    if (const QChar character = characterTheScriptsShellReads(branch->gitFlowRefName()); !character.isNull())
        return fail(error, messageForCharacterTheScriptsShellReads(character));
    // What follows concerns the tag alone, which a feature does not get and a skipped tagging does
    // not need.
    if (m_kind == VLGitFlowBranchKind::Feature || (options & VLGitFlowFinishReleaseOptionSkipTagging))
        return true;
    // The script tags with the version tag prefix in its `eval` as well, and the prefix may have been
    // set in a terminal, where no sheet refused it.
    const auto config = repository()->gitFlowConfig();
    const QString prefix = config ? config->versionTagPrefix() : QString();
    if (const QChar character = characterTheScriptsShellReads(prefix); !character.isNull())
        return fail(error,
                    QStringLiteral("The version tag prefix “%1” holds the character “%2”, which git-flow's "
                                   "script would read as a shell command. Change the prefix in the "
                                   "Git-Flow configuration, or tick “Skip tagging”.")
                        .arg(prefix, character));
    // The repository is searched for the tag only when the message is empty.
    return !tagMessage.isEmpty() || !existingVersionTag(*repository(), *branch).isEmpty() ||
           fail(error, QStringLiteral("Tag message is required"));
}

QString VLGitFlowFinishBranchActionValidator::existingVersionTag(const VLGitRepository& repository,
                                                                 const VLGitBranch& branch)
{
    // A feature gets an empty answer even if a tag happens to match its name.
    if (!branch.isGitFlowReleaseBranch() && !branch.isGitFlowHotfixBranch())
        return {};
    const auto config = repository.gitFlowConfig();
    // With the prefix "v", a release named "1.2" is looked up as "v1.2".
    const QString tag = (config ? config->versionTagPrefix() : QString()) + branch.gitFlowRefName();
    return repository.tagForRefName(tag) ? tag : QString();
}
