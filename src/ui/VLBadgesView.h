#pragma once

#include "VLBadgesViewDataSource.h"

#include <QWidget>

class QHBoxLayout;
class VLBadgeView;

// A row of badges, one per item its data source gives.
class VLBadgesView : public QWidget {
    Q_OBJECT
public:
    explicit VLBadgesView(QWidget* parent = nullptr);

    VLBadgesViewDataSource* dataSource() const { return m_dataSource; }
    // Not owned.
    void setDataSource(VLBadgesViewDataSource* dataSource) { m_dataSource = dataSource; }
    // Removes the badges and makes one per item of the data source; items it leaves out are skipped.
    void reloadData();
    QList<VLBadgeView*> badgeViews() const;

private:
    QHBoxLayout* m_layout;
    VLBadgesViewDataSource* m_dataSource = nullptr;
};
