#pragma once

#include "VLBadgeItem.h"
#include "VLGitRef.h"

#include <memory>

// The badge of a ref: its short name and ref type.
class VLRefBadgeItem : public VLBadgeItem {
public:
    VLRefBadgeItem(const QString& name, VLGitRefType refType);
    static std::shared_ptr<VLRefBadgeItem> refBadgeItemForRef(const VLGitRef& ref);

    QString name() const { return title(); }
    VLGitRefType refType() const { return m_refType; }

private:
    VLGitRefType m_refType;
};
