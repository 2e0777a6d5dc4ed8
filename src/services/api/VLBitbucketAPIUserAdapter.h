/*
 * Lets one fetched Bitbucket record answer as an account or as an organisation. The record is
 * moved in at construction and both sets of getters read it, so ID, display name and addresses
 * agree between the two views. The user name is the exception: only the account view falls back to
 * the nickname.
 */
#pragma once

#include "BitbucketAPIUser.h"
#include "VLServiceAccountAdapter.h"
#include "VLServiceOrganizationAdapter.h"

// A fetched user or team (workspace) of the service, read through both adapters; a user without a
// user name is known by its nickname.
class VLBitbucketAPIUserAdapter : public VLServiceAccountAdapter, public VLServiceOrganizationAdapter {
public:
    explicit VLBitbucketAPIUserAdapter(BitbucketAPIUser user)
        : m_user(std::move(user))
    {
    }

    QString serviceAccountID() const override { return m_user.userID; }
    QString serviceAccountUsername() const override
    {
        return m_user.username.isEmpty() ? m_user.nickname : m_user.username;
    }
    QString serviceAccountFullName() const override { return m_user.displayName; }
    QUrl serviceAccountAvatarURL() const override { return m_user.avatarURL; }
    QUrl serviceAccountWebURL() const override { return m_user.htmlURL; }
    VLServiceAccountType serviceAccountType() const override
    {
        // The organisation getters answer for a plain user as well, so this type is what tells the
        // two kinds apart.
        return m_user.isTeam ? VLServiceAccountType::Organization : VLServiceAccountType::User;
    }

    QString serviceOrganizationID() const override { return m_user.userID; }
    QString serviceOrganizationUsername() const override { return m_user.username; }
    QString serviceOrganizationFullName() const override { return m_user.displayName; }
    QUrl serviceOrganizationAvatarURL() const override { return m_user.avatarURL; }
    QUrl serviceOrganizationWebURL() const override { return m_user.htmlURL; }

private:
    BitbucketAPIUser m_user;
};
