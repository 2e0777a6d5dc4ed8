/*
 * Runs one filter bar, which edits its own copy of some tokens and sends the edits to the search
 * manager as transactions. An edit first changes local state: the text, the two dates or the
 * selected indexes. saveSearchWithTransaction() writes that state into the tokens and performs the
 * transaction. The manager's notification returns through searchTokensDidUpdate(), which takes the
 * stored versions, reloads the pop-up entries and local state, and calls update() to fill the
 * widgets. setSearchTokens() leaves the widgets alone, so its callers follow it with update().
 */
#include "VLHistorySearchFilterViewController.h"

#include "Assert.h"
#include "VLAutocompleteTableCellViewProvider.h"
#include "VLHistorySearchFilterView.h"
#include "VLHistorySearchScopeConfiguration.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QStackedWidget>
#include <QToolButton>

namespace {

bool isDateFilter(const std::optional<VLSearchScopeFilter>& filter)
{
    // A token whose filter name is unknown to the scope has no filter and so counts as no date.
    return filter && filter->valueType() == VLSearchScopeFilterValueType::Date;
}

} // namespace

// m_itemController and m_searchEndDate are initialised from other members, so m_configuration and
// m_searchDate must be declared ahead of them in the class. The configuration parameter itself is
// already moved from by then.
VLHistorySearchFilterViewController::VLHistorySearchFilterViewController(
    std::shared_ptr<VLSearchScopeConfiguration> configuration, QObject* parent)
    : VLViewController(parent)
    , m_configuration(std::move(configuration))
    , m_itemController(m_configuration)
    , m_searchDate(QDateTime::currentDateTime())
    , m_searchEndDate(m_searchDate)
{
}

VLHistorySearchFilterViewController::~VLHistorySearchFilterViewController() = default;

