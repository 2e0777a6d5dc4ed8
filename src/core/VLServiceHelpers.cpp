/*
 * Maps each authentication method to a fixed English literal through a single switch, so the text
 * does not change with the user's language.
 */
#include "VLServiceHelpers.h"

QString
VLServiceHelpers::stringRepresentationForAuthenticationMethod(VLServiceAccountAuthenticationMethod method)
{
    switch (method) {
    case VLServiceAccountAuthenticationMethod::None:
        return QStringLiteral("None");
    case VLServiceAccountAuthenticationMethod::BasicAuth:
        return QStringLiteral("Basic Auth");
    case VLServiceAccountAuthenticationMethod::PrivateToken:
        return QStringLiteral("Private Token");
    case VLServiceAccountAuthenticationMethod::AccessToken:
        return QStringLiteral("Access Token");
    case VLServiceAccountAuthenticationMethod::SSHPassword:
        return QStringLiteral("SSH Password");
    case VLServiceAccountAuthenticationMethod::SSHPrivateKey:
        return QStringLiteral("SSH Private Key");
    case VLServiceAccountAuthenticationMethod::NTLM:
        return QStringLiteral("NTLM");
    }
    // Without a default case, a compiler can warn when a new enumerator has no text; a value cast
    // from an unlisted integer ends here as a null string.
    return QString();
}
