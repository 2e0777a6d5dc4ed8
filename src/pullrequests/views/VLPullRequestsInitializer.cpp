#include "VLPullRequestsInitializer.h"

#include "VLContentViewControllerFactory.h"
#include "VLPullRequestsViewController.h"

void VLPullRequestsInitializer::install()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLPullRequestsNavigationIdentifier),
        [] { return std::make_unique<VLPullRequestsViewController>(); });
}
