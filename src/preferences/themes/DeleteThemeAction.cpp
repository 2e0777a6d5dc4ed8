/*
 * Hands one file URL to ThemeQueue for removal; the action ends, finished or failed, when the
 * queue calls back.
 */
#include "DeleteThemeAction.h"

#include "ThemeQueue.h"

DeleteThemeAction::DeleteThemeAction(QUrl fileURL)
    : m_fileURL(std::move(fileURL))
{
}

void DeleteThemeAction::main()
{
    const std::weak_ptr<VLAction> weak = weak_from_this();
    ThemeQueue::enqueueRemoveThemesOperation({m_fileURL}, [this, weak](const ErrorPtr& error) {
        // Members are off limits once the action is gone.
        if (!weak.lock())
            return;
        if (error)
            return actionDidFailWithError(error);
        actionDidFinish();
    });
}
