/*
 * Keeps one object for each gpgconf path and lets the default point at one of them.
 */
#include "VLGPGConfBinaryManager.h"

#include "Assert.h"

VLGPGConfBinaryManager& VLGPGConfBinaryManager::sharedManager()
{
    static VLGPGConfBinaryManager manager;
    return manager;
}

void VLGPGConfBinaryManager::setDefaultGPGConfBinary(const std::shared_ptr<VLGPGConfBinary>& binary)
{
    VL_ASSERT_MAIN_THREAD();
    if (!binary) {
        // Clearing the default leaves the registered list as it is.
        m_defaultBinary = nullptr;
        return;
    }
    // The object registered first for a path stays; a later one is dropped.
    for (const auto& registered : std::as_const(m_binaries)) {
        if (registered->path() == binary->path()) {
            m_defaultBinary = registered;
            return;
        }
    }
    m_binaries.append(binary);
    m_defaultBinary = binary;
}
