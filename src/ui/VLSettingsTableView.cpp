#include "VLSettingsTableView.h"

#include "VLSettingsCellView.h"
#include "VLSettingsGroupItem.h"
#include "VLSettingsViewStyles.h"
#include "VLViewStyles.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

VLSettingsTableView::VLSettingsTableView(QWidget* parent)
    : QScrollArea(parent)
{
    setObjectName(QStringLiteral("VLSettingsTableView"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget(this);
    auto* outer = new QHBoxLayout(content);
    m_column = new QWidget(content);
    m_column->setObjectName(QStringLiteral("VLSettingsTableViewContentColumnIdentifier"));
    m_column->setMaximumWidth(int(VLViewStyles::settings().contentMaxWidth + 200));
    m_rowsLayout = new QVBoxLayout(m_column);
    m_rowsLayout->setContentsMargins(20, 12, 20, 12);
    m_rowsLayout->setSpacing(0);
    m_rowsLayout->addStretch(1);
    outer->addWidget(m_column, 1);
    outer->addStretch(0);
    setWidget(content);
}

void VLSettingsTableView::reloadWithItems(const QList<std::shared_ptr<VLSettingsItem>>& items)
{
    // The rows are made anew, and with them the control the keyboard was on (the button that
    // opened a sheet): the window then gave the focus to the first control of its chain, outside
    // the table. It goes to the same control of the new row, else to the table.
    const QWidget* focused = window()->focusWidget();
    const bool hadFocus = focused && isAncestorOf(focused);
    const int focusedRow = hadFocus ? rowForView(focused) : -1;
    const QString focusedControl = hadFocus ? focused->objectName() : QString();
    dropCellsFrom(0);
    m_items = items;
    // A list under a heading (keys, repositories) has no titled rows, and its placeholder row
    // starts at the heading as the rows it stands for would.
    const bool hasLabelColumn = std::any_of(items.cbegin(), items.cend(), [](const auto& item) {
        return !item->title().isEmpty() && !dynamic_cast<const VLSettingsGroupItem*>(item.get());
    });
    int index = 0;
    for (const auto& item : items) {
        VLSettingsCellView* cell = VLSettingsCellView::makeCellForItem(item, hasLabelColumn, m_column);
        m_cells.append(cell);
        m_rowsLayout->insertWidget(index++, cell);
    }
    // Cells made after the window join its focus chain at the end, behind the window's other
    // controls: Tab left the table for the navigation bar before it reached the rows. A pop-up's
    // list lives in a window of its own and is no stop.
    QWidget* previous = this;
    for (VLSettingsCellView* cell : std::as_const(m_cells))
        for (QWidget* control : QList<QWidget*>{cell} + cell->findChildren<QWidget*>())
            if (control->focusPolicy() & Qt::TabFocus && control->window() == window()) {
                QWidget::setTabOrder(previous, control);
                previous = control;
            }
    fitLabelColumn();
    if (!hadFocus)
        return;
    QWidget* same = focusedRow >= 0 && focusedRow < m_cells.size() && !focusedControl.isEmpty()
                        ? m_cells[focusedRow]->findChild<QWidget*>(focusedControl)
                        : nullptr;
    // A new cell shows only once the layout gets to it; its control takes the keyboard now.
    if (same)
        m_cells[focusedRow]->show();
    if (same && same->isVisible() && same->isEnabled())
        same->setFocus(Qt::OtherFocusReason);
    else
        setFocus(Qt::OtherFocusReason);
}

void VLSettingsTableView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    fitLabelColumn();
}

void VLSettingsTableView::fitLabelColumn()
{
    const QMargins margins = rowsMargins();
    const int available = viewport()->width() - margins.left() - margins.right();
    int needed = 0;
    int narrowest = 0;
    for (VLSettingsCellView* cell : std::as_const(m_cells)) {
        if (const int width = cell->labelWidth(); width >= 0) {
            needed = std::max(needed, cell->minimumSizeHint().width() - width);
            narrowest = std::max(narrowest, cell->minimumLabelWidth());
        }
    }
    const int width = std::clamp(available - needed, narrowest,
                                 std::max(narrowest, int(VLViewStyles::settings().labelWidth)));
    for (VLSettingsCellView* cell : std::as_const(m_cells))
        cell->setLabelWidth(width);
}

void VLSettingsTableView::removeRowsFrom(int row)
{
    dropCellsFrom(row);
    if (m_items.size() > row)
        m_items.resize(row);
    fitLabelColumn();
    // Laid out now, the column tells the table's own layout at once that it is shorter.
    m_rowsLayout->activate();
}

void VLSettingsTableView::dropCellsFrom(int row)
{
    // Later: the reload may come from a cell's own control while it is still handling the click.
    while (m_cells.size() > row) {
        VLSettingsCellView* cell = m_cells.takeLast();
        cell->hide();
        m_rowsLayout->removeWidget(cell);
        cell->deleteLater();
    }
}

QList<QWidget*> VLSettingsTableView::rowViews() const
{
    return {m_cells.cbegin(), m_cells.cend()};
}

int VLSettingsTableView::rowForView(const QWidget* view) const
{
    for (; view; view = view->parentWidget()) {
        if (const auto index = m_cells.indexOf(view); index >= 0)
            return int(index);
    }
    return -1;
}

std::shared_ptr<VLSettingsItem> VLSettingsTableView::itemForView(const QWidget* view) const
{
    const int row = rowForView(view);
    return row >= 0 ? m_items.value(row) : nullptr;
}

QMargins VLSettingsTableView::rowsMargins() const
{
    return widget()->layout()->contentsMargins() + m_rowsLayout->contentsMargins();
}

int VLSettingsTableView::rowsMaximumWidth() const
{
    const QMargins margins = m_rowsLayout->contentsMargins();
    return m_column->maximumWidth() - margins.left() - margins.right();
}
