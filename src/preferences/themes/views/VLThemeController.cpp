/*
 * Loads themes on the theme queue, indexes them by name and identifier, and hands the chosen one
 * to the blame, file-text and diff styles as load handlers. A finished load and a reload of the
 * styles both end in applyActiveTheme, which looks up the name from the user defaults in the index
 * of the last load. If that finds nothing, it falls back to the default theme, first a loaded one,
 * then a built-in one. The callbacks hold weak pointers, so a shared pointer must own the
 * controller before it starts observing or loading.
 */
#include "VLThemeController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "NotificationCenter.h"
#include "ThemeQueue.h"
#include "ThemeStyling.h"
#include "ThemeValidator.h"
#include "UserDefaults.h"
#include "VLBlameViewStyles.h"
#include "VLBlobTextViewStyles.h"
#include "VLDiffViewStyles.h"
#include "VLThemeFileLocations.h"
#include "VLThemeNames.h"
#include "VLThemesObserver.h"
#include "VLViewStyles.h"

VLThemeController& VLThemeController::sharedController()
{
    static const std::shared_ptr<VLThemeController> shared =
        makeController(VLThemeFileLocations::themesFolderURL());
    return *shared;
}

std::shared_ptr<VLThemeController> VLThemeController::makeController(const QUrl& themesFolderURL)
{
    VL_ASSERT_MAIN_THREAD();
    // A plain new, since std::make_shared cannot reach the private constructor. Observing and
    // loading wait until the shared pointer exists: weak_from_this() in the constructor would give
    // an empty pointer, and both callbacks would then do nothing.
    std::shared_ptr<VLThemeController> controller(new VLThemeController(themesFolderURL));
    controller->startObserving();
    controller->reloadThemes();
    return controller;
}

VLThemeController::VLThemeController(QUrl themesFolderURL)
    : m_themesFolderURL(std::move(themesFolderURL))
{
}

// Defined here, where VLThemesObserver is a complete type, which the unique_ptr member needs in
// order to destroy it.
VLThemeController::~VLThemeController() = default;

void VLThemeController::startObserving()
{
    m_themesObserver = std::make_unique<VLThemesObserver>(static_cast<VLThemesObserving*>(this));
    m_themesObserver->startObserving();
    // A new palette reloads the styles from it; the theme of the (maybe new) appearance goes back
    // over them before the styles announce the change.
    VLViewStyles::setReloadHandler([weak = weak_from_this()] {
        if (const auto controller = weak.lock())
            controller->applyActiveTheme(false);
    });
}

void VLThemeController::themesDidChangeWithNotification(const Notification&)
{
    reloadThemes();
}

VLThemePtr VLThemeController::activeTheme() const
{
    const QString name = UserDefaults::standardUserDefaults().stringForKey(
        QString::fromLatin1(ThemeValidator::userDefaultsKey()));
    // QHash::value gives a null pointer for a name that is not loaded, so callers see an unknown
    // name and an empty one alike.
    return name.isEmpty() ? nullptr : m_nameToTheme.value(name);
}

void VLThemeController::reloadThemes()
{
    VL_ASSERT_MAIN_THREAD();
    m_isLoading = true;
    ThemeQueue::enqueueLoadThemesOperation(
        m_themesFolderURL,
        [weak = weak_from_this()](const QList<VLThemePtr>& themes, const QList<QUrl>& invalidThemeURLs) {
            const auto controller = weak.lock();
            if (!controller)
                return;
            controller->m_isLoading = false;
            controller->m_themes = themes;
            controller->m_invalidThemeURLs = invalidThemeURLs;
            controller->m_nameToTheme.clear();
            controller->m_identifierToTheme.clear();
            // If two themes share a name, the later one wins in the name index, while m_themes
            // keeps both.
            for (const VLThemePtr& theme : themes) {
                controller->m_identifierToTheme.insert(theme->identifier(), theme);
                controller->m_nameToTheme.insert(theme->name(), theme);
            }
            // Last, because activeTheme() reads the name index filled just above.
            controller->applyActiveTheme();
        });
}

void VLThemeController::applyActiveTheme()
{
    applyActiveTheme(true);
}

void VLThemeController::applyActiveTheme(bool posts)
{
    VL_ASSERT_MAIN_THREAD();
    if (const VLThemePtr theme = activeTheme())
        return applyTheme(theme, posts);
    const QString defaultName = QString::fromLatin1(ThemeValidator::defaultThemeName());
    if (m_nameToTheme.contains(defaultName)) {
        // The reload this starts finds the default, and applies it.
        UserDefaults::standardUserDefaults().setValue(QString::fromLatin1(ThemeValidator::userDefaultsKey()),
                                                      defaultName);
        // Inside the styles' reload the theme must be in place before this returns, so it is
        // applied directly instead of through another load.
        if (!posts)
            return applyTheme(m_nameToTheme.value(defaultName), false);
        ThemeQueue::postThemesDidChange();
        return;
    }
    // Nothing to be found: the built-in default, so that no other theme's colours stay.
    applyTheme(ThemeValidator::isDarkAppearance() ? VLTheme::makeDefaultDarkTheme(defaultName)
                                                  : VLTheme::makeDefaultLightTheme(defaultName),
               posts);
}

void VLThemeController::applyTheme(const VLThemePtr& theme, bool posts)
{
    m_appliedTheme = theme;
    // Each handler holds its own shared pointer, so the theme stays alive even after a reload
    // drops it from the lists.
    VLViewStyles::setLoadHandler<VLBlameViewStyles>(
        [theme](VLBlameViewStyles& styles) { ThemeStyling::applyThemeToBlameViewStyles(*theme, styles); });
    VLViewStyles::setLoadHandler<VLBlobTextViewStyles>(
        [theme](VLBlobTextViewStyles& styles) { ThemeStyling::applyThemeToBlobTextViewStyles(*theme, styles); });
    VLViewStyles::setLoadHandler<VLDiffViewStyles>(
        [theme](VLDiffViewStyles& styles) { ThemeStyling::applyThemeToDiffViewStyles(*theme, styles); });
    if (posts)
        NotificationCenter::defaultCenter().post(QString::fromLatin1(VLViewStylesDidChangeNotification));
}