QWidget* VLHistorySearchFilterViewController::loadView()
{
    auto* view = new VLHistorySearchFilterView();
    view->setObjectName(QStringLiteral("historySearchFilterBar"));
    auto* layout = new QHBoxLayout(view);
    layout->setContentsMargins(8, 4, 8, 5);
    m_filterTypePopUpButton = new QComboBox(view);
    m_filterTypePopUpButton->setObjectName(QStringLiteral("historySearchFilterType"));
    layout->addWidget(m_filterTypePopUpButton);

    m_inputViewContainer = new QStackedWidget(view);
    m_textField = new QLineEdit(m_inputViewContainer);
    m_textField->setObjectName(QStringLiteral("historySearchFilterText"));
    // Lets eventFilter() see key presses before the field does, so that the suggestion popup can
    // take them.
    m_textField->installEventFilter(this);
    m_inputViewContainer->addWidget(m_textField);
    m_dateViewContainer = new QWidget(m_inputViewContainer);
    auto* dateLayout = new QHBoxLayout(m_dateViewContainer);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    m_dateTypePopUpButton = new QComboBox(m_dateViewContainer);
    m_dateTypePopUpButton->setObjectName(QStringLiteral("historySearchFilterDateType"));
    // The row order must match the values Since, Until and Range: dateTypeChanged() switches on
    // the row index, and update() selects the row from m_selectedDateFilterIndex.
    m_dateTypePopUpButton->addItems({tr("Since"), tr("Until"), tr("Between")});
    const QString dateFormat = QLocale().dateFormat(QLocale::ShortFormat);
    m_datePicker = new QDateEdit(m_dateViewContainer);
    m_datePicker->setObjectName(QStringLiteral("historySearchFilterDate"));
    m_endDatePicker = new QDateEdit(m_dateViewContainer);
    m_endDatePicker->setObjectName(QStringLiteral("historySearchFilterEndDate"));
    for (QDateEdit* picker : {m_datePicker, m_endDatePicker}) {
        picker->setCalendarPopup(true);
        picker->setDisplayFormat(dateFormat);
    }
    dateLayout->addWidget(m_dateTypePopUpButton);
    dateLayout->addWidget(m_datePicker);
    dateLayout->addWidget(m_endDatePicker);
    dateLayout->addStretch(1);
    m_inputViewContainer->addWidget(m_dateViewContainer);
    layout->addWidget(m_inputViewContainer, 1);

    m_removeButton = new QToolButton(view);
    m_removeButton->setObjectName(QStringLiteral("historySearchFilterRemove"));
    m_removeButton->setText(QStringLiteral("−"));
    m_removeButton->setToolTip(tr("Remove Filter"));
    m_removeButton->setAccessibleName(m_removeButton->toolTip());
    m_addButton = new QToolButton(view);
    m_addButton->setObjectName(QStringLiteral("historySearchFilterAdd"));
    m_addButton->setText(QStringLiteral("+"));
    m_addButton->setToolTip(tr("Add Filter"));
    m_addButton->setAccessibleName(m_addButton->toolTip());
    layout->addWidget(m_removeButton);
    layout->addWidget(m_addButton);

    // activated comes only from a choice by the user, so update() can clear and refill the pop-up
    // without resetting the tokens through filterSelectionChanged().
    connect(m_filterTypePopUpButton, &QComboBox::activated, this, [this](int index) {
        m_selectedItemIndex = index;
        filterSelectionChanged();
    });
    connect(m_dateTypePopUpButton, &QComboBox::activated, this,
            [this](int index) { dateTypeChanged(index); });
    // dateChanged also fires for setDate(), unlike activated. The m_updating check keeps update()
    // from saving the dates it has just read from the tokens.
    connect(m_datePicker, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (m_updating)
            return;
        m_searchDate = QDateTime(date, QTime(0, 0));
        saveCurrentSearch();
    });
    connect(m_endDatePicker, &QDateEdit::dateChanged, this, [this](QDate date) {
        if (m_updating)
            return;
        m_searchEndDate = QDateTime(date, QTime(0, 0));
        saveCurrentSearch();
    });
    // textEdited is not sent for setText(), so filling the field from update() neither opens
    // suggestions nor saves.
    connect(m_textField, &QLineEdit::textEdited, this, [this](const QString& text) { textDidChange(text); });
    // Also sent when the field loses the focus, which closes a popup left open.
    connect(m_textField, &QLineEdit::editingFinished, this, [this] {
        if (m_autocomplete && m_autocomplete->isVisible())
            m_autocomplete->cancelCompleting();
    });
    // Return saves for any text filter, and for one without live update it is what starts the
    // search after typing.
    connect(m_textField, &QLineEdit::returnPressed, this, [this] { saveCurrentSearch(); });
    connect(m_addButton, &QToolButton::clicked, this, [this] { addToken(); });
    connect(m_removeButton, &QToolButton::clicked, this, [this] { removeTokens(); });

    // Prepares the entries and local state only; the widgets show them after the next update().
    reloadItemController();
    takeLocalStateFromTokens();
    return view;
}

void VLHistorySearchFilterViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    m_searchObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLSearchManagerDidUpdateSearchTokensNotification),
        &VLSearchManager::sharedManager(), [this](const Notification&) { searchTokensDidUpdate(); });
    update();
}

void VLHistorySearchFilterViewController::viewWillDisappear()
{
    // Gives up the observer; viewDidAppear() registers a new one and calls update().
    m_searchObserver = ObserverToken();
    if (m_autocomplete)
        m_autocomplete->cancelCompleting();
    VLViewController::viewWillDisappear();
}

void VLHistorySearchFilterViewController::setSearchTokens(const QList<VLSearchToken>& tokens)
{
    m_searchTokens = tokens;
    // Before the view is loaded the tokens are only stored, and loadView() does these two steps
    // itself.
    if (isViewLoaded()) {
        reloadItemController();
        takeLocalStateFromTokens();
    }
}

bool VLHistorySearchFilterViewController::hasSearchToken(const VLSearchToken& token) const
{
    // Compared by identifier alone, so a token stays with its bar when its text or its filter
    // changes.
    return std::any_of(m_searchTokens.begin(), m_searchTokens.end(),
                       [&token](const VLSearchToken& own) { return own.identifier == token.identifier; });
}

bool VLHistorySearchFilterViewController::wantsSearchToken(const VLSearchToken& token) const
{
    // The bar's first token decides its kind. A bar holding Since wants an Until token, a text bar
    // wants nothing, and neither does a bar without tokens.
    return !m_searchTokens.isEmpty() && isDateFilter(filterOfToken(m_searchTokens.first())) &&
           isDateFilter(filterOfToken(token));
}

