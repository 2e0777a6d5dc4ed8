#include "VLStartUpWarmUp.h"

#include "ZODivConfig.h"

#include <QFontDatabase>

VLStartUpWarmUp::VLStartUpWarmUp()
    : m_globalGitConfig([] { ZODivConfig::globalConfig().allEffectiveConfigValues(nullptr); })
{
}

VLStartUpWarmUp::~VLStartUpWarmUp()
{
    if (m_fontDatabase.joinable())
        m_fontDatabase.join();
    m_globalGitConfig.join();
}

void VLStartUpWarmUp::fillFontDatabase()
{
    if (!m_fontDatabase.joinable())
        m_fontDatabase = std::thread([] { QFontDatabase::families(); });
}
