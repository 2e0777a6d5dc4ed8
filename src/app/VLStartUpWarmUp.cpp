#include "VLStartUpWarmUp.h"

#include "ZODivConfig.h"

#include <QFontDatabase>

VLStartUpWarmUp::VLStartUpWarmUp()
    : m_fontDatabase([] { QFontDatabase::families(); })
    , m_globalGitConfig([] { ZODivConfig::globalConfig().allEffectiveConfigValues(nullptr); })
{
}

VLStartUpWarmUp::~VLStartUpWarmUp()
{
    m_fontDatabase.join();
    m_globalGitConfig.join();
}
