/*
 * Turns a service type into the icon for a given place in the interface. Most lookups build an
 * image name from a fixed prefix and a word for the type, while repository images come ready-made
 * from the shared view styles. The variants that take a service or an account only extract its
 * type and pass it on. An empty word means that there is no image, and each caller decides whether
 * that becomes a null icon or a default.
 */
#include "VLServicesImageViewHelpers.h"

#include "VLImages.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicesViewStyles.h"
#include "VLViewStyles.h"

namespace {

// The word each type's images are named with; GitSwarm's avatar is its maker's.
QString imageWordForServiceType(VLServiceType type)
{
    // The switch has no default label, so a compiler that warns about unhandled enumerators can
    // point out a type added later. None leaves the switch and yields the empty string.
    switch (type) {
    case VLServiceType::GitHub:
        return QStringLiteral("github");
    case VLServiceType::GitHubEnterprise:
        return QStringLiteral("github_enterprise");
    case VLServiceType::Beanstalk:
        return QStringLiteral("beanstalk");
    case VLServiceType::Bitbucket:
        return QStringLiteral("bitbucket");
    case VLServiceType::Stash:
        return QStringLiteral("stash");
    case VLServiceType::GitLab:
        return QStringLiteral("gitlab");
    case VLServiceType::GitLabCEEE:
        return QStringLiteral("gitlab_ceee");
    case VLServiceType::GitSwarm:
        return QStringLiteral("gitswarm");
    case VLServiceType::Custom:
        return QStringLiteral("custom");
    case VLServiceType::AzureDevOps:
        return QStringLiteral("azuredevops");
    case VLServiceType::AzureDevOpsServer:
        return QStringLiteral("azuredevops_server");
    case VLServiceType::None:
        break;
    }
    return {};
}

// Picks the word for an account's avatar, which is never empty. Three types borrow a word:
// GitLabCEEE gives "gitlab", so its avatar is services_icon_account_gitlab. The others use their
// own word, and None, which has none, becomes "default".
QString avatarWordForServiceType(VLServiceType type)
{
    switch (type) {
    case VLServiceType::GitHubEnterprise:
        return QStringLiteral("github");
    case VLServiceType::GitLabCEEE:
        return QStringLiteral("gitlab");
    case VLServiceType::GitSwarm:
        return QStringLiteral("perforce");
    default:
        break;
    }
    const QString word = imageWordForServiceType(type);
    return word.isEmpty() ? QStringLiteral("default") : word;
}

} // namespace

QIcon VLServicesImageViewHelpers::defaultAvatarImageForServiceAccount(const VLServiceAccount& serviceAccount)
{
    const auto service = serviceAccount.service();
    // An account without a service is treated as None and so gets the default avatar.
    const VLServiceType type = service ? service->type() : VLServiceType::None;
    return VLImages::imageNamed(QStringLiteral("services_icon_account_") + avatarWordForServiceType(type));
}

QIcon VLServicesImageViewHelpers::serviceLogoImageForService(const VLService& service)
{
    return serviceLogoImageForServiceType(service.type());
}

QIcon VLServicesImageViewHelpers::serviceLogoImageForServiceType(VLServiceType type)
{
    // A custom server is no brand: it has no logo.
    if (type == VLServiceType::Custom)
        return {};
    const QString word = imageWordForServiceType(type);
    // The word is tested before the name is built; otherwise None would ask for an image named by
    // the bare prefix.
    return word.isEmpty() ? QIcon() : VLImages::imageNamed(QStringLiteral("services_logo_") + word);
}

QIcon VLServicesImageViewHelpers::serviceRepositoryImageForService(const VLService& service)
{
    return serviceRepositoryImageForServiceType(service.type());
}

QIcon VLServicesImageViewHelpers::serviceRepositoryImageForServiceType(VLServiceType type)
{
    const auto& styles = VLViewStyles::styles<VLServicesViewStyles>();
    // The grouping differs from the word table: the Enterprise and CE/EE types share the image of
    // their hosted counterparts, but the two Azure DevOps types keep separate ones.
    switch (type) {
    case VLServiceType::GitHub:
    case VLServiceType::GitHubEnterprise:
        return styles.gitHubRepositoryImage;
    case VLServiceType::Beanstalk:
        return styles.beanstalkRepositoryImage;
    case VLServiceType::Bitbucket:
        return styles.bitbucketRepositoryImage;
    case VLServiceType::Stash:
        return styles.bitbucketServerRepositoryImage;
    case VLServiceType::GitLab:
    case VLServiceType::GitLabCEEE:
        return styles.gitLabRepositoryImage;
    case VLServiceType::GitSwarm:
        return styles.perforceRepositoryImage;
    case VLServiceType::Custom:
        return styles.customRepositoryImage;
    case VLServiceType::AzureDevOps:
        return styles.azureDevOpsRepositoryImage;
    case VLServiceType::AzureDevOpsServer:
        return styles.azureDevOpsServerRepositoryImage;
    case VLServiceType::None:
        break;
    }
    return {};
}

QIcon VLServicesImageViewHelpers::menuItemServiceIconForService(const VLService& service)
{
    return menuItemServiceIconForServiceType(service.type());
}

QIcon VLServicesImageViewHelpers::menuItemServiceIconForServiceType(VLServiceType type)
{
    // Custom is not excluded here as it is for the logos, so it asks for
    // services_menu_icon_custom.
    const QString word = imageWordForServiceType(type);
    return word.isEmpty() ? QIcon() : VLImages::imageNamed(QStringLiteral("services_menu_icon_") + word);
}

QIcon VLServicesImageViewHelpers::dashboardLogoImageForServiceType(VLServiceType type)
{
    // Custom has a word in the table, so it must be turned away before the lookup to get a null
    // icon.
    if (type == VLServiceType::Custom)
        return {};
    const QString word = imageWordForServiceType(type);
    return word.isEmpty() ? QIcon()
                          : VLImages::imageNamed(QStringLiteral("services_empty_view_logo_") + word);
}
