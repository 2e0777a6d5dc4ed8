#pragma once

#include "VLViewController.h"

#include <memory>

class KDTableView;
class QLineEdit;
class VLPopover;

inline constexpr char VLAbstractSelectorViewControllerSearchStringKey[] =
    "kAbstractSelectorViewControllerSearchStringKey";

// Base of the selector popovers: a search field over a list. Subclasses give the list its model
// and take the chosen row in notifyDelegateWithCurrentSelection. In the search field Return
// accepts the selection, Escape cancels, and the arrow keys move the selection.
class VLAbstractSelectorViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLAbstractSelectorViewController(QObject* parent = nullptr);
    ~VLAbstractSelectorViewController() override;

    QString searchString() const { return m_searchString; }
    void setSearchString(const QString& searchString);
    KDTableView* tableView();
    QLineEdit* searchField();
    // Made on first use, with this controller as content; released by cancel.
    VLPopover& popover();

    // Shows the popover below the view.
    void showSelectorForView(QWidget* view);
    void performSearch();
    // Tells the subclass of the selected row, if any, and closes.
    void acceptSelection();
    // Empties the search and closes the popover.
    void cancel();
    void selectNextSuggestion();
    void selectPreviousSuggestion();

protected:
    virtual void notifyDelegateWithCurrentSelection() = 0;
    // Rows the arrow keys skip answer false.
    virtual bool shouldSelectRow(int row) const;

    QWidget* loadView() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void moveSelection(int step);

    QString m_searchString;
    KDTableView* m_tableView = nullptr;
    QLineEdit* m_searchField = nullptr;
    std::unique_ptr<VLPopover> m_popover;
};
