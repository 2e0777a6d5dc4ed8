#include "VLServicesLabelViewHelper.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceAccountRefusals.h"

#include <QCoreApplication>
#include <QUrl>

QString VLServicesLabelViewHelper::displayNameForServiceType(VLServiceType type)
{
    // Names of products: never translated.
    switch (type) {
    case VLServiceType::GitHub:
        return QStringLiteral("GitHub");
    case VLServiceType::GitHubEnterprise:
        return QStringLiteral("GitHub Enterprise");
    case VLServiceType::Beanstalk:
        return QStringLiteral("Beanstalk");
    case VLServiceType::Bitbucket:
        return QStringLiteral("Bitbucket");
    case VLServiceType::Stash:
        return QStringLiteral("Bitbucket Server");
    case VLServiceType::GitLab:
        return QStringLiteral("GitLab");
    case VLServiceType::GitLabCEEE:
        return QStringLiteral("GitLab CE/EE");
    case VLServiceType::GitSwarm:
        return QStringLiteral("Perforce GitSwarm");
    case VLServiceType::Custom:
        return QStringLiteral("Custom Server");
    case VLServiceType::AzureDevOps:
        return QStringLiteral("Azure DevOps");
    case VLServiceType::AzureDevOpsServer:
        return QStringLiteral("Azure DevOps Server");
    case VLServiceType::None:
        break;
    }
    return {};
}

QString VLServicesLabelViewHelper::displayNameForService(const VLService& service)
{
    return displayNameForServiceType(service.type());
}

QString VLServicesLabelViewHelper::serverNameForService(const VLService& service)
{
    if (service.isPublicServiceType())
        return {};
    const QUrl url = service.apiURL();
    if (url.host().isEmpty())
        return {};
    // Two servers on one host differ by port: a port other than the scheme's own is named.
    const int port = url.port();
    const bool isSchemesPort = port == -1 || (port == 443 && url.scheme() == QLatin1String("https")) ||
                               (port == 80 && url.scheme() == QLatin1String("http"));
    if (isSchemesPort)
        return url.host();
    // The authority form keeps an IPv6 address apart from its port: "[::1]:3000".
    QUrl server;
    server.setHost(url.host());
    server.setPort(port);
    return server.authority();
}

QString VLServicesLabelViewHelper::fullDisplayNameForService(const VLService& service)
{
    const QString name = displayNameForService(service);
    const QString server = serverNameForService(service);
    if (name.isEmpty() || server.isEmpty())
        return name;
    return QStringLiteral("%1 (%2)").arg(name, server);
}

QString VLServicesLabelViewHelper::displayNameForServiceAccount(const VLServiceAccount& account)
{
    const QString username = account.username();
    if (account.isOrganizationAccountType() && account.parentGroup())
        return username.section(QLatin1Char('/'), -1);
    return username;
}

QString
VLServicesLabelViewHelper::displayNameForAuthenticationMethod(VLServiceAccountAuthenticationMethod method)
{
    const char* text = nullptr;
    switch (method) {
    case VLServiceAccountAuthenticationMethod::None:
        text = "None";
        break;
    case VLServiceAccountAuthenticationMethod::BasicAuth:
        text = "Basic Auth (Username and Password)";
        break;
    case VLServiceAccountAuthenticationMethod::PrivateToken:
        text = "Personal Access Token";
        break;
    case VLServiceAccountAuthenticationMethod::AccessToken:
        text = "OAuth Access Token";
        break;
    case VLServiceAccountAuthenticationMethod::SSHPassword:
        text = "Custom SSH Connection (Password)";
        break;
    case VLServiceAccountAuthenticationMethod::SSHPrivateKey:
        text = "Custom SSH Connection (Private Key)";
        break;
    case VLServiceAccountAuthenticationMethod::NTLM:
        break;
    }
    return text ? QCoreApplication::translate("VLServicesLabelViewHelper", text) : QString();
}

QString VLServicesLabelViewHelper::displayNameForCloneProtocol(VLServiceCloneProtocol protocol)
{
    switch (protocol) {
    case VLServiceCloneProtocol::HTTP:
        return QStringLiteral("HTTP");
    case VLServiceCloneProtocol::HTTPS:
        return QStringLiteral("HTTPS");
    case VLServiceCloneProtocol::SSH:
        return QStringLiteral("SSH");
    case VLServiceCloneProtocol::None:
        break;
    }
    return {};
}

QString VLServicesLabelViewHelper::authenticationErrorText(const VLServiceAccount& account)
{
    const QString text =
        QCoreApplication::translate("VLServicesLabelViewHelper", "An authentication error occurred.");
    // One line: a service's message may join its parts with line breaks.
    const QString said = VLServiceAccountRefusals::serviceMessage(account.objectID()).simplified();
    return said.isEmpty()
               ? text
               : text + QLatin1Char(' ') +
                     QCoreApplication::translate("VLServicesLabelViewHelper", "The service said: “%1”")
                         .arg(said);
}
