/*
 * Answers yes-or-no questions about the state of one repository or about a proposed ref name, with
 * a message for the user when the answer is no. The checks put the passing condition first and
 * reach fail through ||, so a check that passes leaves the caller's error as it was. A caller that
 * stops at the first no therefore decides by its order which message the user sees. The static
 * name checks work on the lists passed in and read nothing from the repository.
 */
#include "VLGitActionValidator.h"

#include "Assert.h"
#include "VLGitBranch.h"
#include "VLGitRepository.h"
#include "VLGitWorkingCopyActivity.h"
#include "VLGitWorkingCopyActivityManager.h"
#include "VLGitWorkingTree.h"
#include "ZODivRef.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// Returns false in every case, so that a check can end in "condition || fail(...)". A null error
// pointer is allowed: the message is then dropped and just the answer remains.
bool fail(ErrorPtr* error, const QString& message)
{
    if (error)
        *error = VLValidator::makeValidationErrorWithMessage(message);
    return false;
}

// The context string has to match the one in the translation files. Without a translation Qt hands
// back the text itself, so the message is never blank.
QString localized(const char* text)
{
    return QCoreApplication::translate("VLGitActionValidator", text);
}

} // namespace

VLGitActionValidator::VLGitActionValidator(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

// Asks only for a valid repository; a command that also needs a commit or a working copy has to
// add those checks itself.
bool VLGitActionValidator::validateBefore(ErrorPtr* error)
{
    return validateRepository(error);
}

bool VLGitActionValidator::validateRepository(ErrorPtr* error) const
{
    return m_repository->isValid() || fail(error, localized("Invalid repository"));
}

bool VLGitActionValidator::validateRepositoryIsNotEmpty(ErrorPtr* error) const
{
    // Without a head branch record the repository has no commit to act on either.
    const auto head = m_repository->headBranch();
    // The null test has to come first, since a repository may have no head branch record to ask.
    return (head && !head->isOrphaned()) || fail(error, localized("Empty repository"));
}

bool VLGitActionValidator::validateWorkingCopy(ErrorPtr* error) const
{
    return !m_repository->isBare() || fail(error, QStringLiteral("Bare repository with no working copy"));
}

bool VLGitActionValidator::validateWorkingCopyIsNotUpdating(ErrorPtr* error) const
{
    return !VLGitWorkingCopyActivityManager::sharedManager().isUpdatingRepository(*m_repository) ||
           fail(error, QStringLiteral("Working copy is already being updated."));
}

bool VLGitActionValidator::validateWorkingCopyIsNotMerging(ErrorPtr* error) const
{
    return !m_repository->workingTree().isMerging() ||
           fail(error, QStringLiteral("Working copy is being merged."));
}

bool VLGitActionValidator::validateWorkingCopyHasNoUnresolvedConflicts(ErrorPtr* error) const
{
    return !m_repository->workingTree().hasWorkingTreeEntries(VLGitWorkingTreeEntryCategory::Unmerged) ||
           fail(error, QStringLiteral(
                           "Working copy has unresolved conflicts. Resolve them or abort the merge first."));
}

bool VLGitActionValidator::validateWorkingCopyHasChanges(ErrorPtr* error) const
{
    return m_repository->workingTree().numberOfChangedWorkingTreeEntries() != 0 ||
           fail(error, QStringLiteral("Working copy has no changes."));
}

bool VLGitActionValidator::validateRevisionIsNotHEADRevision(const QString& revision, ErrorPtr* error) const
{
    // The whole string is compared with the head's commit hash, so an abbreviated hash or a branch
    // name counts as another revision and passes. Without a head there is nothing to be at
    // already, and the check passes too.
    VL_PARAMETER_ASSERT(!revision.isNull(), "revision");
    const auto head = m_repository->headBranch();
    return !head || head->commitHash() != revision ||
           fail(error, QStringLiteral("Working copy is already at revision '%1'.").arg(revision));
}

bool VLGitActionValidator::validateRefNameIsNotHEADRefName(const QString& refName, ErrorPtr* error) const
{
    // Compared as a whole string: the caller has to give the name in the same form as the head's
    // refName().
    VL_PARAMETER_ASSERT(!refName.isNull(), "refName");
    const auto head = m_repository->headBranch();
    return !head || head->refName() != refName ||
           fail(error, QStringLiteral("Working copy is already at '%1'.").arg(refName));
}

bool VLGitActionValidator::validateRefName(const QString& refName, ErrorPtr* error) const
{
    VL_PARAMETER_ASSERT(!refName.isNull(), "refName");
    const QString fault = ZODivRef::refNameFault(refName);
    // An empty fault means a valid name. Both values go into one arg call on purpose: a name may
    // hold a percent sign, and with chained calls the "%2" in a name such as "a%2b" would be
    // replaced by the fault.
    return fault.isEmpty() ||
           fail(error, QStringLiteral("\u201c%1\u201d is not a valid ref name. %2").arg(refName, fault));
}

bool VLGitActionValidator::validateBranchName(const QString& branchName, ErrorPtr* error) const
{
    if (!validateRefName(branchName, error))
        return false;
    // The comparison is case-sensitive, so "head" passes here.
    return branchName != QLatin1String("HEAD") ||
           fail(error, QStringLiteral("\u201cHEAD\u201d cannot be the name of a branch: Git keeps it for the "
                                      "checked-out commit."));
}

bool VLGitActionValidator::validateBranchNameFitsAmong(const QString& branchName,
                                                       const QStringList& otherBranchNames, ErrorPtr* error)
{
    return validateNameFitsAmong(
        branchName, otherBranchNames,
        QStringLiteral("\u201c%1\u201d is a branch, so it cannot hold other branches."), error);
}

bool VLGitActionValidator::validateTagNameFitsAmong(const QString& tagName, const QStringList& otherTagNames,
                                                    ErrorPtr* error)
{
    return validateNameFitsAmong(tagName, otherTagNames,
                                 QStringLiteral("\u201c%1\u201d is a tag, so it cannot hold other tags."),
                                 error);
}

QString VLGitActionValidator::pathBreakingAtSeparators(QString path)
{
    // "my-app/src" becomes "my-", word joiner, "app/", zero-width space, "src". The result is for
    // display: with the invisible characters in it, it no longer names the path.
    return path.replace(QLatin1Char('-'), QStringLiteral("-\u2060"))
        .replace(QLatin1Char('/'), QStringLiteral("/\u200b"));
}

bool VLGitActionValidator::validateNameFitsAmong(const QString& name, const QStringList& otherNames,
                                                 const QString& holderMessage, ErrorPtr* error)
{
    // The slash keeps mere common beginnings apart: "feature" clashes with "feature/login" but not
    // with "feature2". A name equal to an existing one passes both tests below, so this method
    // does not detect duplicates.
    const QString group = name + QLatin1Char('/');
    if (std::any_of(otherNames.cbegin(), otherNames.cend(),
                    [&](const QString& other) { return other.startsWith(group); }))
        return fail(error, QStringLiteral("A ref group with this name already exists."));
    // The ref that would have to become the folder is what blocks the name: say which one.
    const auto holder = std::find_if(otherNames.cbegin(), otherNames.cend(), [&](const QString& other) {
        return name.startsWith(other + QLatin1Char('/'));
    });
    // For the name "a/b/c" and the existing ref "a/b" the holder is "a/b", which fills the %1 of
    // the caller's message.
    return holder == otherNames.cend() || fail(error, holderMessage.arg(*holder));
}
