#pragma once

#include "VLAbstractViewStyles.h"

#include <QIcon>

// The images of the services window (VLViewStyles::styles<VLServicesViewStyles>()): the desktop
// theme's icons where it has them, else the shipped ones. Every service shows one repository
// image, as the newest systems do.
class VLServicesViewStyles : public VLAbstractViewStyles {
public:
    void loadViewStyles() override;

    // Drawn in the row's text colour (a template image).
    QIcon privateRepositoryImage;
    QIcon sshKeyImage;
    QIcon actionBarAddButtonImage;

    QIcon gitHubRepositoryImage;
    QIcon beanstalkRepositoryImage;
    QIcon bitbucketRepositoryImage;
    QIcon bitbucketServerRepositoryImage;
    QIcon gitLabRepositoryImage;
    QIcon perforceRepositoryImage;
    QIcon customRepositoryImage;
    QIcon azureDevOpsRepositoryImage;
    QIcon azureDevOpsServerRepositoryImage;
};
