#include "VLGitFlowCreateBranchActionValidator.h"

#include "VLGitBranch.h"
#include "VLGitFlowConfig.h"
#include "VLGitRefNameValidator.h"
#include "VLGitRepository.h"
#include "VLValidator.h"

namespace {

bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

} // namespace

QString VLGitFlowCreateBranchActionValidator::branchPrefix(const VLGitFlowConfig& config,
                                                           VLGitFlowBranchKind kind)
{
    switch (kind) {
    case VLGitFlowBranchKind::Feature:
        return config.featureBranchPrefix();
    case VLGitFlowBranchKind::Release:
        return config.releaseBranchPrefix();
    case VLGitFlowBranchKind::Hotfix:
        return config.hotfixBranchPrefix();
    }
    return {};
}

VLGitFlowCreateBranchActionValidator::VLGitFlowCreateBranchActionValidator(
    const std::shared_ptr<VLGitRepository>& repository, VLGitFlowBranchKind kind)
    : VLGitFlowActionValidator(repository)
    , m_kind(kind)
{
}

bool VLGitFlowCreateBranchActionValidator::validateBefore(ErrorPtr* error)
{
    if (!VLGitFlowActionValidator::validateBefore(error))
        return false;
    // The installed script starts no second release either ("There is an existing release branch").
    return m_kind == VLGitFlowBranchKind::Feature || gitFlowBranchesOfKind(*repository(), m_kind).isEmpty() ||
           fail(error, QStringLiteral("There can only be one %1 branch").arg(gitFlowBranchKindWord(m_kind)));
}

bool VLGitFlowCreateBranchActionValidator::validate(ErrorPtr* error)
{
    if (!validateBefore(error) || !validateGitFlowBranchesExist(error))
        return false;
    const QString kind = gitFlowBranchKindWord(m_kind);
    if (name.isEmpty())
        return fail(error, QStringLiteral("No %1 name given").arg(kind));
    if (std::any_of(name.cbegin(), name.cend(), [](QChar character) { return character.isSpace(); }))
        return fail(error, QStringLiteral("Spaces are not allowed in branch names"));
    // The script reads a name beginning with "-" as an option, and prefix and name together must make
    // a branch name git accepts.
    if (name.startsWith(QLatin1Char('-')))
        return fail(error, QStringLiteral("%1 is not a valid ref format").arg(name));
    if (const QChar character = characterTheScriptsShellReads(name); !character.isNull())
        return fail(error, messageForCharacterTheScriptsShellReads(character));
    const auto config = repository()->gitFlowConfig();
    if (!VLGitRefNameValidator(branchPrefix(*config, m_kind) + name).validate(error))
        return false;
    const auto branches = gitFlowBranchesOfKind(*repository(), m_kind);
    if (std::any_of(branches.cbegin(), branches.cend(),
                    [&](const auto& branch) { return branch->gitFlowRefName() == name; }))
        return fail(error, QStringLiteral("A %1 branch with this name already exists").arg(kind));
    // A release or hotfix is tagged with its name when finished: the script starts none whose tag
    // is already there ("Tag '…' already exists"), after the changes were stashed for it.
    if (m_kind != VLGitFlowBranchKind::Feature) {
        const QString tag = config->versionTagPrefix() + name;
        if (repository()->tagForRefName(tag))
            return fail(error, QStringLiteral("A tag “%1” already exists").arg(tag));
    }
    if (!startingPoint.isEmpty() &&
        !repository()->refForFullRefName(repository()->fullRefNameForRevision(startingPoint)))
        return fail(error, QStringLiteral("%1 is not a branch, tag or remote branch").arg(startingPoint));
    return true;
}
