/*
 * Keeps a search field, the active scope configuration with its filter, and the tokens stored in
 * the shared VLSearchManager in step. Typed text, a chosen filter or an accepted suggestion
 * changes the members here, and saveCurrentSearch() writes them to the manager as a token. The
 * manager's notification comes back through searchTokensDidUpdate(), which takes over the first
 * stored token, refreshes the field and the menu, and tells the scope owner. A configuration must
 * be registered before it can be activated, and nothing is saved while none is active.
 */
#include "VLSearchController.h"

#include "Assert.h"
#include "VLAutocompleteTableCellViewProvider.h"
#include "VLLazyStandardIconEngine.h"
#include "VLSearchAutocompleteItemController.h"
#include "VLSearchControllerDelegate.h"
#include "VLSearchManager.h"
#include "VLSearchScopeMenuGenerator.h"

#include <QAction>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QStyle>
#include <QToolButton>

VLSearchController::VLSearchController(QObject* parent)
    : QObject(parent)
    , m_scopeMenuGenerator(std::make_unique<VLSearchScopeMenuGenerator>())
{
    m_scopeMenuGenerator->menu()->setObjectName(QStringLiteral("searchScopeMenu"));
    // On a later turn: the update that follows rebuilds the menu and its items.
    m_scopeMenuGenerator->setFilterSelection([this](const VLSearchScopeFilter& filter) {
        QMetaObject::invokeMethod(this, [this, filter] { selectFilter(filter); }, Qt::QueuedConnection);
    });
    m_searchManagerObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLSearchManagerDidUpdateSearchTokensNotification),
        &VLSearchManager::sharedManager(),
        [this](const Notification& notification) { searchTokensDidUpdate(notification); });
}

VLSearchController::~VLSearchController() = default;

// Null detaches the controller from its field. The old field's connections and event filter go
// first, so that it no longer drives the search.
void VLSearchController::setSearchField(QLineEdit* searchField)
{
    if (m_searchField) {
        m_searchField->disconnect(this);
        m_searchField->removeEventFilter(this);
    }
    m_searchField = searchField;
    if (!searchField)
        return;
    searchField->installEventFilter(this);
    // textEdited reports the user's edits but not setText(), so the texts that setSearchText()
    // writes do not come back as typing.
    connect(searchField, &QLineEdit::textEdited, this, &VLSearchController::textDidChange);
    connect(searchField, &QLineEdit::returnPressed, this, &VLSearchController::search);
    // Qt sends this on Return and when the field loses the focus, which gives a filter that is not
    // live its search.
    connect(searchField, &QLineEdit::editingFinished, this, [this] {
        if (!m_searchText.isEmpty())
            saveCurrentSearch();
    });
    m_scopeMenuAction = searchField->addAction(
        VLLazyStandardIconEngine::icon(QStyle::SP_FileDialogContentsView), QLineEdit::LeadingPosition);
    m_scopeMenuAction->setObjectName(QStringLiteral("searchScopeMenuAction"));
    m_scopeMenuAction->setToolTip(tr("Search Scopes"));
    // The field shows the action as a button of the image alone: its tip names it to a screen
    // reader (a text would widen the button past the field's room for it).
    for (QToolButton* button : searchField->findChildren<QToolButton*>())
        if (button->defaultAction() == m_scopeMenuAction)
            button->setAccessibleName(m_scopeMenuAction->toolTip());
    connect(m_scopeMenuAction, &QAction::triggered, this, [this] {
        if (m_searchField && !scopeMenu()->isEmpty())
            scopeMenu()->popup(m_searchField->mapToGlobal(QPoint(0, m_searchField->height())));
    });
    update();
}

// The stored tokens of the active scope, or an empty list with none active. Callers treat the
// first token as the one the field shows.
QList<VLSearchToken> VLSearchController::activeSearch() const
{
    return m_activeConfiguration ? VLSearchManager::sharedManager().searchTokensForSearchScope(
                                       m_activeConfiguration->searchScope())
                                 : QList<VLSearchToken>();
}

// Makes the configuration available to the menu without activating it; registering it twice has no
// effect.
void VLSearchController::registerSearchScopeConfiguration(
    const std::shared_ptr<VLSearchScopeConfiguration>& configuration)
{
    VL_PARAMETER_ASSERT(configuration, "searchScopeConfiguration");
    if (!configuration || m_configurations.contains(configuration))
        return;
    m_configurations.append(configuration);
    update();
}

