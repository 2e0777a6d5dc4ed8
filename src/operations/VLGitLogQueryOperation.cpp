/*
 * Keeps the revisions, paths and optional log options of a query unchanged for its subclasses and
 * puts the operation in the history group. The title is left unset here.
 */
#include "VLGitLogQueryOperation.h"

#include "VLGitHelpers.h"
#include "ZODivLogOptions.h"

VLGitLogQueryOperation::VLGitLogQueryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                               const std::shared_ptr<VLGitRepository>& repository,
                                               QStringList revisions, QStringList filePaths,
                                               std::optional<VLGitLogOptions> options)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository,
                               {.groups = QStringList{QString::fromLatin1(VLGitOperationGroupHistory)}})
    , m_revisions(std::move(revisions))
    , m_filePaths(std::move(filePaths))
    , m_options(std::move(options))
{
}

ZODivLogOptions VLGitLogQueryOperation::gitLogOptions(const std::optional<VLGitLogOptions>& options)
{
    // Absent options give a default-constructed value, so a subclass need not treat them as a
    // special case.
    return options ? VLGitHelpers::gitLogOptionsFromLogOptions(*options) : ZODivLogOptions();
}
