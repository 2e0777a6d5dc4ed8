#pragma once

#include <QColor>
#include <QString>
#include <QVariant>

// What one badge shows: a title in a rounded, bordered box, with its own colours on a selected
// row; the represented object goes to the badge's popover.
class VLBadgeItem {
public:
    explicit VLBadgeItem(QString title = {});
    virtual ~VLBadgeItem() = default;

    QString title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    QVariant representedObject() const { return m_representedObject; }
    void setRepresentedObject(const QVariant& object) { m_representedObject = object; }

    QColor textColor;
    QColor selectedTextColor;
    QColor backgroundColor;
    QColor selectedBackgroundColor;
    QColor borderColor;
    QColor selectedBorderColor;

private:
    QString m_title;
    QVariant m_representedObject;
};
