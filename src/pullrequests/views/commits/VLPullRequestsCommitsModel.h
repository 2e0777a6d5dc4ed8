#pragma once

#include "VLPullRequestsOutlineModel.h"

class VLPullRequestsCommitsItem;

// The rows of a pull request's commits for the outline: what each row reads, by role.
class VLPullRequestsCommitsModel : public VLPullRequestsOutlineModel {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1, // VLPullRequestsCommitsItem::Kind as int
        IdentifierRole,
        ShortHashRole,
        SubjectRole,    // the subject's first line
        AuthorNameRole,
        DateRole,       // the committer date (commit) or the day (group), as the user's date format says
        CanShowSignatureRole,
        FileStatusRole, // the status word of a changed file
        FilePathRole,
    };

    using VLPullRequestsOutlineModel::VLPullRequestsOutlineModel;

    VLPullRequestsCommitsItem* itemForIndex(const QModelIndex& index) const;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Only while signature checks are on in the history settings does a good signature show.
    void setShowsSignatures(bool shows) { m_showsSignatures = shows; }

private:
    bool m_showsSignatures = false;
};
