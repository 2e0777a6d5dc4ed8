#pragma once

#include "StashAPIUser.h"
#include "VLServiceAccountAdapter.h"
#include "VLServiceOrganizationAdapter.h"

// A fetched user or project of a Bitbucket Server, read through both adapters: a project is an
// organisation known by its key, its name the full name.
class VLStashAPIUserAdapter : public VLServiceAccountAdapter, public VLServiceOrganizationAdapter {
public:
    explicit VLStashAPIUserAdapter(StashAPIUser user)
        : m_user(std::move(user))
    {
    }

    QString serviceAccountID() const override { return QString::number(m_user.userID); }
    QString serviceAccountUsername() const override { return m_user.username; }
    QString serviceAccountSlug() const override { return m_user.slug; }
    QString serviceAccountFullName() const override { return m_user.displayName; }
    QString serviceAccountEmail() const override { return m_user.email; }
    // The "self" link: the user's or project's page, which Open in Browser shows.
    QUrl serviceAccountWebURL() const override { return QUrl(m_user.htmlURL); }
    VLServiceAccountType serviceAccountType() const override
    {
        return m_user.isProject ? VLServiceAccountType::Organization : VLServiceAccountType::User;
    }

    QString serviceOrganizationID() const override { return serviceAccountID(); }
    QString serviceOrganizationUsername() const override { return m_user.key; }
    QString serviceOrganizationSlug() const override { return m_user.key; }
    QString serviceOrganizationFullName() const override { return m_user.username; }
    QUrl serviceOrganizationWebURL() const override { return QUrl(m_user.htmlURL); }

private:
    StashAPIUser m_user;
};
