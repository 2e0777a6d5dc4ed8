#pragma once

#include "VLServiceEnumerations.h"

#include <QString>

class VLService;
class VLServiceAccount;

// The one vocabulary of the services' texts: names of service types and services, accounts,
// authentication methods and clone protocols. Types and methods outside the tables have none.
class VLServicesLabelViewHelper {
public:
    static QString displayNameForServiceType(VLServiceType type);
    static QString displayNameForService(const VLService& service);
    // The API host of a self-hosted service, and its port when not the scheme's own; empty for a
    // public one.
    static QString serverNameForService(const VLService& service);
    // With the server's name in parentheses for a self-hosted type.
    static QString fullDisplayNameForService(const VLService& service);
    // A nested group shows the last part of its path.
    static QString displayNameForServiceAccount(const VLServiceAccount& account);
    static QString displayNameForAuthenticationMethod(VLServiceAccountAuthenticationMethod method);
    static QString displayNameForCloneProtocol(VLServiceCloneProtocol protocol);
    // The warning of an account whose credentials the service refused, in the service's own words
    // too when it gave some (a revoked token, an expired one).
    static QString authenticationErrorText(const VLServiceAccount& account);
};
