/*
 * Answers the repository queue's questions about an operation from constant traits and adds
 * repository steps to the base class's lifecycle hooks. Both constructors end in the same
 * descriptor and traits members, so title, type, groups and write flag need no database access.
 * Around the git run the hooks report the HEAD commit, log the repository and groups, and mark the
 * record on an invalid-repository error. Code that changes the record fetches it anew by
 * repositoryID() in a managed object context.
 */
#include "VLGitRepositoryOperation.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLGitErrors.h"
#include "VLGitNotificationManager.h"
#include "VLGitRepository.h"
#include "ZODivRepositoryCommand.h"

namespace {

// Null is tested again after the assertion: if execution gets past it, the caller receives a
// default-constructed descriptor and no null pointer is dereferenced.
VLGitRepositoryDescriptor descriptorOf(const std::shared_ptr<VLGitRepository>& repository)
{
    VL_PARAMETER_ASSERT(repository != nullptr, "repository");
    return repository ? VLGitRepositoryDescriptor(*repository) : VLGitRepositoryDescriptor();
}

} // namespace

VLGitRepositoryOperation::VLGitRepositoryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   const std::shared_ptr<VLGitRepository>& repository,
                                                   VLGitRepositoryOperationTraits traits)
    : VLGitRepositoryOperation(std::move(managedObjectContext), descriptorOf(repository), std::move(traits))
{
}

VLGitRepositoryOperation::VLGitRepositoryOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                                   VLGitRepositoryDescriptor repositoryDescriptor,
                                                   VLGitRepositoryOperationTraits traits)
    : VLGitOperation(std::move(managedObjectContext))
    , m_repositoryDescriptor(std::move(repositoryDescriptor))
    , m_traits(std::move(traits))
{
}

QString VLGitRepositoryOperation::title() const
{
    return m_traits.title;
}

VLGitRepositoryOperationType VLGitRepositoryOperation::type() const
{
    return m_traits.type;
}

bool VLGitRepositoryOperation::isWriteOperation() const
{
    return m_traits.isWriteOperation;
}

QString VLGitRepositoryOperation::group() const
{
    // Asked at every enqueue and end: one shared text instead of a new one each time.
    static const QString group = QString::fromLatin1(VLGitOperationGroupRepository);
    return group;
}

QStringList VLGitRepositoryOperation::groups() const
{
    // An empty list is not the same as none: groups set to an empty list stay empty, while unset
    // groups become the eight defaults.
    return m_traits.groups ? *m_traits.groups : defaultGroups();
}

QStringList VLGitRepositoryOperation::defaultGroups()
{
    static const QStringList groups{
        QString::fromLatin1(VLGitOperationGroupRepository),
        QString::fromLatin1(VLGitOperationGroupBranches),
        QString::fromLatin1(VLGitOperationGroupTags),
        QString::fromLatin1(VLGitOperationGroupRemoteBranches),
        QString::fromLatin1(VLGitOperationGroupRemotes),
        QString::fromLatin1(VLGitOperationGroupSubmodules),
        QString::fromLatin1(VLGitOperationGroupHistory),
        QString::fromLatin1(VLGitOperationGroupStashes),
    };
    return groups;
}

ErrorPtr VLGitRepositoryOperation::saveRepositoryEdit(const RepositoryEdit& edit)
{
    ErrorPtr error;
    saveContextEdit(
        [&](ManagedObjectContext& context, VLUpdateChangeset& changeset, ErrorPtr* editError) {
            beginDetailedProgressStep(QStringLiteral("Fetching repository from Managed Object Context"));
            const auto repository = VLGitRepository::repositoryWithID(repositoryID(), context, editError);
            // Without a record the edit is not called and false is returned; the error stays as
            // the lookup left it.
            return repository && edit(repository, context, changeset, editError);
        },
        &error, SaveLogging::TimedStep);
    return error;
}

void VLGitRepositoryOperation::operationWillExecute()
{
    VLGitOperation::operationWillExecute();
    // HEAD is looked up only when a handler is set, which spares other operations the lookup. The
    // reason for a failed lookup is dropped, and the handler gets an empty string.
    if (m_startHandler)
        m_startHandler(
            ZODivRepositoryCommand::commitHashForRevision(gitRepository(), QStringLiteral("HEAD"), nullptr)
                .value_or(QString()));
}

void VLGitRepositoryOperation::operationDidStart()
{
    VLGitOperation::operationDidStart();
    appendDetailedProgressOutput(QStringLiteral("Repository: %1").arg(gitRepository().name()));
    // The this-> is needed: the new local is already in scope in its own initialiser and would
    // hide the method.
    const QStringList groups = this->groups();
    if (!groups.isEmpty())
        appendDetailedProgressOutput(QStringLiteral("Groups: %1").arg(groups.join(QStringLiteral(", "))));
    appendDetailedProgressOutput(QStringLiteral("Write Operation: %1\n").arg(isWriteOperation() ? 1 : 0));
}

void VLGitRepositoryOperation::operationDidExecute()
{
    const ErrorPtr error = this->error();
    if (error && VLGitErrors::isGitInvalidRepositoryError(*error))
        invalidateRepositoryRecord();
    VLGitOperation::operationDidExecute();
}

void VLGitRepositoryOperation::invalidateRepositoryRecord()
{
    ManagedObjectContext& context = *managedObjectContext();
    bool invalidated = false;
    context.performAndWait([&] {
        const auto repository = VLGitRepository::repositoryWithID(repositoryID(), context, nullptr);
        // A record already marked returns here with invalidated still false, so a second failure
        // neither saves nor posts again.
        if (!repository || !repository->isValid())
            return;
        repository->setValid(false);
        // A failed save is dropped: the record is marked again by the next operation that fails so.
        invalidated = context.save(nullptr);
        // Without the rollback the unsaved change would stay in the context and could go out with
        // a later save.
        if (!invalidated)
            context.rollback();
    });
    // The repository's window shows that the repository is gone instead of views that fail.
    if (invalidated)
        VLGitNotificationManager::sharedManager().postRepositoryDidUpdateNotificationWithRepositoryID(
            repositoryID());
}

void VLGitRepositoryOperation::finishRecordsUpdate(const QDateTime& executionDate, const ErrorPtr& saveError)
{
    logTimingInfoWithExecutionDate(executionDate);
    if (isCancelled())
        return;
    // A save error takes the place of the summary; with no error and no changeset nothing is
    // reported.
    if (saveError)
        finishWithError(saveError);
    else if (changeset())
        appendProgressOutput(changeset()->shortSummaryString());
}
