/*
 * Runs one ref creation: the name and revision are fixed at construction, and execute passes them
 * on to ZODivRefCommands.
 */
#include "VLGitCreateRefOperation.h"

#include "ZODivRefCommands.h"

// C++ requires the designated initializers to follow the order in which the struct declares its
// fields, so keep their order when adding one.
VLGitCreateRefOperation::VLGitCreateRefOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                 const std::shared_ptr<VLGitRepository>& repository,
                                                 QString fullRefName, QString revision)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Create Ref"),
                                .type = VLGitRepositoryOperationType::Refs,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_fullRefName(std::move(fullRefName))
    , m_revision(std::move(revision))
{
}

void VLGitCreateRefOperation::execute()
{
    ErrorPtr error;
    // Success leaves no result to store, so only a failure is reported.
    if (!ZODivRefCommands::createRef(gitRepository(), m_fullRefName, m_revision, &error))
        finishWithError(error);
}
