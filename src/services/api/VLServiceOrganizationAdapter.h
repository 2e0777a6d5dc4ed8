#pragma once

#include <QString>
#include <QUrl>

// A fetched organisation, team, group or project read as an organisation account. Only nested
// groups name a parent.
class VLServiceOrganizationAdapter {
public:
    virtual ~VLServiceOrganizationAdapter() = default;
    virtual QString serviceOrganizationID() const = 0;
    virtual QString serviceParentGroupID() const { return {}; }
    virtual QString serviceOrganizationAccountName() const { return {}; }
    virtual QString serviceOrganizationUsername() const = 0;
    virtual QString serviceOrganizationSlug() const { return {}; }
    virtual QString serviceOrganizationFullName() const = 0;
    virtual QUrl serviceOrganizationAvatarURL() const { return {}; }
    virtual QUrl serviceOrganizationWebURL() const { return {}; }
    virtual QString serviceOrganizationEmail() const { return {}; }
};
