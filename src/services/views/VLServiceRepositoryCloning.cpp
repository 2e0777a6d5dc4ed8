/*
 * Keeps one cloning object for the process, null until set. Setting another destroys the previous
 * one, so pointers from sharedCloning() must not outlast that.
 */
#include "VLServiceRepositoryCloning.h"

namespace {

std::unique_ptr<VLServiceRepositoryCloning>& sharedInstance()
{
    static std::unique_ptr<VLServiceRepositoryCloning> cloning;
    return cloning;
}

} // namespace

VLServiceRepositoryCloning* VLServiceRepositoryCloning::sharedCloning()
{
    return sharedInstance().get();
}

void VLServiceRepositoryCloning::setSharedCloning(std::unique_ptr<VLServiceRepositoryCloning> cloning)
{
    sharedInstance() = std::move(cloning);
}