void VLSearchController::unregisterSearchScopeConfiguration(
    const std::shared_ptr<VLSearchScopeConfiguration>& configuration)
{
    VL_PARAMETER_ASSERT(configuration, "searchScopeConfiguration");
    if (!configuration)
        return;
    if (configuration == m_activeConfiguration) {
        // The field is emptied before the configuration goes, and the owner being unregistered is
        // not told of the deactivation.
        setSearchText(QString());
        deactivateSearchScopeConfiguration(configuration, false);
    }
    m_configurations.removeAll(configuration);
    update();
    if (!m_configurations.isEmpty())
        activateSearchScopeConfiguration(m_configurations.first());
}

// Does nothing for a configuration that is not registered or is active already, so a repeated call
// does not reset the filter.
void VLSearchController::activateSearchScopeConfiguration(
    const std::shared_ptr<VLSearchScopeConfiguration>& configuration)
{
    VL_PARAMETER_ASSERT(configuration, "searchScopeConfiguration");
    if (!configuration || !m_configurations.contains(configuration) || configuration == m_activeConfiguration)
        return;
    if (m_activeConfiguration)
        deactivateSearchScopeConfiguration(m_activeConfiguration);
    m_activeConfiguration = configuration;
    m_activeFilter = configuration->defaultFilter();
    m_chosenFilter = m_activeFilter;
    if (configuration->scopeOwner())
        placeFieldBeforeKeyView(configuration->scopeOwner()->searchControllerKeyView());
    // Runs after the default filter is in place, because a stored search may replace
    // m_activeFilter with its own; m_chosenFilter keeps the default.
    restoreStoredSearch();
    update();
}

// Ignores a configuration that is not the active one. The scope's stored tokens stay in the
// manager, which lets restoreStoredSearch() bring the search back on a later activation.
void VLSearchController::deactivateSearchScopeConfiguration(
    const std::shared_ptr<VLSearchScopeConfiguration>& configuration, bool notifyDelegate)
{
    if (!configuration || configuration != m_activeConfiguration)
        return;
    // The argument may be the active configuration itself, which is reset here.
    const std::shared_ptr<VLSearchScopeConfiguration> deactivated = configuration;
    // The state is reset before the owner is told, so an owner that asks for the active search
    // from its callback gets an empty list.
    m_activeConfiguration.reset();
    m_activeFilter.reset();
    m_chosenFilter.reset();
    m_activeToken.reset();
    if (notifyDelegate && deactivated->scopeOwner())
        deactivated->scopeOwner()->searchControllerDidDeactivateSearchScopeConfiguration();
    if (m_autocompleteWindowController)
        m_autocompleteWindowController->cancelCompleting();
}

// Activates the first registered configuration whose scope has a filter of this name, then the
// filter itself. With no match nothing changes.
void VLSearchController::activateSearchScopeFilter(const VLSearchScopeFilter& filter)
{
    if (m_activeFilter && *m_activeFilter == filter)
        return;
    for (const auto& configuration : m_configurations) {
        if (!configuration->searchScope().filterWithName(filter.name()))
            continue;
        activateSearchScopeConfiguration(configuration);
        // Set after the activation, which puts in the default filter or that of a stored search.
        // If the configuration was active already, the filter is all that changes.
        m_activeFilter = filter;
        m_chosenFilter = filter;
        update();
        return;
    }
}

// setSearchText() does not pass through textDidChange(), so the save is made here. Unlike
// search(), it is not skipped for an empty text.
void VLSearchController::performSearchWithText(const QString& text)
{
    setSearchText(text);
    saveCurrentSearch();
}

// Reads the field again before saving. Return in an empty field leaves the stored tokens as they
// are.
void VLSearchController::search()
{
    if (m_searchField)
        m_searchText = m_searchField->text();
    if (!m_searchText.isEmpty())
        saveCurrentSearch();
}

void VLSearchController::activateSearchField()
{
    if (!m_searchField)
        return;
    m_searchField->setFocus(Qt::ShortcutFocusReason);
    // With the whole text selected, the next key typed replaces the old search.
    m_searchField->selectAll();
}

