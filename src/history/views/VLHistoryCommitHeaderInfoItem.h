#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>

class VLRefBadgeItem;

// One label and value row of a commit's header: text (type 0) or the commit's ref badges (type 1).
class VLHistoryCommitHeaderInfoItem {
public:
    enum class Type : qint64 { Text = 0, RefBadges = 1 };

    VLHistoryCommitHeaderInfoItem(QString title, QStringList values);
    VLHistoryCommitHeaderInfoItem(QString title, QList<std::shared_ptr<VLRefBadgeItem>> refBadgeItems);

    const QString& title() const { return m_title; }
    Type type() const { return m_type; }
    const QStringList& values() const { return m_values; }
    const QList<std::shared_ptr<VLRefBadgeItem>>& refBadgeItems() const { return m_refBadgeItems; }
    // Equal rows share it, so their views can be reused.
    QString identifier() const;

private:
    QString m_title;
    Type m_type;
    QStringList m_values;
    QList<std::shared_ptr<VLRefBadgeItem>> m_refBadgeItems;
};
