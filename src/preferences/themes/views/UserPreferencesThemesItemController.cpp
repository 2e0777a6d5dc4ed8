/*
 * Each load hands its themes and left-out files to updateItems(), which rebuilds the rows in
 * order, marks the active one and then tells the delegate. The look-ups read only those rows, so
 * they answer for the last update and not for the folder or the defaults as they are now.
 */
#include "UserPreferencesThemesItemController.h"

#include "ThemeValidator.h"
#include "UserDefaults.h"
#include "UserPreferencesThemesItemControllerDelegate.h"

#include <algorithm>

UserPreferencesThemesItemController::UserPreferencesThemesItemController(
    QUrl themesFolderURL, UserPreferencesThemesItemControllerDelegate* delegate)
    : m_themesFolderURL(std::move(themesFolderURL))
    , m_delegate(delegate)
{
}

bool UserPreferencesThemesItemController::isNameOrderedBefore(const QString& left, const QString& right)
{
    // UTF-16 order differs from scalar order above the surrogates; compare the scalars.
    const QList<uint> a = left.normalized(QString::NormalizationForm_C).toUcs4();
    // Composing first makes an e followed by a combining acute equal to the single letter é, so
    // neither is ordered before the other.
    const QList<uint> b = right.normalized(QString::NormalizationForm_C).toUcs4();
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end());
}

void UserPreferencesThemesItemController::updateItems(const QList<VLThemePtr>& themes,
                                                      const QList<QUrl>& invalidThemeURLs)
{
    // The key depends on the current appearance, so the mark is right only for the appearance at
    // this moment. With no name stored, no row is marked.
    const QString activeName = UserDefaults::standardUserDefaults().stringForKey(
        QString::fromLatin1(ThemeValidator::userDefaultsKey()));
    m_invalidThemeURLs = invalidThemeURLs;
    // A copy is sorted, and stably: themes with equal names keep the order they came in.
    QList<VLThemePtr> sorted = themes;
    std::stable_sort(sorted.begin(), sorted.end(), [](const VLThemePtr& a, const VLThemePtr& b) {
        return isNameOrderedBefore(a->name(), b->name());
    });
    m_items.clear();
    for (const VLThemePtr& theme : sorted)
        m_items.append(UserPreferencesThemeItem(theme, !activeName.isEmpty() && theme->name() == activeName));
    // Told last, when both the rows and the invalid files are the new ones.
    if (m_delegate)
        m_delegate->itemControllerDidUpdateItems();
}

std::optional<UserPreferencesThemeItem> UserPreferencesThemesItemController::activeItem() const
{
    for (const UserPreferencesThemeItem& item : m_items)
        if (item.isActive())
            return item;
    return std::nullopt;
}

// The match is exact, letter case included: "Mine" does not find "mine".
bool UserPreferencesThemesItemController::hasThemeNamed(const QString& name) const
{
    return std::any_of(m_items.cbegin(), m_items.cend(),
                       [&](const UserPreferencesThemeItem& item) { return item.theme()->name() == name; });
}
