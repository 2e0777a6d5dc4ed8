#include "ActivateThemeAction.h"

#include "ThemeQueue.h"
#include "UserDefaults.h"

ActivateThemeAction::ActivateThemeAction(VLThemePtr theme, QString userDefaultsKey,
                                         UserDefaults& userDefaults)
    : m_theme(std::move(theme))
    , m_userDefaultsKey(std::move(userDefaultsKey))
    , m_userDefaults(userDefaults)
{
}

void ActivateThemeAction::main()
{
    m_userDefaults.setValue(m_userDefaultsKey, m_theme->name());
    ThemeQueue::postThemesDidChange();
    // Ends once the choice is on disk; the main thread goes on meanwhile.
    m_userDefaults.synchronize([this, weak = weak_from_this()] {
        if (weak.lock())
            actionDidFinish();
    });
}