void VLSearchController::selectFilter(const VLSearchScopeFilter& filter)
{
    // Choosing a filter starts over with an empty text under it, standing for nothing.
    setSearchText(QString());
    m_representedObject = QVariant();
    activateSearchScopeFilter(filter);
    // A token in place is saved again to take the new filter's name; without one, choosing a
    // filter stores nothing yet.
    if (m_activeToken)
        saveCurrentSearch();
    activateSearchField();
}

void VLSearchController::setSearchText(const QString& text)
{
    m_searchText = text;
    // setText() moves the cursor to the end even when the text is equal. A live search gets its
    // own text back from the manager, so without this check the cursor would jump while the user
    // edits mid-text.
    if (m_searchField && m_searchField->text() != text)
        m_searchField->setText(text);
}

void VLSearchController::textDidChange(const QString& text)
{
    // Set first, because showSuggestions() and saveCurrentSearch() read this member and not the
    // field.
    m_searchText = text;
    showSuggestions();
    if (!text.isEmpty()) {
        // A filter that is not live searches only on Return or when editing ends.
        if (!m_activeFilter || m_activeFilter->shouldLiveUpdate())
            saveCurrentSearch();
        return;
    }
    m_representedObject = QVariant();
    // A suggestion's filter held for its text only: the next search starts under the filter the
    // user chose, not under the author a suggestion named.
    if (m_chosenFilter && m_activeFilter != m_chosenFilter) {
        m_activeFilter = m_chosenFilter;
        update();
    }
    // The stored tokens are removed before the owner hears that searching ended.
    clearCurrentSearch();
    if (m_activeConfiguration && m_activeConfiguration->scopeOwner())
        m_activeConfiguration->scopeOwner()->searchControllerDidEndSearching();
}

void VLSearchController::saveCurrentSearch()
{
    if (!m_activeConfiguration)
        return;
    // The token is kept between saves. In a scope with no other tokens, typing "a", "ab" and "abc"
    // adds it once and then updates it twice, instead of storing three searches.
    if (!m_activeToken)
        m_activeToken = VLSearchToken::tokenWithFilter(QString());
    m_activeToken->filterName = m_activeFilter ? m_activeFilter->name() : QString();
    m_activeToken->searchText = m_searchText;
    m_activeToken->representedObject = m_representedObject;
    // A date filter's text becomes its day, and the field shows the day in the short style.
    if (m_activeFilter)
        if (const auto transformer = m_activeConfiguration->searchStringTransformerForFilter(*m_activeFilter))
            if (const auto date = transformer->transformedValue(m_searchText)) {
                // A text that yields no date skips this block and is stored as typed. If the date
                // has no text form, the token still carries the date, while the field and
                // m_representedObject keep what they had.
                m_activeToken->representedObject = *date;
                const QString text = transformer->reverseTransformedValue(*date);
                if (!text.isEmpty()) {
                    m_activeToken->searchText = text;
                    // The field and the token get the same text, so searchTypedTextIfNew() later
                    // finds nothing new to search.
                    setSearchText(text);
                    m_representedObject = *date;
                }
            }
    VLSearchManager& manager = VLSearchManager::sharedManager();
    const VLSearchScope& scope = m_activeConfiguration->searchScope();
    // The manager is asked because m_activeToken alone does not tell: it may be newly made, or may
    // have been removed from the store since. Identifiers are compared, as the other fields have
    // just changed.
    const QList<VLSearchToken> stored = manager.searchTokensForSearchScope(scope);
    const bool isStored = std::any_of(stored.begin(), stored.end(), [this](const VLSearchToken& token) {
        return token.identifier == m_activeToken->identifier;
    });
    // The manager's notice brings the field, the filter and the owner up to date.
    if (isStored)
        manager.updateSearchToken(*m_activeToken, scope);
    else
        manager.addSearchToken(*m_activeToken, scope);
}

void VLSearchController::clearCurrentSearch()
{
    if (!m_activeToken || !m_activeConfiguration)
        return;
    // searchTokensDidUpdate() leaves this member alone when the list comes back empty, so it is
    // dropped here and the next text starts a new token.
    m_activeToken.reset();
    // The filter bar's tokens of the scope go too, in one announcement.
    VLSearchManager& manager = VLSearchManager::sharedManager();
    const VLSearchScope& scope = m_activeConfiguration->searchScope();
    const QList<VLSearchToken> stored = manager.searchTokensForSearchScope(scope);
    if (!stored.isEmpty())
        manager.performTransaction({.remove = stored}, scope);
}

