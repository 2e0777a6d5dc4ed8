#pragma once

#include "VLSearchLocalHardDriveItem.h"

#include <QList>
#include <QSet>
#include <QUrl>
#include <functional>

// The rows of the found-repositories list: every stored repository without a bookmark, sorted by
// name without regard to case, ticked by the URLs the user ticked. Main thread only.
class VLSearchLocalHardDriveItemController {
public:
    void reload();
    const QList<VLSearchLocalHardDriveItem>& items() const { return m_items; }
    const QList<QUrl>& selectedItems() const { return m_selectedItems; }
    void setSelectedItems(const QList<QUrl>& urls);
    void setDidUpdateHandler(std::function<void()> handler) { m_didUpdateHandler = std::move(handler); }

private:
    QList<VLSearchLocalHardDriveItem> m_items;
    QList<QUrl> m_selectedItems;
    QSet<QString> m_selectedPaths;
    std::function<void()> m_didUpdateHandler;
};
