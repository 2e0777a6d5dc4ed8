#pragma once

#include "VLPasteboardItem.h"

#include <QString>
#include <optional>

// A sidebar row dragged to a view: its repository's uuid, item type, identifier, for a ref its
// revision and full ref name, and how many rows were dragged with it, under "com.kadrano.velto.sidebar". A
// row of another repository's window never stands for a same-named ref of this one.
class VLSidebarItemPasteboardItem : public VLPasteboardItem {
public:
    VLSidebarItemPasteboardItem(QString repositoryUUID, qint64 sidebarItemType, QString sidebarItemIdentifier,
                                QString revision = {}, QString fullRefName = {}, qint64 numberOfItems = 1);
    // None when the pasteboard carries no archive of this form.
    static std::optional<VLSidebarItemPasteboardItem> sidebarItemWithPasteboard(const QMimeData& pasteboard);

    const QString& repositoryUUID() const { return m_repositoryUUID; }
    qint64 sidebarItemType() const { return m_sidebarItemType; }
    const QString& sidebarItemIdentifier() const { return m_sidebarItemIdentifier; }
    const QString& revision() const { return m_revision; }
    const QString& fullRefName() const { return m_fullRefName; }
    // The rows dragged together; the archive stands for the first.
    qint64 numberOfItems() const { return m_numberOfItems; }
    QStringList writableTypes() const override;

protected:
    void encode(QVariantMap& archive) const override;

private:
    QString m_repositoryUUID;
    qint64 m_sidebarItemType;
    QString m_sidebarItemIdentifier;
    QString m_revision;
    QString m_fullRefName;
    qint64 m_numberOfItems;
};