// Fills the field from the active scope's first stored token, or empties it when there is none.
// With no active configuration the list is empty, so the early return also guards the uses of
// m_activeConfiguration below.
void VLSearchController::restoreStoredSearch()
{
    const QList<VLSearchToken> tokens = activeSearch();
    // What the text stood for belongs to the scope left behind.
    m_representedObject = QVariant();
    if (tokens.isEmpty()) {
        setSearchText(QString());
        m_activeToken.reset();
        return;
    }
    m_activeToken = tokens.first();
    m_representedObject = tokens.first().representedObject;
    setSearchText(tokens.first().searchText);
    // If the scope has no filter of the stored name, the filter set by the activation stays.
    if (const auto filter = m_activeConfiguration->searchScope().filterWithName(tokens.first().filterName))
        m_activeFilter = filter;
    if (m_activeConfiguration->scopeOwner())
        m_activeConfiguration->scopeOwner()->searchControllerDidUpdate();
}

// Saves the typed text only if it differs from the first stored token's: "fix" over a stored "fi"
// is saved, "fix" over "fix" or an empty field is not.
void VLSearchController::searchTypedTextIfNew()
{
    const QList<VLSearchToken> tokens = activeSearch();
    const QString applied = tokens.isEmpty() ? QString() : tokens.first().searchText;
    if (!m_searchText.isEmpty() && m_searchText != applied)
        saveCurrentSearch();
}

void VLSearchController::searchTokensDidUpdate(const Notification& notification)
{
    // Notices about other scopes are ignored; the field shows the active scope's search alone.
    if (!m_activeConfiguration ||
        notification.userInfo.value(QString::fromLatin1(VLSearchManagerScopeIdentifierKey)).toString() !=
            m_activeConfiguration->searchScope().identifier())
        return;
    const QList<VLSearchToken> tokens = activeSearch();
    if (!tokens.isEmpty()) {
        // Taking over the whole token, identifier included, makes the next save update it rather
        // than add another.
        m_activeToken = tokens.first();
        m_representedObject = tokens.first().representedObject;
        setSearchText(tokens.first().searchText);
        if (const auto filter =
                m_activeConfiguration->searchScope().filterWithName(tokens.first().filterName))
            m_activeFilter = filter;
    } else {
        // The tokens can also be removed from outside this class, and the field must then not go
        // on showing their text.
        setSearchText(QString());
        m_representedObject = QVariant();
    }
    update();
    if (m_activeConfiguration && m_activeConfiguration->scopeOwner())
        m_activeConfiguration->scopeOwner()->searchControllerDidUpdate();
}

void VLSearchController::update()
{
    // Not re-entrant: a request made while the components update is dropped.
    if (m_updating)
        return;
    m_updating = true;
    rebuildScopeMenu();
    if (m_searchField) {
        // With configurations registered but no active filter, the previous placeholder stays.
        if (m_configurations.isEmpty())
            m_searchField->setPlaceholderText(tr("Search"));
        else if (m_activeFilter)
            m_searchField->setPlaceholderText(m_activeFilter->placeholder());
        // The field takes input only while the active configuration offers a filter for the
        // current tokens. The list is held in a local because the call below gets a pointer to its
        // first element.
        const QList<VLSearchToken> tokens = activeSearch();
        const bool hasFilters =
            m_activeConfiguration &&
            !m_activeConfiguration
                 ->filtersAvailableForSearchToken(tokens.isEmpty() ? nullptr : &tokens.first(), tokens)
                 .isEmpty();
        m_searchField->setEnabled(hasFilters);
        m_searchField->setReadOnly(!hasFilters);
        // Showing or hiding the icon repaints only its own place: the field lays its text out beside
        // the icon when it paints again.
        if (m_scopeMenuAction && m_scopeMenuAction->isVisible() == scopeMenu()->isEmpty()) {
            // Reached when the icon shows over an empty menu or is hidden while the menu has
            // items. In the two other cases the icon is right already and no repaint is asked for.
            m_scopeMenuAction->setVisible(!scopeMenu()->isEmpty());
            m_searchField->update();
        }
    }
    m_updating = false;
}

QMenu* VLSearchController::scopeMenu() const
{
    return m_scopeMenuGenerator->menu();
}

