#pragma once

#include "VLTouchBarItem.h"

#include <QSize>
#include <QStringList>

class VLScrubberTouchBarItemDelegate;

// A scrubber of the Touch Bar strip: a row of text items from its delegate, scrolled freely
// between two arrows, of which a person picks one. It keeps its items and selection across
// layouts of the strip; its views follow it.
class VLScrubberTouchBarItem : public VLTouchBarItem {
    Q_OBJECT
public:
    explicit VLScrubberTouchBarItem(const QString& identifier, QObject* parent = nullptr);

    void setDelegate(VLScrubberTouchBarItemDelegate* delegate) { m_delegate = delegate; }
    QSize size() const { return m_size; }
    void setSize(const QSize& size) { m_size = size; }

    // Asks the delegate for the items again; the selection is kept while its index exists.
    void reloadData();
    const QStringList& titles() const { return m_titles; }
    // -1 while none is.
    int selectedIndex() const { return m_selectedIndex; }
    // Selects without telling the delegate.
    void setSelectedIndex(int index);
    void scrollItemToCentre(int index);
    // What a click on the item does: selects it and tells the delegate.
    void selectItemByUser(int index);

    QWidget* makeView(QWidget* parent) override;

Q_SIGNALS:
    void dataDidReload();
    void selectionDidChange();
    void scrollToItemRequested(int index);

private:
    VLScrubberTouchBarItemDelegate* m_delegate = nullptr;
    QStringList m_titles;
    int m_selectedIndex = -1;
    QSize m_size{310, 30};
};
