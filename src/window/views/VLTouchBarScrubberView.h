#pragma once

#include <QPointer>
#include <QWidget>

class QListWidget;
class VLScrubberTouchBarItem;

// What the strip shows of a scrubber: its items in one scrolling row between two arrows, the
// selected one highlighted. A click on an item chooses it.
class VLTouchBarScrubberView : public QWidget {
    Q_OBJECT
public:
    VLTouchBarScrubberView(VLScrubberTouchBarItem& item, QWidget* parent);

    QListWidget* listView() const { return m_listView; }

private:
    void reloadItems();
    void updateSelection();
    void scrollByPage(int direction);

    QPointer<VLScrubberTouchBarItem> m_item;
    QListWidget* m_listView;
};