// Works out the available filters scope by scope, from that scope's own stored tokens and not from
// the active search, since the menu covers all registered configurations.
void VLSearchController::rebuildScopeMenu()
{
    QHash<QString, QList<VLSearchScopeFilter>> enabledFilters;
    for (const auto& configuration : std::as_const(m_configurations)) {
        const VLSearchScope& scope = configuration->searchScope();
        const QList<VLSearchToken> tokens = VLSearchManager::sharedManager().searchTokensForSearchScope(scope);
        enabledFilters.insert(scope.identifier(), configuration->filtersAvailableForSearchToken(
                                                      tokens.isEmpty() ? nullptr : &tokens.first(), tokens));
    }
    m_scopeMenuGenerator->setScopeConfigurations(m_configurations);
    m_scopeMenuGenerator->setActiveScopeFilter(m_activeFilter);
    m_scopeMenuGenerator->setEnabledFiltersBySearchScope(std::move(enabledFilters));
    // Comes last, so that it works from all three new inputs.
    m_scopeMenuGenerator->update();
}

// Makes the popup on first use. The concrete item controller is kept here as well as in the popup,
// because showSuggestions() sets its scope and filter. The popup holds this object as delegate and
// view helper without owning it.
VLAutocompleteWindowController& VLSearchController::autocompleteWindowController()
{
    if (!m_autocompleteWindowController) {
        m_autocompleteItemController = std::make_shared<VLSearchAutocompleteItemController>();
        m_autocompleteWindowController = std::make_unique<VLAutocompleteWindowController>();
        m_autocompleteWindowController->setItemController(m_autocompleteItemController);
        m_autocompleteWindowController->setViewHelper(this);
        m_autocompleteWindowController->setDelegate(this);
        // Return searches what was typed; a suggestion only once the user moved to it.
        m_autocompleteWindowController->setAutomaticallySelectsFirstSuggestion(false);
    }
    return *m_autocompleteWindowController;
}

void VLSearchController::showSuggestions()
{
    if (!m_searchField)
        return;
    VLAutocompleteWindowController& popup = autocompleteWindowController();
    // Without a text or a scope there is nothing to suggest, and a popup left from the previous
    // text is closed.
    if (m_searchText.isEmpty() || !m_activeConfiguration) {
        if (popup.isVisible())
            popup.cancelCompleting();
        return;
    }
    // Scope, filter and cells may have changed since the last text, so they are set each time,
    // ahead of the call that starts the completion.
    m_autocompleteItemController->setActiveSearchScopeConfiguration(m_activeConfiguration);
    m_autocompleteItemController->setActiveSearchScopeFilter(m_activeFilter);
    popup.setTableCellProvider(m_activeConfiguration->autocompleteCellProvider());
    popup.showAutocompleteWindowForSearchText(m_searchText, m_searchField);
}

