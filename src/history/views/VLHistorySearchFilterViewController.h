#pragma once

#include "NotificationCenter.h"
#include "VLAutocompleteWindowController.h"
#include "VLHistorySearchFilterItemController.h"
#include "VLSearchManager.h"
#include "VLViewController.h"

#include <QDateTime>
#include <QPointer>
#include <memory>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QStackedWidget;
class QToolButton;
class VLSearchScopeConfiguration;

// The container of filter bars, told when a bar adds a token.
class VLHistorySearchFilterViewControllerDelegate {
public:
    virtual ~VLHistorySearchFilterViewControllerDelegate() = default;
    virtual void filterViewControllerWillAddNewSearchToken() {}
    virtual void filterViewControllerDidAddNewSearchToken() {}
};

// One filter bar of the History: the kind of filter, its input (a text field with the filter's
// suggestions, or a day, the day until, or a range of two days) and buttons that remove the bar's
// tokens or add a token. It edits one text token, or the one or two date tokens of a since, until
// or range condition. Every edit goes to the scope's tokens in the search manager as one
// transaction; the bar follows the manager's announcements. While the scope holds a commit hash
// every other bar is frozen. Main thread.
class VLHistorySearchFilterViewController : public VLViewController,
                                            private VLAutocompleteWindowControllerDelegate {
    Q_OBJECT
public:
    enum DateFilterIndex { Since = 0, Until = 1, Range = 2 };

    VLHistorySearchFilterViewController(std::shared_ptr<VLSearchScopeConfiguration> configuration,
                                        QObject* parent = nullptr);
    ~VLHistorySearchFilterViewController() override;

    void setDelegate(VLHistorySearchFilterViewControllerDelegate* delegate) { m_delegate = delegate; }
    const QList<VLSearchToken>& searchTokens() const { return m_searchTokens; }
    void setSearchTokens(const QList<VLSearchToken>& tokens);
    bool hasSearchToken(const VLSearchToken& token) const;
    // A date bar takes the other date token of a range.
    bool wantsSearchToken(const VLSearchToken& token) const;
    void update() override;

    void saveCurrentSearch();
    void saveSearchWithTransaction(VLSearchTransaction transaction);

    // The controls, for their owner's tests.
    QComboBox* filterTypePopUpButton() const { return m_filterTypePopUpButton; }
    QComboBox* dateTypePopUpButton() const { return m_dateTypePopUpButton; }
    QLineEdit* textField() const { return m_textField; }
    QDateEdit* datePicker() const { return m_datePicker; }
    QDateEdit* endDatePicker() const { return m_endDatePicker; }
    QToolButton* removeButton() const { return m_removeButton; }
    QToolButton* addButton() const { return m_addButton; }
    bool displaysDateRange() const { return m_selectedDateFilterIndex == Range; }
    const VLHistorySearchFilterItem* selectedFilterItem() const;
    VLAutocompleteWindowController* autocompleteWindowController() const { return m_autocomplete.get(); }

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void autocompleteControllerDidSelectItem(const VLAutocompleteItemPtr& item) override;
    void autocompleteControllerDidAcceptItem(const VLAutocompleteItemPtr& item) override;
    void autocompleteControllerDidEnd() override;

    void reloadItemController();
    void selectItemForTokens();
    void takeLocalStateFromTokens();
    void updateSearchTokensWithLocalState();
    void updateEnabledState();
    void searchTokensDidUpdate();
    void filterSelectionChanged();
    void dateTypeChanged(int index);
    void textDidChange(const QString& text);
    void addToken();
    void removeTokens();
    bool isEndToken(const VLSearchToken& token) const;
    std::optional<VLSearchScopeFilter> filterOfToken(const VLSearchToken& token) const;

    std::shared_ptr<VLSearchScopeConfiguration> m_configuration;
    VLHistorySearchFilterViewControllerDelegate* m_delegate = nullptr;
    VLHistorySearchFilterItemController m_itemController;
    QList<VLSearchToken> m_searchTokens;
    int m_selectedItemIndex = -1;
    QString m_searchText;
    QDateTime m_searchDate;
    QDateTime m_searchEndDate;
    int m_selectedDateFilterIndex = Since;
    bool m_updating = false;
    QComboBox* m_filterTypePopUpButton = nullptr;
    QStackedWidget* m_inputViewContainer = nullptr;
    QLineEdit* m_textField = nullptr;
    QWidget* m_dateViewContainer = nullptr;
    QComboBox* m_dateTypePopUpButton = nullptr;
    QDateEdit* m_datePicker = nullptr;
    QDateEdit* m_endDatePicker = nullptr;
    QToolButton* m_removeButton = nullptr;
    QToolButton* m_addButton = nullptr;
    std::unique_ptr<VLAutocompleteWindowController> m_autocomplete;
    ObserverToken m_searchObserver;
};