std::optional<VLSearchScopeFilter>
VLHistorySearchFilterViewController::filterOfToken(const VLSearchToken& token) const
{
    return m_configuration->searchScope().filterWithName(token.filterName);
}

const VLHistorySearchFilterItem* VLHistorySearchFilterViewController::selectedFilterItem() const
{
    const QList<VLHistorySearchFilterItem>& items = m_itemController.items();
    // Points into the item controller's list, so the result is good only until the next reload().
    // It is null when nothing is selected or the index no longer fits.
    return m_selectedItemIndex >= 0 && m_selectedItemIndex < items.size() ? &items[m_selectedItemIndex]
                                                                          : nullptr;
}

bool VLHistorySearchFilterViewController::isEndToken(const VLSearchToken& token) const
{
    // An Until token is an end only beside another token. Alone it uses m_searchDate and the first
    // picker; in the pair Since and Until it uses m_searchEndDate and the second.
    return token.filterName == QLatin1String(VLHistorySearchFilterUntilDate) && m_searchTokens.size() > 1;
}

void VLHistorySearchFilterViewController::reloadItemController()
{
    // The name is copied before reload() clears the entries, since an entry can have another index
    // afterwards. If the name is gone the first entry is selected, or -1 when there is none; the
    // bar's first token, when it has one, then has the last word.
    const QString selectedName = selectedFilterItem() ? selectedFilterItem()->name : QString();
    m_itemController.setSearchTokens(m_searchTokens);
    m_itemController.reload();
    m_selectedItemIndex = m_itemController.items().isEmpty() ? -1 : 0;
    const QList<VLHistorySearchFilterItem>& items = m_itemController.items();
    for (int i = 0; i < items.size(); ++i)
        if (items[i].name == selectedName)
            m_selectedItemIndex = i;
    selectItemForTokens();
}

void VLHistorySearchFilterViewController::selectItemForTokens()
{
    if (m_searchTokens.isEmpty())
        return;
    const VLSearchToken& first = m_searchTokens.first();
    const QList<VLHistorySearchFilterItem>& items = m_itemController.items();
    // When no entry holds the first token's filter, the selection made by reloadItemController()
    // stays.
    for (int i = 0; i < items.size(); ++i)
        if (std::any_of(
                items[i].filters.begin(), items[i].filters.end(),
                [&first](const VLSearchScopeFilter& filter) { return filter.name() == first.filterName; }))
            m_selectedItemIndex = i;
    // Two tokens always show as a range, whatever their names. A single one goes by its name, and
    // a date filter other than Since shows as Until.
    if (isDateFilter(filterOfToken(first)))
        m_selectedDateFilterIndex = m_searchTokens.size() == 2 ? Range
                                    : first.filterName == QLatin1String(VLHistorySearchFilterSinceDate)
                                        ? Since
                                        : Until;
}

void VLHistorySearchFilterViewController::takeLocalStateFromTokens()
{
    if (m_searchTokens.isEmpty())
        return;
    m_searchText = m_searchTokens.first().searchText;
    for (const VLSearchToken& token : std::as_const(m_searchTokens)) {
        // A token without a date, such as one whose type was just changed, leaves the local dates
        // as they are.
        if (token.representedObject.typeId() != QMetaType::QDateTime)
            continue;
        (isEndToken(token) ? m_searchEndDate : m_searchDate) = token.representedObject.toDateTime();
    }
}

void VLHistorySearchFilterViewController::searchTokensDidUpdate()
{
    // The scope's versions of this bar's tokens; a bar none of whose tokens remain keeps its own
    // until its container removes it.
    const QList<VLSearchToken> stored =
        VLSearchManager::sharedManager().searchTokensForSearchScope(m_configuration->searchScope());
    // Collected apart from m_searchTokens, because hasSearchToken() still reads the old list
    // during the loop. Stored tokens this bar does not hold are passed over; handing them to a bar
    // is the container's work.
    QList<VLSearchToken> kept;
    for (const VLSearchToken& token : stored)
        if (hasSearchToken(token))
            kept.append(token);
    if (!kept.isEmpty())
        m_searchTokens = kept;
    // The order matters: entries and local state are brought up to date first, because update()
    // reads both.
    reloadItemController();
    takeLocalStateFromTokens();
    update();
}

