#pragma once

#include <QScrollArea>
#include <memory>

class QVBoxLayout;
class VLSettingsItem;

// The settings table: one row per item, in order, under a column at most the settings styles'
// content width plus 200 wide. Rows cannot be selected; their buttons send the items' commands.
class VLSettingsTableView : public QScrollArea {
    Q_OBJECT
public:
    explicit VLSettingsTableView(QWidget* parent = nullptr);

    // Rebuilds the rows from the items.
    void reloadWithItems(const QList<std::shared_ptr<VLSettingsItem>>& items);
    // The row widgets, named after their cell layouts, in order.
    QList<QWidget*> rowViews() const;

private:
    QWidget* makeRowView(const VLSettingsItem& item);

    QWidget* m_column = nullptr;
    QVBoxLayout* m_rowsLayout = nullptr;
};
