/*
 * Queues a write of the theme to its file and reports the outcome as the action's finish or
 * failure.
 */
#include "UpdateThemeAction.h"

#include "ThemeQueue.h"

UpdateThemeAction::UpdateThemeAction(VLThemePtr theme, QUrl fileURL)
    : m_theme(std::move(theme))
    , m_fileURL(std::move(fileURL))
{
}

void UpdateThemeAction::main()
{
    const std::weak_ptr<VLAction> weak = weak_from_this();
    ThemeQueue::enqueueWriteThemeOperation(*m_theme, m_fileURL, [this, weak](const ErrorPtr& error) {
        // The action may be gone when the write ends.
        if (!weak.lock())
            return;
        if (error)
            return actionDidFailWithError(error);
        actionDidFinish();
    });
}
