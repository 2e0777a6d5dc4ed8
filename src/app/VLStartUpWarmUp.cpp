#include "VLStartUpWarmUp.h"

#include "StoreSchema.h"
#include "VLManagedObjectModel.h"
#include "ZODivConfig.h"

#include <QFontDatabase>

VLStartUpWarmUp::VLStartUpWarmUp()
    : m_globalGitConfig([] { ZODivConfig::globalConfig().allEffectiveConfigValues(nullptr); })
    , m_storeSchema([] { StoreSchema::of(VLManagedObjectModel::sharedModel()); })
{
}

VLStartUpWarmUp::~VLStartUpWarmUp()
{
    if (m_fontDatabase.joinable())
        m_fontDatabase.join();
    m_storeSchema.join();
    m_globalGitConfig.join();
}

void VLStartUpWarmUp::fillFontDatabase()
{
    if (!m_fontDatabase.joinable())
        m_fontDatabase = std::thread([] { QFontDatabase::families(); });
}
