#pragma once

#include "VLTheme.h"
#include "VLThemesObserving.h"

#include <QHash>
#include <QList>
#include <QUrl>
#include <memory>

class VLThemesObserver;

// Holds the themes of the themes folder and applies the active one, the theme the user defaults
// name for the current appearance, to the blame, file-text and diff styles. It reloads on every
// "themesDidChange" and applies again after each load and on each new palette (inside the styles'
// reload, so that one "viewStylesDidChange" follows). Main thread only.
class VLThemeController : public std::enable_shared_from_this<VLThemeController>, private VLThemesObserving {
public:
    static VLThemeController& sharedController();
    // Starts observing and its first load; the shared one is made this way once.
    static std::shared_ptr<VLThemeController> makeController(const QUrl& themesFolderURL);
    ~VLThemeController() override;

    const QList<VLThemePtr>& themes() const { return m_themes; }
    const QList<QUrl>& invalidThemeURLs() const { return m_invalidThemeURLs; }
    const QHash<QString, VLThemePtr>& nameToTheme() const { return m_nameToTheme; }
    const QHash<QString, VLThemePtr>& identifierToTheme() const { return m_identifierToTheme; }
    bool isLoading() const { return m_isLoading; }
    // The loaded theme the current appearance's user default names; null when none is.
    VLThemePtr activeTheme() const;
    // The theme the styles show now: the active one, else the built-in default of the appearance.
    VLThemePtr appliedTheme() const { return m_appliedTheme; }

    void reloadThemes();
    void applyActiveTheme();

private:
    explicit VLThemeController(QUrl themesFolderURL);
    void startObserving();
    void themesDidChangeWithNotification(const Notification& notification) override;
    // Sets the theme over the styles; posts "viewStylesDidChange" unless the styles' reload does.
    void applyTheme(const VLThemePtr& theme, bool posts);
    void applyActiveTheme(bool posts);

    const QUrl m_themesFolderURL;
    QList<VLThemePtr> m_themes;
    QList<QUrl> m_invalidThemeURLs;
    QHash<QString, VLThemePtr> m_nameToTheme;
    QHash<QString, VLThemePtr> m_identifierToTheme;
    bool m_isLoading = false;
    VLThemePtr m_appliedTheme;
    std::unique_ptr<VLThemesObserver> m_themesObserver;
};
