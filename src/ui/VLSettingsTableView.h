#pragma once

#include <QMargins>
#include <QScrollArea>
#include <memory>

class QVBoxLayout;
class VLSettingsCellView;
class VLSettingsItem;

// The settings table: one cell per item, in order, in a column at most the settings styles'
// content width plus the margins wide. Rows are never selected; values can be selected and copied;
// the buttons send the items' commands.
class VLSettingsTableView : public QScrollArea {
    Q_OBJECT
public:
    explicit VLSettingsTableView(QWidget* parent = nullptr);

    // Rebuilds the rows from the items. The keyboard, if it was on a row, stays on the same control
    // of the same row, else on the table.
    void reloadWithItems(const QList<std::shared_ptr<VLSettingsItem>>& items);
    // Removes the rows from this one on; the rows above keep their cells as they stand.
    void removeRowsFrom(int row);
    const QList<std::shared_ptr<VLSettingsItem>>& items() const { return m_items; }
    // The cells, named after their types, in order.
    QList<QWidget*> rowViews() const;
    // The row whose cell holds the view (a button, a cell), or -1.
    int rowForView(const QWidget* view) const;
    // The item of the row whose cell holds the view, or null.
    std::shared_ptr<VLSettingsItem> itemForView(const QWidget* view) const;
    // How far the rows stand from the table's edges, and the widest they grow: a view placed
    // under the table lines up with its rows.
    QMargins rowsMargins() const;
    int rowsMaximumWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void dropCellsFrom(int row);
    // Narrows the label column, as far as its titles allow, where the page is too narrow for the
    // rows: values then give way with an ellipsis inside the page instead of running past its edge.
    void fitLabelColumn();

    QWidget* m_column = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
    QList<std::shared_ptr<VLSettingsItem>> m_items;
    QList<VLSettingsCellView*> m_cells;
};
