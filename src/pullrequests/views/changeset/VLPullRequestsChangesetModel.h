#pragma once

#include "VLPullRequestsOutlineModel.h"

class VLPullRequestsChangesetItem;

// The rows of a pull request's changeset for the outline: what each row reads, by role.
class VLPullRequestsChangesetModel : public VLPullRequestsOutlineModel {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1, // VLPullRequestsChangesetItem::Kind as int
        IdentifierRole,
        FileStatusRole,
        FilePathRole, // "old → new" for a rename
    };

    using VLPullRequestsOutlineModel::VLPullRequestsOutlineModel;

    VLPullRequestsChangesetItem* itemForIndex(const QModelIndex& index) const;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
};