void VLHistorySearchFilterViewController::updateSearchTokensWithLocalState()
{
    const VLHistorySearchFilterItem* item = selectedFilterItem();
    if (!item || item->filters.isEmpty() || m_searchTokens.isEmpty())
        return;
    // The first filter stands for the whole entry: for text it is the only one, for dates its
    // value type is all that is used here.
    const VLSearchScopeFilter& filter = item->filters.first();
    if (filter.valueType() == VLSearchScopeFilterValueType::Text) {
        // Only the first token carries text. Its filter name is written too, so the token follows
        // the pop-up's selection.
        m_searchTokens.first().searchText = m_searchText;
        m_searchTokens.first().filterName = filter.name();
        return;
    }
    for (VLSearchToken& token : m_searchTokens) {
        const bool end = isEndToken(token);
        // Filter names of date tokens are left alone here; dateTypeChanged() and
        // filterSelectionChanged() set them before they save.
        const QDateTime date = end ? m_searchEndDate : m_searchDate;
        const std::optional<VLSearchScopeFilter> tokenFilter = filterOfToken(token);
        const auto transformer =
            tokenFilter ? m_configuration->searchStringTransformerForFilter(*tokenFilter) : std::nullopt;
        // Without a transformer the token gets the date and time in ISO form and the unchanged
        // value as its object.
        if (!transformer) {
            token.searchText = date.toString(Qt::ISODate);
            token.representedObject = date;
            continue;
        }
        // The date is turned into text and read back, so that the token's text, its object and the
        // local date agree on one value. If either step gives nothing, the token keeps what it
        // had.
        const QString text = transformer->reverseTransformedValue(date);
        if (text.isEmpty())
            continue;
        const std::optional<QDateTime> day = transformer->transformedValue(text);
        if (!day)
            continue;
        (end ? m_searchEndDate : m_searchDate) = *day;
        token.searchText = text;
        token.representedObject = *day;
    }
}

void VLHistorySearchFilterViewController::saveSearchWithTransaction(VLSearchTransaction transaction)
{
    // Must come first, as the loop below copies from the updated m_searchTokens. Tokens the bar
    // does not hold, such as a newly added one, pass through unchanged, and so does the remove
    // list.
    updateSearchTokensWithLocalState();
    // The transaction names tokens as the bar held them before; their new state goes with them.
    for (QList<VLSearchToken>* list : {&transaction.update, &transaction.add})
        for (VLSearchToken& token : *list)
            for (const VLSearchToken& own : std::as_const(m_searchTokens))
                if (own.identifier == token.identifier)
                    token = own;
    VLSearchManager::sharedManager().performTransaction(transaction, m_configuration->searchScope());
}

void VLHistorySearchFilterViewController::saveCurrentSearch()
{
    // The list is copied before the local state reaches the tokens; saveSearchWithTransaction()
    // then swaps in the new versions by identifier.
    saveSearchWithTransaction({.update = m_searchTokens});
}

void VLHistorySearchFilterViewController::filterSelectionChanged()
{
    if (m_autocomplete)
        m_autocomplete->cancelCompleting();
    const VLHistorySearchFilterItem* item = selectedFilterItem();
    if (!item || item->filters.isEmpty() || m_searchTokens.isEmpty())
        return;
    VLSearchTransaction transaction;
    // The bar keeps its first token, and with it its identity. Changing a range to a text filter
    // removes the Until token and turns the Since token into the text one. The rest must be taken
    // before the next line cuts the list.
    transaction.remove = m_searchTokens.mid(1);
    m_searchTokens = m_searchTokens.mid(0, 1);
    // Local state is reset along with the token, because the save writes it back: an old text left
    // here would return in the new filter.
    m_searchText.clear();
    m_searchDate = QDateTime::currentDateTime();
    m_selectedDateFilterIndex = Since;
    VLSearchToken& first = m_searchTokens.first();
    first.filterName = item->filters.first().name();
    first.searchText.clear();
    first.representedObject = QVariant();
    transaction.update = {first};
    // Read before the save, whose announcement may reload the entries and leave item pointing at
    // nothing.
    const bool isDate = item->filters.first().valueType() == VLSearchScopeFilterValueType::Date;
    saveSearchWithTransaction(transaction);
    if (isDate)
        m_datePicker->setFocus();
    else
        m_textField->setFocus();
}

