/*
 * Keeps one factory per service type in a process-wide table and calls it to build a dialogue on
 * request.
 */
#include "VLServiceAccountDialogueRegistry.h"

#include "Assert.h"
#include "VLDialogueViewController.h"

VLServiceAccountDialogueRegistry& VLServiceAccountDialogueRegistry::sharedRegistry()
{
    static VLServiceAccountDialogueRegistry registry;
    return registry;
}

void VLServiceAccountDialogueRegistry::registerFactory(VLServiceType type, Factory factory)
{
    VL_ASSERT_MAIN_THREAD();
    // Registering a type again replaces its earlier factory. The key is the type cast to quint64,
    // which each lookup must repeat.
    m_factories.insert(quint64(type), std::move(factory));
}

void VLServiceAccountDialogueRegistry::unregisterFactory(VLServiceType type)
{
    VL_ASSERT_MAIN_THREAD();
    m_factories.remove(quint64(type));
}

std::optional<VLServiceAccountDialogueRegistry::Dialogue>
VLServiceAccountDialogueRegistry::makeDialogue(VLServiceType type,
                                               const std::shared_ptr<VLServiceAccount>& account) const
{
    VL_ASSERT_MAIN_THREAD();
    const auto found = m_factories.constFind(quint64(type));
    // An unknown type gives no value, which differs from a dialogue.
    if (found == m_factories.cend())
        return std::nullopt;
    return (*found)(account);
}
