/*
 * Hands a rename to the theme queue and turns the queue's answer into the action's own finish or
 * failure.
 */
#include "RenameThemeAction.h"

#include "ThemeQueue.h"

RenameThemeAction::RenameThemeAction(VLThemePtr theme, QString newName, QString userDefaultsKey, QUrl fileURL)
    : m_theme(std::move(theme))
    , m_newName(std::move(newName))
    , m_userDefaultsKey(std::move(userDefaultsKey))
    , m_fileURL(std::move(fileURL))
{
}

void RenameThemeAction::main()
{
    // The answer comes later, when the action may be gone; the weak pointer lets the callback
    // return before it touches a member.
    const std::weak_ptr<VLAction> weak = weak_from_this();
    // The queue stores the new name under the key before it announces the change.
    ThemeQueue::enqueueRenameThemeOperation(
        m_fileURL, m_newName, m_userDefaultsKey,
        [this, weak](const VLThemePtr& theme, const ErrorPtr& error) {
            if (!weak.lock())
                return;
            if (error)
                return actionDidFailWithError(error);
            m_renamedTheme = theme;
            actionDidFinish();
        },
        m_theme);
}
