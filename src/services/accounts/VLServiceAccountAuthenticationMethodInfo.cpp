/*
 * Pairs a display title with a number, either both given by the caller or both derived from an
 * authentication method.
 */
#include "VLServiceAccountAuthenticationMethodInfo.h"

#include "Assert.h"

VLServiceAccountAuthenticationMethodInfo::VLServiceAccountAuthenticationMethodInfo(const QString& title,
                                                                                   qint64 value)
    : m_title(title)
    , m_value(value)
{
}

// The method is kept as its plain number, so a reader of value() has to cast it back to the
// enumeration.
VLServiceAccountAuthenticationMethodInfo::VLServiceAccountAuthenticationMethodInfo(
    VLServiceType, VLServiceAccountAuthenticationMethod method)
    : m_title(titleForAuthenticationMethod(method))
    , m_value(qint64(method))
{
}

QString VLServiceAccountAuthenticationMethodInfo::titleForAuthenticationMethod(
    VLServiceAccountAuthenticationMethod method)
{
    using Method = VLServiceAccountAuthenticationMethod;
    // The switch has no default, so a compiler can warn when a new enumerator lacks a title. A
    // number cast to no listed enumerator falls through to the assertion and an empty title.
    switch (method) {
    case Method::None:
        return QStringLiteral("None");
    case Method::BasicAuth:
        return QStringLiteral("Basic Auth");
    case Method::PrivateToken:
        return QStringLiteral("Personal Access Token");
    case Method::AccessToken:
        return QStringLiteral("OAuth Access Token");
    case Method::SSHPassword:
        return QStringLiteral("SSH Password");
    case Method::SSHPrivateKey:
        return QStringLiteral("SSH Private Key");
    case Method::NTLM:
        return QStringLiteral("NTLM");
    }
    VL_ASSERT(false, "Unknown authentication method");
    return QString();
}
