/*
 * Lets one fetched GitHub record answer as an account or as an organisation. The record is moved
 * in at construction, and both sets of getters read the same fields, so the two views agree. The
 * organisation getters answer for a plain user too; serviceAccountType() is what tells the kinds
 * apart.
 */
#pragma once

#include "GitHubAPIAccount.h"
#include "VLServiceAccountAdapter.h"
#include "VLServiceOrganizationAdapter.h"

// A fetched user or organisation of the service, read through both adapters.
class VLGitHubAPIAccountAdapter : public VLServiceAccountAdapter, public VLServiceOrganizationAdapter {
public:
    explicit VLGitHubAPIAccountAdapter(GitHubAPIAccount account)
        : m_account(std::move(account))
    {
    }

    QString serviceAccountID() const override { return QString::number(m_account.accountID); }
    QString serviceAccountUsername() const override { return m_account.login; }
    QString serviceAccountFullName() const override { return m_account.name; }
    QUrl serviceAccountAvatarURL() const override { return QUrl(m_account.avatarURL); }
    QUrl serviceAccountWebURL() const override { return QUrl(m_account.webURL); }
    QString serviceAccountEmail() const override { return m_account.email; }
    VLServiceAccountType serviceAccountType() const override;

    // Goes through the account getter, so that one record has the same ID in both views: account
    // 42 is "42" in each.
    QString serviceOrganizationID() const override { return serviceAccountID(); }
    QString serviceOrganizationUsername() const override { return m_account.login; }
    QString serviceOrganizationFullName() const override { return m_account.name; }
    QUrl serviceOrganizationAvatarURL() const override { return QUrl(m_account.avatarURL); }
    QUrl serviceOrganizationWebURL() const override { return QUrl(m_account.webURL); }
    QString serviceOrganizationEmail() const override { return m_account.email; }

private:
    GitHubAPIAccount m_account;
};
