/*
 * Lets code that reads accounts read an Azure DevOps user: the fetched record is moved in at
 * construction, and each getter hands back one of its fields without converting it.
 */
#pragma once

#include "AzureDevOpsAPIUser.h"
#include "VLServiceAccountAdapter.h"

// The user an Azure DevOps account signs in as.
class VLAzureDevOpsAPIUserAdapter : public VLServiceAccountAdapter {
public:
    explicit VLAzureDevOpsAPIUserAdapter(AzureDevOpsAPIUser user)
        : m_user(std::move(user))
    {
    }

    QString serviceAccountID() const override { return m_user.userID; }
    QString serviceAccountUsername() const override { return m_user.username; }
    QString serviceAccountFullName() const override { return m_user.displayName; }
    QString serviceAccountEmail() const override { return m_user.emailAddress; }

private:
    AzureDevOpsAPIUser m_user;
};
