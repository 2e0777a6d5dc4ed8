#pragma once

#include "KDViewController.h"
#include "NotificationCenter.h"
#include "VLQuickOpenItem.h"
#include "VLQuickOpenItemControllerDelegate.h"

#include <QList>
#include <QTimer>
#include <functional>
#include <memory>
#include <vector>

class QLineEdit;
class QListView;
class VLQuickOpenItemController;
class VLQuickOpenItemListModel;

// Quick open: a field over the stored repositories. Typing filters the list at once, Up and Down
// move the selection (stopping at the ends), Return opens the selected repository in its window or
// the current one, Alt+Return in a new one, Escape clears the text and then closes. The list
// reloads each time the window shows and whenever the repositories (or the services' ones) change;
// the selected repository stays selected while it is listed. Main thread only.
class VLQuickOpenViewController : public KDViewController, public VLQuickOpenItemControllerDelegate {
    Q_OBJECT
public:
    VLQuickOpenViewController();
    ~VLQuickOpenViewController() override;

    void setCloseHandler(std::function<void()> handler) { m_closeHandler = std::move(handler); }
    void viewDidShow();
    void viewWillHide();

    VLQuickOpenItemController& quickOpenItemController();
    QLineEdit* searchField() const { return m_searchField; }
    QListView* tableView() const { return m_tableView; }
    const VLQuickOpenItemPtr& selectedItem() const { return m_selectedItem; }

    void performActionForSelectedItem();
    void performAlternateActionForSelectedItem();
    void moveSelectedRowIndex(int step);

    void quickOpenItemControllerDidReloadItems(VLQuickOpenItemController& controller) override;
    void quickOpenItemControllerWillChangeItems(VLQuickOpenItemController& controller) override;
    void quickOpenItemControllerDidDeleteItemsAtIndexes(VLQuickOpenItemController& controller,
                                                        const QList<qsizetype>& indexes) override;
    void quickOpenItemControllerDidInsertItemsAtIndexes(VLQuickOpenItemController& controller,
                                                        const QList<qsizetype>& indexes) override;
    void quickOpenItemControllerDidMoveItemAtIndex(VLQuickOpenItemController& controller, qsizetype fromIndex,
                                                   qsizetype toIndex) override;
    void quickOpenItemControllerDidChangeItems(VLQuickOpenItemController& controller) override;

protected:
    QWidget* loadView() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool handleKey(int key, Qt::KeyboardModifiers modifiers);
    void controlTextDidChange();
    void startObserving();
    void stopObserving();
    void storeSelection();
    void restoreSelection();
    void openSelectedRepository(bool inNewWindow);

    std::function<void()> m_closeHandler;
    std::unique_ptr<VLQuickOpenItemController> m_itemController;
    VLQuickOpenItemListModel* m_model = nullptr;
    QLineEdit* m_searchField = nullptr;
    QListView* m_tableView = nullptr;
    VLQuickOpenItemPtr m_selectedItem;
    // The user chose the selected row (arrows, a click) since the text last changed: a reload keeps it;
    // otherwise the best match is selected, as each keystroke reorders the rows.
    bool m_hasChosenRow = false;
    QTimer m_slowSearchTimer;
    // While the list changes the table's selection follows the rows, not the user.
    bool m_isChangingItems = false;
    std::vector<ObserverToken> m_observers;
};
