/*
 * Lets code that reads accounts read a GitLab user, such as the owner that
 * VLGitLabAPIProjectAdapter wraps: the record is moved in at construction, and the getters answer
 * from it, the numeric ID as decimal text.
 */
#pragma once

#include "GitLabAPIUser.h"
#include "VLServiceAccountAdapter.h"

class VLGitLabAPIUserAdapter : public VLServiceAccountAdapter {
public:
    explicit VLGitLabAPIUserAdapter(GitLabAPIUser user)
        : m_user(std::move(user))
    {
    }

    QString serviceAccountID() const override { return QString::number(m_user.userID); }
    QString serviceAccountUsername() const override { return m_user.username; }
    QString serviceAccountFullName() const override { return m_user.fullName; }
    QUrl serviceAccountAvatarURL() const override { return QUrl(m_user.avatarURL); }
    QUrl serviceAccountWebURL() const override { return QUrl(m_user.webURL); }
    QString serviceAccountEmail() const override { return m_user.email; }

private:
    GitLabAPIUser m_user;
};
