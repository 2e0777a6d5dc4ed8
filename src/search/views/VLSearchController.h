#pragma once

#include "NotificationCenter.h"
#include "VLAutocompleteWindowController.h"
#include "VLSearchScopeConfiguration.h"

#include <QAction>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>

class QKeyEvent;
class QMenu;
class VLSearchAutocompleteItemController;
class VLSearchScopeMenuGenerator;

// Drives one window's search field: the searchable views on screen register their scope
// configurations, one of them is active, its filters fill the field's menu and its active filter
// the placeholder and when the field searches (while typing, or on Return). What
// the user types is saved as the active scope's token in the search manager, a date filter's text
// converted to its day; the active configuration's owner is told, and the field follows the
// scope's first token. While the user types, a popup under the field offers each filter's
// suggestions; accepting one sets the text, its filter and what it stands for at once. Up, Down,
// Return and Escape are the popup's while it shows. Main thread only.
class VLSearchController : public QObject,
                           private VLAutocompleteWindowControllerDelegate,
                           private VLAutocompleteViewHelper {
    Q_OBJECT
public:
    explicit VLSearchController(QObject* parent = nullptr);
    ~VLSearchController() override;

    QLineEdit* searchField() const { return m_searchField; }
    // The field, not owned; its text edits, Return and end of editing reach this controller.
    void setSearchField(QLineEdit* searchField);

    const QList<std::shared_ptr<VLSearchScopeConfiguration>>& searchScopeConfigurations() const
    {
        return m_configurations;
    }
    const std::shared_ptr<VLSearchScopeConfiguration>& activeSearchScopeConfiguration() const
    {
        return m_activeConfiguration;
    }
    const std::optional<VLSearchScopeFilter>& activeSearchScopeFilter() const { return m_activeFilter; }
    const QString& searchText() const { return m_searchText; }
    // What the text stands for: an accepted suggestion's object, or a date filter's day.
    const QVariant& objectRepresentedBySearchText() const { return m_representedObject; }
    // The tokens stored for the active scope; empty without one.
    QList<VLSearchToken> activeSearch() const;

    // Registering twice keeps one entry; registering does not activate.
    void registerSearchScopeConfiguration(const std::shared_ptr<VLSearchScopeConfiguration>& configuration);
    // The active one's search text empties without telling its owner; the first one left becomes
    // the active one.
    void unregisterSearchScopeConfiguration(const std::shared_ptr<VLSearchScopeConfiguration>& configuration);
    // Only a registered configuration that is not active; its stored search comes back.
    void activateSearchScopeConfiguration(const std::shared_ptr<VLSearchScopeConfiguration>& configuration);
    // Its owner is told when asked; the field keeps its text until the next activation.
    void deactivateSearchScopeConfiguration(const std::shared_ptr<VLSearchScopeConfiguration>& configuration,
                                            bool notifyDelegate = true);
    // Activates the first registered scope with a filter of that name, and the filter.
    void activateSearchScopeFilter(const VLSearchScopeFilter& filter);
    // Sets the text and saves it, as if the user had typed it.
    void performSearchWithText(const QString& text);
    // The field's action: takes its text and saves it while searching.
    void search();
    void activateSearchField();
    // The action of the menu's filter items.
    void selectFilter(const VLSearchScopeFilter& filter);
    // The field's menu of scopes and their filters, rebuilt by every update.
    QMenu* scopeMenu() const;
    // The suggestions under the field, made on first use.
    VLAutocompleteWindowController& autocompleteWindowController();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tab in the field goes to the view the active scope searches. Only the field's own Tab is
    // taken: moving that view in the window's focus chain, each time a scope became active, made
    // Tab go back and forth between two views of one window for ever.
    bool moveFocusToKeyView(const QKeyEvent& event) const;
    // The field goes just before that view in the window's focus chain; the view stays where it
    // is. Whatever lay between the two (the sidebar, the commit message) was skipped by the jump
    // and never reached by Tab.
    void placeFieldBeforeKeyView(QWidget* keyView) const;
    void autocompleteControllerDidSelectItem(const VLAutocompleteItemPtr& item) override;
    void autocompleteControllerDidAcceptItem(const VLAutocompleteItemPtr& item) override;
    void autocompleteControllerDidEnd() override;
    // The rows take the images and line breaks of the scope whose filter made them.
    QIcon imageForAutocompleteItem(const VLAutocompleteItem& item) const override;
    Qt::TextElideMode lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const override;
    const VLSearchScopeConfiguration* configurationOfItem(const VLAutocompleteItem& item) const;
    void showSuggestions();
    void update();
    void setSearchText(const QString& text);
    void textDidChange(const QString& text);
    void saveCurrentSearch();
    void clearCurrentSearch();
    void restoreStoredSearch();
    void searchTypedTextIfNew();
    void searchTokensDidUpdate(const Notification& notification);
    void rebuildScopeMenu();

    QPointer<QLineEdit> m_searchField;
    QPointer<QAction> m_scopeMenuAction;
    std::unique_ptr<VLSearchScopeMenuGenerator> m_scopeMenuGenerator;
    std::shared_ptr<VLSearchAutocompleteItemController> m_autocompleteItemController;
    std::unique_ptr<VLAutocompleteWindowController> m_autocompleteWindowController;
    QList<std::shared_ptr<VLSearchScopeConfiguration>> m_configurations;
    std::shared_ptr<VLSearchScopeConfiguration> m_activeConfiguration;
    std::optional<VLSearchScopeFilter> m_activeFilter;
    // The scope's default, or the one picked from the scope menu; an accepted suggestion changes
    // only the active filter.
    std::optional<VLSearchScopeFilter> m_chosenFilter;
    std::optional<VLSearchToken> m_activeToken;
    QString m_searchText;
    QVariant m_representedObject;
    bool m_updating = false;
    ObserverToken m_searchManagerObserver;
};
