#pragma once

#include <QList>
#include <QObject>
#include <QString>

class VLToolbarItem;

// Items of the toolbar that stand together as the segments of one control, in segment order.
class VLToolbarItemGroup : public QObject {
    Q_OBJECT
public:
    VLToolbarItemGroup(const QList<VLToolbarItem*>& items, const QString& itemIdentifier,
                       QObject* parent = nullptr);

    const QString& itemIdentifier() const { return m_itemIdentifier; }
    const QList<VLToolbarItem*>& subitems() const { return m_subitems; }

private:
    QString m_itemIdentifier;
    QList<VLToolbarItem*> m_subitems;
};
