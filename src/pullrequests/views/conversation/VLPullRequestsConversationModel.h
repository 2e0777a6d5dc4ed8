#pragma once

#include "VLPullRequestsConversationItemControllerDelegate.h"
#include "VLPullRequestsOutlineModel.h"

class VLPullRequestsConversationItem;
class VLPullRequestsConversationItemController;

// The conversation's timeline as an outline model, following the tree manager step by step.
class VLPullRequestsConversationModel : public VLPullRequestsOutlineModel,
                                        public VLPullRequestsConversationItemControllerDelegate {
    Q_OBJECT
public:
    enum Role {
        KindRole = Qt::UserRole + 1, // VLPullRequestsConversationItem::Kind as int
        IdentifierRole,
        BodyRole, // markdown of the description and of comments
        UsernameRole,
        TitleRole,            // description and comment: "ada commented on …", dated as the user chose
        InfoRole,             // the header's "ada wants to merge 2 commits into main from topic"
        AvatarURLRole,        // the service's avatar of the author of the description or a comment
        ActionsRole,          // description, comment, add comment: the commands of the row's buttons
        SignatureIconRole,    // commit: its signature's status, when it was verified
        CanShowSignatureRole, // commit: a good signature, whose details open from its mark
        AssigneesRole,        // header: one map per assignee, "avatarURL" and "name"
    };

    // The title of a row's button for its command.
    static QString titleForRowAction(const QString& command);

    using VLPullRequestsOutlineModel::VLPullRequestsOutlineModel;

    void setItemController(VLPullRequestsConversationItemController* controller);
    VLPullRequestsConversationItem* itemForIndex(const QModelIndex& index) const;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

Q_SIGNALS:
    void itemsDidReload();

private:
    void pullRequestsConversationItemControllerDidReloadItems(VLPullRequestsConversationItemController&) override;
};
