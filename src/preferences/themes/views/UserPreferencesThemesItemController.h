#pragma once

#include "UserPreferencesThemeItem.h"

#include <QList>
#include <QUrl>
#include <optional>

class UserPreferencesThemesItemControllerDelegate;

// The rows behind the themes pane: the loaded themes sorted by name (Unicode scalar values of the
// canonically composed names, so capitals before small letters), the active one marked, and the
// theme files a load left out. Main thread only.
class UserPreferencesThemesItemController {
public:
    UserPreferencesThemesItemController(QUrl themesFolderURL,
                                        UserPreferencesThemesItemControllerDelegate* delegate = nullptr);

    const QList<UserPreferencesThemeItem>& items() const { return m_items; }
    const QList<QUrl>& invalidThemeURLs() const { return m_invalidThemeURLs; }
    const QUrl& themesFolderURL() const { return m_themesFolderURL; }
    void setDelegate(UserPreferencesThemesItemControllerDelegate* delegate) { m_delegate = delegate; }

    void updateItems(const QList<VLThemePtr>& themes, const QList<QUrl>& invalidThemeURLs);
    // The first active item.
    std::optional<UserPreferencesThemeItem> activeItem() const;
    bool hasThemeNamed(const QString& name) const;

    // The order of the list: by Unicode scalar values after canonical composition, no case folding.
    static bool isNameOrderedBefore(const QString& left, const QString& right);

private:
    QList<UserPreferencesThemeItem> m_items;
    QList<QUrl> m_invalidThemeURLs;
    const QUrl m_themesFolderURL;
    UserPreferencesThemesItemControllerDelegate* m_delegate;
};
