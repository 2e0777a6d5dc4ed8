#pragma once

#include <QPointer>
#include <QWidget>

class QListWidget;
class VLScrubberTouchBarItem;

// What the strip shows of a scrubber: its items in one scrolling row between two arrows, the
// selected one highlighted. A click on an item chooses it. Hidden, it makes no rows (a history
// reloads its days at every page of commits); new items at the end are appended, the rows before
// them kept.
class VLTouchBarScrubberView : public QWidget {
    Q_OBJECT
public:
    VLTouchBarScrubberView(VLScrubberTouchBarItem& item, QWidget* parent);

    QListWidget* listView() const { return m_listView; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void reloadItems();
    void updateSelection();
    void scrollByPage(int direction);

    QPointer<VLScrubberTouchBarItem> m_item;
    QListWidget* m_listView;
    bool m_needsReload = false;
};
