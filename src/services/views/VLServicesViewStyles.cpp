/*
 * Fills the icon members, which are null QIcons until loadViewStyles has run.
 */
#include "VLServicesViewStyles.h"

#include "VLImages.h"

void VLServicesViewStyles::loadViewStyles()
{
    privateRepositoryImage = VLImages::imageNamed(QStringLiteral("services_icon_private"));
    sshKeyImage =
        VLImages::themeIcon(QStringLiteral("dialog-password"), QStringLiteral("services_icon_public_key"));
    actionBarAddButtonImage =
        VLImages::themeIcon(QStringLiteral("list-add"), QStringLiteral("action_bar_add"));
    const QIcon repositoryImage = VLImages::imageNamed(QStringLiteral("symbol_remote"));
    // QIcon is implicitly shared, so these copies hold one set of image data. A repository member
    // missing from this list would stay a null icon.
    for (QIcon* image :
         {&gitHubRepositoryImage, &beanstalkRepositoryImage, &bitbucketRepositoryImage,
          &bitbucketServerRepositoryImage, &gitLabRepositoryImage, &perforceRepositoryImage,
          &customRepositoryImage, &azureDevOpsRepositoryImage, &azureDevOpsServerRepositoryImage})
        *image = repositoryImage;
}