void VLHistorySearchFilterViewController::dateTypeChanged(int index)
{
    if (m_searchTokens.isEmpty())
        return;
    m_selectedDateFilterIndex = index;
    VLSearchTransaction transaction;
    VLSearchToken& first = m_searchTokens.first();
    switch (index) {
    case Since:
    case Until:
        // The first token is changed in place and keeps its identifier. Choosing Until on a range
        // therefore turns its Since token into Until with the start date, and the former end token
        // is removed.
        first.filterName = QString::fromLatin1(index == Since ? VLHistorySearchFilterSinceDate
                                                              : VLHistorySearchFilterUntilDate);
        first.representedObject = m_searchDate;
        transaction.remove = m_searchTokens.mid(1);
        m_searchTokens = m_searchTokens.mid(0, 1);
        // Read again from m_searchTokens, since the assignment above replaced the list that first
        // refers into.
        transaction.update = {m_searchTokens.first()};
        break;
    case Range:
        // A bar that already has two tokens keeps its end token and end date; otherwise the range
        // starts out ending at the current time.
        if (m_searchTokens.size() != 2) {
            m_searchEndDate = QDateTime::currentDateTime();
            const VLSearchToken until = VLSearchToken::tokenWithFilter(
                QString::fromLatin1(VLHistorySearchFilterUntilDate), QString(), m_searchEndDate);
            // The new token is not put into m_searchTokens here. The container meets it in the
            // announcement, finds this bar through wantsSearchToken() and hands it over with
            // setSearchTokens().
            transaction.add = {until};
        }
        m_searchTokens.first().filterName = QString::fromLatin1(VLHistorySearchFilterSinceDate);
        m_searchTokens.first().representedObject = m_searchDate;
        transaction.update = {m_searchTokens.first()};
        break;
    default:
        break;
    }
    saveSearchWithTransaction(transaction);
}

void VLHistorySearchFilterViewController::textDidChange(const QString& text)
{
    m_searchText = text;
    const VLHistorySearchFilterItem* item = selectedFilterItem();
    if (!item || item->filters.isEmpty())
        return;
    const VLSearchScopeFilter& filter = item->filters.first();
    // Null for a filter without suggestions; in that case, as with an empty text, a popup from
    // earlier typing is closed.
    VLAutocompleteItemController* provider = m_configuration->autocompleteItemControllerForFilter(filter);
    if (provider && !m_searchText.isEmpty()) {
        if (!m_autocomplete) {
            m_autocomplete = std::make_unique<VLAutocompleteWindowController>();
            m_autocomplete->setDelegate(this);
            // Return searches what was typed; a suggestion only once the user moved to it.
            m_autocomplete->setAutomaticallySelectsFirstSuggestion(false);
        }
        // The provider belongs to the configuration, which outlives this bar's popup.
        m_autocomplete->setItemController(std::shared_ptr<VLAutocompleteItemController>(
            std::shared_ptr<VLAutocompleteItemController>(), provider));
        m_autocomplete->setViewHelper(m_configuration.get());
        m_autocomplete->setTableCellProvider(m_configuration->autocompleteCellProvider());
        m_autocomplete->showAutocompleteWindowForSearchText(m_searchText, m_textField);
    } else if (m_autocomplete) {
        m_autocomplete->cancelCompleting();
    }
    // Other filters wait for Return or an accepted suggestion before they search.
    if (filter.shouldLiveUpdate())
        saveCurrentSearch();
}

bool VLHistorySearchFilterViewController::eventFilter(QObject* watched, QEvent* event)
{
    // The popup controller is created on the first text that has a provider; until then keys go
    // straight to the field.
    if (watched == m_textField && event->type() == QEvent::KeyPress && m_autocomplete) {
        const auto command =
            VLAutocompleteWindowController::commandForKeyEvent(*static_cast<QKeyEvent*>(event));
        // A key the popup has used is kept from the field. Others go on, so Return still leads to
        // returnPressed when the popup does not take it.
        if (command && m_autocomplete->performActionForCommand(*command))
            return true;
    }
    return VLViewController::eventFilter(watched, event);
}

// Moving through the suggestions changes neither the text nor the search; only accepting one does.
void VLHistorySearchFilterViewController::autocompleteControllerDidSelectItem(const VLAutocompleteItemPtr&) {}

