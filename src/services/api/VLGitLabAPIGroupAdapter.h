/*
 * Lets a fetched GitLab group answer as an account and as an organisation. The record is moved in
 * at construction, and the two views share username() and the account ID, so they name the group
 * alike. The account type is fixed, since a group is never a single user.
 */
#pragma once

#include "GitLabAPIGroup.h"
#include "VLServiceAccountAdapter.h"
#include "VLServiceOrganizationAdapter.h"

// A group as an organisation: its full path is its user name (the path alone when the server
// gives no full path), and a parent above 0 nests it.
class VLGitLabAPIGroupAdapter : public VLServiceAccountAdapter, public VLServiceOrganizationAdapter {
public:
    explicit VLGitLabAPIGroupAdapter(GitLabAPIGroup group)
        : m_group(std::move(group))
    {
    }

    QString serviceAccountID() const override { return QString::number(m_group.groupID); }
    QString serviceAccountUsername() const override { return username(); }
    QString serviceAccountFullName() const override { return m_group.name; }
    QUrl serviceAccountAvatarURL() const override { return m_group.avatarURL; }
    QUrl serviceAccountWebURL() const override { return m_group.webURL; }
    VLServiceAccountType serviceAccountType() const override { return VLServiceAccountType::Organization; }

    QString serviceOrganizationID() const override { return serviceAccountID(); }
    QString serviceParentGroupID() const override
    {
        // A parent ID of 0 or less marks a top-level group and gives an empty string; 7 gives "7".
        return m_group.parentID > 0 ? QString::number(m_group.parentID) : QString();
    }
    QString serviceOrganizationUsername() const override { return username(); }
    QString serviceOrganizationFullName() const override { return m_group.name; }
    QUrl serviceOrganizationAvatarURL() const override { return m_group.avatarURL; }
    QUrl serviceOrganizationWebURL() const override { return m_group.webURL; }

private:
    // Full path "tools/build" with path "build" gives "tools/build", which keeps apart groups of
    // the same path under different parents.
    QString username() const { return m_group.fullPath.isEmpty() ? m_group.path : m_group.fullPath; }

    GitLabAPIGroup m_group;
};
