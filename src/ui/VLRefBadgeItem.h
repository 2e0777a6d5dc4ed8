#pragma once

#include "VLBadgeItem.h"
#include "VLGitRef.h"

#include <QList>
#include <memory>

class VLGitCommit;

// The badge of a ref: its short name and ref type.
class VLRefBadgeItem : public VLBadgeItem {
public:
    VLRefBadgeItem(const QString& name, VLGitRefType refType);
    static std::shared_ptr<VLRefBadgeItem> refBadgeItemForRef(const VLGitRef& ref);
    // One badge per ref pointing at the commit, in the commit's order; refs of no known kind show
    // as branches.
    static QList<std::shared_ptr<VLRefBadgeItem>> refBadgeItemsForCommit(const VLGitCommit& commit);

    QString name() const { return title(); }
    VLGitRefType refType() const { return m_refType; }

private:
    VLGitRefType m_refType;
};
