/*
 * Base for operations that work on a managed object context: it translates git errors before
 * finishing, saves edits as a unit and lets threads wait for a loaded flag. An edit runs inside
 * the context's performAndWait and is either saved or rolled back, and its changeset is kept only
 * after a save. The loaded flag has its own mutex and condition.
 */
#include "VLGitOperation.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLAppErrors.h"
#include "VLGitErrors.h"
#include "ZODivError.h"

#include <chrono>

VLGitOperation::VLGitOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext)
    : m_managedObjectContext(std::move(managedObjectContext))
{
    VL_PARAMETER_ASSERT(m_managedObjectContext != nullptr, "managedObjectContext");
}

bool VLGitOperation::isLoaded() const
{
    std::lock_guard lock(m_loadedMutex);
    return m_loaded;
}

void VLGitOperation::setLoaded(bool loaded)
{
    {
        std::lock_guard lock(m_loadedMutex);
        m_loaded = loaded;
    }
    // Notified after the lock is released, so a woken waiter can take the mutex at once.
    m_loadedCondition.notify_all();
}

ErrorPtr VLGitOperation::mappedErrorForGitError(const ErrorPtr& gitError) const
{
    return VLGitErrors::appGitErrorWithZODivError(gitError);
}

void VLGitOperation::finishWithError(ErrorPtr error)
{
    // A git run ended by a cancel is the user's cancellation, never a failure to show.
    if (error && error->is(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::Cancelled))) {
        error = VLAppErrors::appCancellationError();
    } else if (error && error->domain() == QLatin1String(ZODivErrorDomain)) {
        // When the mapping gives null, the git error is kept, so a failure is never turned into a
        // success. Errors of other domains pass through unchanged.
        if (ErrorPtr mapped = mappedErrorForGitError(error))
            error = std::move(mapped);
    }
    VLOperation::finishWithError(std::move(error));
}

bool VLGitOperation::saveContextEdit(const ContextEdit& edit, ErrorPtr* error, SaveLogging logging)
{
    ManagedObjectContext& context = *m_managedObjectContext;
    ErrorPtr editError;
    VLUpdateChangeset changeset;
    bool saved = false;
    context.performAndWait([&] {
        // A refused edit may have changed objects already; the rollback drops those changes, and
        // saved stays false, so the edit's error is reported below.
        if (!edit(context, changeset, &editError)) {
            context.rollback();
            return;
        }
        // The step starts after the edit, so its time covers the save alone.
        if (logging == SaveLogging::TimedStep)
            beginDetailedProgressStep(QStringLiteral("Saving Managed Object Context"));
        saved = saveManagedObjectContext(context, &editError);
        if (logging == SaveLogging::TimedStep) {
            endDetailedProgressStep();
            appendDetailedProgressOutput(saved ? QStringLiteral("Saving Managed Object Context finished\n")
                                               : QStringLiteral("Saving Managed Object Context failed\n"));
        }
        // Without this the unsaved changes would stay in the context and could go out with a later
        // save.
        if (!saved)
            context.rollback();
    });
    if (saved)
        m_changeset = std::move(changeset);
    else
        ::setError(error, editError);
    return saved;
}

bool VLGitOperation::saveManagedObjectContext(ManagedObjectContext& context, ErrorPtr* error)
{
    return context.save(error);
}

void VLGitOperation::waitUntilLoaded()
{
    // Also returns on cancellation, so a caller must check which of the two ended the wait. Each
    // wait releases the mutex, letting setLoaded() in.
    std::unique_lock lock(m_loadedMutex);
    // Cancellation does not wake the condition, so the wait is sliced.
    while (!m_loaded && !isCancelled())
        m_loadedCondition.wait_for(lock, std::chrono::milliseconds(10));
}
