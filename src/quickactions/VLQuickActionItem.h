#pragma once

#include <QString>
#include <memory>

// A row of the palette. Rows made without an identifier share one process-wide identifier.
class VLQuickActionItem {
public:
    VLQuickActionItem();
    explicit VLQuickActionItem(QString identifier);
    virtual ~VLQuickActionItem() = default;

    virtual QString identifier() const;

private:
    // Null for the shared identifier: a large filter makes tens of thousands of rows on several
    // threads, whose copies would all count on its one counter.
    QString m_identifier;
};

using VLQuickActionItemPtr = std::shared_ptr<VLQuickActionItem>;
