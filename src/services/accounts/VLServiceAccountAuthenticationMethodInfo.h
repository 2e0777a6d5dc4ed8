#pragma once

#include "VLServiceEnumerations.h"

#include <QString>

// One entry of an authentication-method pop-up: its title and the value it stands for (a
// VLServiceAccountAuthenticationMethod, or a controller's own numbering where it keeps one).
class VLServiceAccountAuthenticationMethodInfo {
public:
    VLServiceAccountAuthenticationMethodInfo(const QString& title, qint64 value);
    // The method's fixed title; the type takes no part.
    VLServiceAccountAuthenticationMethodInfo(VLServiceType serviceType,
                                             VLServiceAccountAuthenticationMethod method);

    // Shown as they stand, never translated.
    static QString titleForAuthenticationMethod(VLServiceAccountAuthenticationMethod method);

    const QString& title() const { return m_title; }
    qint64 value() const { return m_value; }
    bool operator==(const VLServiceAccountAuthenticationMethodInfo& other) const = default;

private:
    QString m_title;
    qint64 m_value = 0;
};
