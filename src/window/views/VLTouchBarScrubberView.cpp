/*
 * Mirrors a scrubber item in a horizontal list: the item's signals reload, select or scroll the
 * rows, and a clicked row goes back to the item as an index. Rows are built only while the view is
 * visible; a reload before that sets a flag which showEvent() acts on. The item is held weakly, so
 * a reload after its end finds no titles.
 */
#include "VLTouchBarScrubberView.h"

#include "VLScrubberTouchBarItem.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QToolButton>
#include <algorithm>

VLTouchBarScrubberView::VLTouchBarScrubberView(VLScrubberTouchBarItem& item, QWidget* parent)
    : QWidget(parent)
    , m_item(&item)
    , m_listView(new QListWidget(this))
{
    setObjectName(item.identifier());
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const auto arrow = [this](Qt::ArrowType type, int direction) {
        auto* button = new QToolButton(this);
        button->setArrowType(type);
        button->setAutoRaise(true);
        connect(button, &QToolButton::clicked, this, [this, direction] { scrollByPage(direction); });
        return button;
    };
    m_listView->setObjectName(QStringLiteral("scrubberItems"));
    m_listView->setFlow(QListView::LeftToRight);
    m_listView->setWrapping(false);
    m_listView->setUniformItemSizes(true);
    m_listView->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_listView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_listView->setSelectionMode(QAbstractItemView::SingleSelection);
    m_listView->setFrameShape(QFrame::NoFrame);
    m_listView->setSpacing(1);
    layout->addWidget(arrow(Qt::LeftArrow, -1));
    layout->addWidget(m_listView, 1);
    layout->addWidget(arrow(Qt::RightArrow, 1));
    setFixedSize(item.size());

    // Only a click chooses; the selection shown from the item tells nobody.
    connect(m_listView, &QListWidget::itemClicked, this, [this](QListWidgetItem* clicked) {
        if (m_item)
            m_item->selectItemByUser(m_listView->row(clicked));
    });
    connect(&item, &VLScrubberTouchBarItem::dataDidReload, this, &VLTouchBarScrubberView::reloadItems);
    connect(&item, &VLScrubberTouchBarItem::selectionDidChange, this,
            &VLTouchBarScrubberView::updateSelection);
    connect(&item, &VLScrubberTouchBarItem::scrollToItemRequested, this, [this](int index) {
        m_listView->scrollToItem(m_listView->item(index), QAbstractItemView::PositionAtCenter);
    });
    // The view is still hidden here, so this only marks the reload as pending; the first show
    // builds the rows.
    reloadItems();
}

void VLTouchBarScrubberView::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt marks the widget visible before it sends the show event, so reloadItems() does not put
    // the work off again.
    if (m_needsReload)
        reloadItems();
}

void VLTouchBarScrubberView::reloadItems()
{
    if (!isVisible()) {
        m_needsReload = true;
        return;
    }
    m_needsReload = false;
    const QSignalBlocker blocker(m_listView);
    const QStringList titles = m_item ? m_item->titles() : QStringList();
    // Old rows stay only if they are the beginning of the new titles. Rows A, B with titles A, B,
    // C keep two and append C; rows A, B, C with titles A, B give 0 and start afresh. A differing
    // title sets kept to 0, which also ends the loop.
    int kept = m_listView->count() <= titles.size() ? m_listView->count() : 0;
    for (int row = 0; row < kept; ++row) {
        if (m_listView->item(row)->text() != titles[row])
            kept = 0;
    }
    while (m_listView->count() > kept)
        delete m_listView->takeItem(m_listView->count() - 1);
    const QFontMetrics metrics = m_listView->fontMetrics();
    const int height = m_item ? m_item->size().height() - 4 : 0;
    for (qsizetype index = kept; index < titles.size(); ++index) {
        auto* entry = new QListWidgetItem(titles[index], m_listView);
        entry->setTextAlignment(Qt::AlignCenter);
        // A title 10 pixels wide gets the minimum of 28, one of 40 gets 52.
        entry->setSizeHint(QSize(std::max(28, metrics.horizontalAdvance(titles[index]) + 12), height));
    }
    updateSelection();
}

void VLTouchBarScrubberView::updateSelection()
{
    const QSignalBlocker blocker(m_listView);
    const int selected = m_item ? m_item->selectedIndex() : -1;
    // While a reload is pending the item's index can lie past the rows; the reload selects it
    // afterwards.
    if (selected < 0 || selected >= m_listView->count())
        m_listView->clearSelection();
    else
        m_listView->setCurrentRow(selected);
}

void VLTouchBarScrubberView::scrollByPage(int direction)
{
    QScrollBar* bar = m_listView->horizontalScrollBar();
    // QScrollBar clamps the value, so paging past an end stops there.
    bar->setValue(bar->value() + direction * bar->pageStep());
}
