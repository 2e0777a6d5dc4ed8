/*
 * Compares the commit merged under an existing version tag with the tip of the branch being
 * finished. It ends without an error when the tag does not exist or when the two commits are
 * equal, and fails otherwise.
 */
#include "VLGitFlowCheckVersionTagOperation.h"

#include "VLValidator.h"
#include "ZODivError.h"
#include "ZODivRepositoryCommand.h"

VLGitFlowCheckVersionTagOperation::VLGitFlowCheckVersionTagOperation(
    std::shared_ptr<ManagedObjectContext> managedObjectContext,
    const std::shared_ptr<VLGitRepository>& repository, QString tagName, QString branchName)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Check Version Tag (Git-Flow)"),
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_tagName(std::move(tagName))
    , m_branchName(std::move(branchName))
{
}

void VLGitFlowCheckVersionTagOperation::execute()
{
    ErrorPtr error;
    const QString tagRef = QStringLiteral("refs/tags/") + m_tagName;
    if (!ZODivRepositoryCommand::commitHashForRevision(gitRepository(), tagRef, &error)) {
        // An unknown revision means the tag name is still free, the usual case. Another error
        // leaves open whether the tag exists, so it is reported and not taken for a free name.
        if (!error || !error->is(ZODivErrorDomain, int(ZODivErrorCode::UnknownRevision)))
            finishWithError(error);
        return;
    }
    // "^2" asks git for the second parent. A tag on an ordinary commit has none, so `merged` stays
    // empty and the tag is refused below.
    const auto merged =
        ZODivRepositoryCommand::commitHashForRevision(gitRepository(), tagRef + "^2", nullptr);
    // The full ref path keeps a tag of the same name from being resolved in place of the branch.
    const auto tip = ZODivRepositoryCommand::commitHashForRevision(
        gitRepository(), QStringLiteral("refs/heads/") + m_branchName, nullptr);
    // A commit added to the branch after the tagged merge moves the tip, so the tag no longer
    // matches.
    if (merged && tip && *merged == *tip)
        return;
    finishWithError(VLValidator::makeValidationErrorWithMessage(
        QStringLiteral(
            "A tag “%1” already exists, and not from finishing “%2”. Delete or rename that tag, or "
            "finish with “Skip tagging”.")
            .arg(m_tagName, m_branchName)));
}
