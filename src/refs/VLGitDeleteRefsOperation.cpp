/*
 * Runs one ref deletion as a write operation of the repository's group. The constructor fixes the
 * form: a list of names, or a map from each name to the object hash it is expected to hold.
 * execute() passes the filled form to the ref commands in a single call and hands a failure to
 * finishWithError().
 */
#include "VLGitDeleteRefsOperation.h"

#include "ZODivRefCommands.h"

VLGitDeleteRefsOperation::VLGitDeleteRefsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   QStringList refNames)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.title = QStringLiteral("Delete Refs"),
                                .type = VLGitRepositoryOperationType::Refs,
                                .isWriteOperation = true,
                                .groups = QStringList{QString::fromLatin1(VLGitOperationGroupRepository)}})
    , m_refNames(std::move(refNames))
{
}

VLGitDeleteRefsOperation::VLGitDeleteRefsOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   QMap<QString, QString> oldObjectHashesByRefName)
    : VLGitDeleteRefsOperation(std::move(managedObjectContext), repository, QStringList())
{
    // Set in the body because a delegating constructor can take no member initializers, which is
    // also why the field is not const.
    m_oldObjectHashesByRefName = std::move(oldObjectHashesByRefName);
}

void VLGitDeleteRefsOperation::execute()
{
    ErrorPtr error;
    // The map decides: with one entry in it the name list, left empty by that constructor, is not
    // read; with none the list form runs, even for an operation built from an empty map.
    const bool deleted =
        m_oldObjectHashesByRefName.isEmpty()
            ? ZODivRefCommands::deleteRefs(gitRepository(), m_refNames, &error)
            : ZODivRefCommands::deleteRefs(gitRepository(), m_oldObjectHashesByRefName, &error);
    if (!deleted)
        finishWithError(error);
}