void VLHistorySearchFilterViewController::autocompleteControllerDidAcceptItem(
    const VLAutocompleteItemPtr& item)
{
    VL_ASSERT_MAIN_THREAD();
    m_textField->setText(item->title());
    // Set by hand because setText() does not send textEdited. For the same reason accepting a
    // suggestion does not open the popup again.
    m_searchText = item->title();
    saveCurrentSearch();
}

void VLHistorySearchFilterViewController::autocompleteControllerDidEnd()
{
    VL_ASSERT_MAIN_THREAD();
}

void VLHistorySearchFilterViewController::addToken()
{
    // Told before the transaction, so that the container already knows to focus the bar that the
    // new token brings.
    if (m_delegate)
        m_delegate->filterViewControllerWillAddNewSearchToken();
    saveSearchWithTransaction(
        {.add = {VLSearchToken::tokenWithFilter(m_configuration->defaultFilter().name())}});
    // The bar can still be used here even if the announcement made the container remove it,
    // because the container deletes bars through deleteLater().
    if (m_delegate)
        m_delegate->filterViewControllerDidAddNewSearchToken();
}

void VLHistorySearchFilterViewController::removeTokens()
{
    // Takes out all the bar's tokens in one transaction, so both ends of a date range go together.
    saveSearchWithTransaction({.remove = m_searchTokens});
}

void VLHistorySearchFilterViewController::updateEnabledState()
{
    const VLHistorySearchFilterItem* item = selectedFilterItem();
    const bool isRevision = item && !item->filters.isEmpty() &&
                            item->filters.first().name() == QLatin1String(VLHistorySearchFilterRevision);
    // The revision bar itself stays editable so that the user can change or leave that filter;
    // only adding another is blocked. The remove button is not touched in either case and remains
    // usable.
    if (isRevision) {
        m_addButton->setEnabled(false);
        m_filterTypePopUpButton->setEnabled(true);
        m_textField->setEnabled(true);
        return;
    }
    // A commit hash names one commit: every other bar waits.
    const QList<VLSearchToken> tokens =
        VLSearchManager::sharedManager().searchTokensForSearchScope(m_configuration->searchScope());
    // Looks at the whole scope's stored tokens, since the revision token belongs to another bar.
    // Once it is gone the same loop enables the controls again.
    const bool frozen = std::any_of(tokens.begin(), tokens.end(), [](const VLSearchToken& token) {
        return token.filterName == QLatin1String(VLHistorySearchFilterRevision);
    });
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_addButton, m_textField, m_dateTypePopUpButton, m_datePicker,
                                         m_endDatePicker, m_filterTypePopUpButton})
        control->setEnabled(!frozen);
}

void VLHistorySearchFilterViewController::update()
{
    VL_ASSERT_MAIN_THREAD();
    if (!isViewLoaded() || m_updating)
        return;
    // Keeps the date pickers' handlers from saving while they are filled below, and drops nested
    // calls.
    m_updating = true;
    m_filterTypePopUpButton->clear();
    for (const VLHistorySearchFilterItem& item : m_itemController.items())
        m_filterTypePopUpButton->addItem(item.name);
    // An index of -1 leaves the pop-up without a selection.
    m_filterTypePopUpButton->setCurrentIndex(m_selectedItemIndex);
    const VLHistorySearchFilterItem* item = selectedFilterItem();
    const bool isDate = item && !item->filters.isEmpty() &&
                        item->filters.first().valueType() == VLSearchScopeFilterValueType::Date;
    m_inputViewContainer->setCurrentWidget(isDate ? m_dateViewContainer : static_cast<QWidget*>(m_textField));
    // setText() moves the cursor to the end, so it is skipped when the text already matches.
    // Otherwise each live update would move the cursor of a user typing in the middle of the text.
    if (m_textField->text() != m_searchText)
        m_textField->setText(m_searchText);
    if (isDate) {
        m_dateTypePopUpButton->setCurrentIndex(m_selectedDateFilterIndex);
        m_datePicker->setDate(m_searchDate.date());
        // Set even while the end picker is hidden, so that it shows the current end date once a
        // range is chosen.
        m_endDatePicker->setDate(m_searchEndDate.date());
        m_endDatePicker->setVisible(displaysDateRange());
    }
    // Runs on each refresh, because a revision token in another bar can freeze or free this one
    // without changing its own tokens.
    updateEnabledState();
    m_updating = false;
}
