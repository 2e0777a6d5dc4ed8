/*
 * Lets code that reads accounts read a Beanstalk user: the record is moved in at construction, and
 * its numeric ID becomes decimal text, since the interface identifies accounts by string.
 */
#pragma once

#include "BeanstalkAPIUser.h"
#include "VLServiceAccountAdapter.h"

// A fetched user of a Beanstalk account.
class VLBeanstalkAPIUserAdapter : public VLServiceAccountAdapter {
public:
    explicit VLBeanstalkAPIUserAdapter(BeanstalkAPIUser user)
        : m_user(std::move(user))
    {
    }

    QString serviceAccountID() const override { return QString::number(m_user.userID); }
    QString serviceAccountUsername() const override { return m_user.login; }
    QString serviceAccountFullName() const override { return m_user.name; }
    QString serviceAccountEmail() const override { return m_user.email; }

private:
    BeanstalkAPIUser m_user;
};
