/*
 * Runs the stored edit through saveContextEdit and reports a failure as the operation's error;
 * once the operation is cancelled, execute adds no error.
 */
#include "VLGitUserProfileOperation.h"

VLGitUserProfileOperation::VLGitUserProfileOperation(QString title, ContextEdit edit,
                                                     std::shared_ptr<ManagedObjectContext> context)
    : VLGitOperation(std::move(context))
    , m_title(std::move(title))
    , m_edit(std::move(edit))
{
}

void VLGitUserProfileOperation::execute()
{
    ErrorPtr error;
    if (!saveContextEdit(m_edit, &error) && !isCancelled())
        finishWithError(error);
}
