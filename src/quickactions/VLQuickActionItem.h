#pragma once

#include <QString>
#include <memory>

// A row of the palette. Rows made without an identifier share one process-wide identifier.
class VLQuickActionItem {
public:
    VLQuickActionItem();
    explicit VLQuickActionItem(QString identifier);
    virtual ~VLQuickActionItem() = default;

    virtual QString identifier() const { return m_identifier; }

private:
    QString m_identifier;
};

using VLQuickActionItemPtr = std::shared_ptr<VLQuickActionItem>;
