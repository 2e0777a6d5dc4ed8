/*
 * Builds a default theme under a new name, has ThemeQueue write it to its file and then stores the
 * name as the active one. main() returns while the write is still pending. The action ends early
 * when the name is refused, otherwise in a callback: with the write's error, or finished once the
 * user defaults are synchronized.
 */
#include "CreateThemeAction.h"

#include "ThemeQueue.h"
#include "UserDefaults.h"
#include "VLThemeErrors.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"

#include <QCoreApplication>

CreateThemeAction::CreateThemeAction(QString name, QUrl fileURL, QString userDefaultsKey,
                                     UserDefaults& userDefaults)
    : m_name(std::move(name))
    , m_fileURL(std::move(fileURL))
    , m_userDefaultsKey(std::move(userDefaultsKey))
    , m_userDefaults(userDefaults)
{
}

void CreateThemeAction::main()
{
    // Checked before anything is made, so after a refused name theme() is still null and no file
    // was touched.
    if (!VLThemeFileLocations::isValidThemeName(m_name))
        return actionDidFailWithError(VLThemeErrors::error(
            VLThemesErrorCode::InvalidName,
            QCoreApplication::translate("ThemeActions", "The theme “%1” could not be created.").arg(m_name),
            QCoreApplication::translate(
                "ThemeActions", "A theme name cannot be empty, start with a period or contain “/”.")));
    // A key other than the light theme's gives the dark default.
    m_theme = m_userDefaultsKey == QLatin1String(VLUserDefaultsLightTheme)
                  ? VLTheme::makeDefaultLightTheme(m_name)
                  : VLTheme::makeDefaultDarkTheme(m_name);
    m_theme->setFileURL(m_fileURL);
    const std::weak_ptr<VLAction> weak = weak_from_this();
    ThemeQueue::enqueueWriteThemeOperation(
        *m_theme, m_fileURL,
        [this, weak](const ErrorPtr& error) {
            // The callback can come after the action is gone; the captured `this` is used only
            // while the weak pointer still finds its object.
            if (!weak.lock())
                return;
            if (error)
                return actionDidFailWithError(error);
            // Before the write's "themesDidChange", so that the reload it starts shows the new theme.
            m_userDefaults.setValue(m_userDefaultsKey, m_name);
            // Ends once the choice is on disk; the main thread goes on meanwhile.
            m_userDefaults.synchronize([this, weak] {
                if (weak.lock())
                    actionDidFinish();
            });
        },
        false);
}
