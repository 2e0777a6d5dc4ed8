#pragma once

#include "VLServiceEnumerations.h"

#include <QString>
#include <QUrl>

// A fetched user or organisation read as an account, whatever service it came from. Integer
// identifiers arrive as their decimal text.
class VLServiceAccountAdapter {
public:
    virtual ~VLServiceAccountAdapter() = default;
    virtual QString serviceAccountID() const = 0;
    virtual QString serviceAccountAccountName() const { return {}; }
    virtual QString serviceAccountUsername() const = 0;
    virtual QString serviceAccountSlug() const { return {}; }
    virtual QString serviceAccountFullName() const = 0;
    virtual QUrl serviceAccountAvatarURL() const { return {}; }
    virtual QUrl serviceAccountWebURL() const { return {}; }
    virtual QString serviceAccountEmail() const { return {}; }
    // An organisation also answers VLServiceOrganizationAdapter.
    virtual VLServiceAccountType serviceAccountType() const { return VLServiceAccountType::User; }
};
