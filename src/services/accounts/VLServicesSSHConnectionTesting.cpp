/*
 * Keeps the process's single SSH connection tester in a function-local static; readers get null
 * until one is set, and setting another destroys the previous tester.
 */
#include "VLServicesSSHConnectionTesting.h"

namespace {

std::unique_ptr<VLServicesSSHConnectionTesting>& shared()
{
    static std::unique_ptr<VLServicesSSHConnectionTesting> testing;
    return testing;
}

} // namespace

VLServicesSSHConnectionTesting* VLServicesSSHConnectionTesting::sharedTesting()
{
    return shared().get();
}

void VLServicesSSHConnectionTesting::setSharedTesting(std::unique_ptr<VLServicesSSHConnectionTesting> testing)
{
    shared() = std::move(testing);
}