bool VLSearchController::eventFilter(QObject* watched, QEvent* event)
{
    // The field being destroyed is a line edit no more when its last focus change comes: not
    // the field to compare or act on.
    if (!qobject_cast<QLineEdit*>(watched))
        return QObject::eventFilter(watched, event);
    // Editing ends when the focus goes to another view (Tab, a click): the suggestions go with it
    // instead of hanging over that view. Another window taking the focus leaves them, as does a
    // menu.
    if (watched == m_searchField && event->type() == QEvent::FocusOut && m_autocompleteWindowController &&
        m_autocompleteWindowController->isVisible()) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
            m_autocompleteWindowController->cancelCompleting();
    }
    if (watched == m_searchField && event->type() == QEvent::KeyPress) {
        // A key is offered to the suggestions, then as Tab to the key view, then as Escape to the
        // field, and whoever takes it keeps it from the line edit. Return with no row chosen is
        // refused by the popup, so it reaches the field and runs search().
        const auto command =
            VLAutocompleteWindowController::commandForKeyEvent(*static_cast<QKeyEvent*>(event));
        if (command && m_autocompleteWindowController &&
            m_autocompleteWindowController->performActionForCommand(*command)) {
            // Closing the suggestions ends the editing, as leaving the field does: a text not
            // searched yet (a filter that searches on Return) is searched, so that the field and
            // the list agree.
            if (command == VLAutocompleteWindowController::Command::CancelOperation)
                searchTypedTextIfNew();
            return true;
        }
        if (moveFocusToKeyView(*static_cast<QKeyEvent*>(event)))
            return true;
        // With no suggestions up, Escape empties the field as a search field's cancel does, which
        // ends the search.
        if (command == VLAutocompleteWindowController::Command::CancelOperation &&
            !m_searchField->text().isEmpty() && !m_searchField->isReadOnly()) {
            m_searchField->clear();
            // clear() does not send textEdited, so the end of the search is set off by hand.
            textDidChange(QString());
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// Moves the focus from the field to the owner's key view on a plain Tab and answers whether it
// did. Tab with a modifier other than the keypad's keeps its usual meaning.
bool VLSearchController::moveFocusToKeyView(const QKeyEvent& event) const
{
    if (event.key() != Qt::Key_Tab || (event.modifiers() & ~Qt::KeypadModifier) || !m_activeConfiguration ||
        !m_activeConfiguration->scopeOwner())
        return false;
    QWidget* keyView = m_activeConfiguration->scopeOwner()->searchControllerKeyView();
    // The policy is tested for its Tab bit: Qt::StrongFocus contains it and passes, Qt::ClickFocus
    // does not.
    if (!keyView || !keyView->isVisible() || !keyView->isEnabled() || !(keyView->focusPolicy() & Qt::TabFocus))
        return false;
    // The chain is put in order before the focus moves, so that Shift+Tab in the key view leads
    // back to the field.
    placeFieldBeforeKeyView(keyView);
    keyView->setFocus(Qt::TabFocusReason);
    return true;
}

// Puts the field into the focus chain ahead of the key view. Both must be in the same window, as
// QWidget::setTabOrder() requires.
void VLSearchController::placeFieldBeforeKeyView(QWidget* keyView) const
{
    if (!m_searchField || !keyView || keyView->window() != m_searchField->window())
        return;
    // The chain is ordered only after a widget that takes the focus.
    QWidget* before = keyView->previousInFocusChain();
    // Walks back past widgets that take no focus. From A, B, key view, with B taking none, it
    // stops at A, and the field goes right after A. The chain is a ring, so arriving at the key
    // view again means no other widget qualifies.
    while (before != keyView && before->focusPolicy() == Qt::NoFocus)
        before = before->previousInFocusChain();
    if (before != keyView && before != m_searchField)
        QWidget::setTabOrder(before, m_searchField);
}

// Moving through the suggestions changes neither the field nor the search; that waits until one is
// accepted.
void VLSearchController::autocompleteControllerDidSelectItem(const VLAutocompleteItemPtr& item)
{
    VL_ASSERT_MAIN_THREAD();
    Q_UNUSED(item)
}

void VLSearchController::autocompleteControllerDidAcceptItem(const VLAutocompleteItemPtr& item)
{
    VL_ASSERT_MAIN_THREAD();
    if (m_activeConfiguration)
        if (const auto filter =
                m_activeConfiguration->searchScope().filterWithName(item->sourceFilterName())) {
            // m_chosenFilter is left as it is, so textDidChange() can return to the user's own
            // filter once the text is emptied.
            m_activeFilter = filter;
            update();
        }
    setSearchText(item->suggestion());
    // Filter, text and object must all be set before the save, which copies them into the token.
    m_representedObject = item->representedObject();
    saveCurrentSearch();
}

// Finds the first registered configuration whose scope has the item's source filter. The pointer
// is not owned and stays good while that configuration is registered. An item with no source
// filter name gets null, and the callers below then fall back on an empty icon and Qt::ElideRight.
const VLSearchScopeConfiguration*
VLSearchController::configurationOfItem(const VLAutocompleteItem& item) const
{
    for (const auto& configuration : m_configurations)
        if (!item.sourceFilterName().isEmpty() &&
            configuration->searchScope().filterWithName(item.sourceFilterName()))
            return configuration.get();
    return nullptr;
}

QIcon VLSearchController::imageForAutocompleteItem(const VLAutocompleteItem& item) const
{
    const VLSearchScopeConfiguration* configuration = configurationOfItem(item);
    return configuration ? configuration->imageForAutocompleteItem(item) : QIcon();
}

Qt::TextElideMode VLSearchController::lineBreakModeForAutocompleteItem(const VLAutocompleteItem& item) const
{
    const VLSearchScopeConfiguration* configuration = configurationOfItem(item);
    return configuration ? configuration->lineBreakModeForAutocompleteItem(item) : Qt::ElideRight;
}

// Closing the suggestions by itself changes neither the text nor the stored search.
void VLSearchController::autocompleteControllerDidEnd()
{
    VL_ASSERT_MAIN_THREAD();
}
