/*
 * Keeps the one owned remotes object that the static getter and setter share.
 */
#include "VLServicesPublishingRemotes.h"

namespace {

std::unique_ptr<VLServicesPublishingRemotes>& shared()
{
    static std::unique_ptr<VLServicesPublishingRemotes> remotes;
    return remotes;
}

} // namespace

VLServicesPublishingRemotes* VLServicesPublishingRemotes::sharedRemotes()
{
    return shared().get();
}

void VLServicesPublishingRemotes::setSharedRemotes(std::unique_ptr<VLServicesPublishingRemotes> remotes)
{
    // Destroys the object held before, so earlier pointers to it dangle.
    shared() = std::move(remotes);
}
