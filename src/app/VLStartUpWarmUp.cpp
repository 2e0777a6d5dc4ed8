#include "VLStartUpWarmUp.h"

#include "StoreSchema.h"
#include "VLManagedObjectModel.h"
#include "ZODivConfig.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <fontconfig/fontconfig.h>

VLStartUpWarmUp::VLStartUpWarmUp()
    : m_globalGitConfig([] { ZODivConfig::globalConfig().allEffectiveConfigValues(nullptr); })
    , m_storeSchema([] { StoreSchema::of(VLManagedObjectModel::sharedModel()); })
    , m_fontConfiguration([] { FcInit(); })
{
}

VLStartUpWarmUp::~VLStartUpWarmUp()
{
    if (m_fontDatabase.joinable())
        m_fontDatabase.join();
    // The font database's thread joined it, if it ran.
    if (m_fontConfiguration.joinable())
        m_fontConfiguration.join();
    m_storeSchema.join();
    m_globalGitConfig.join();
}

void VLStartUpWarmUp::fillFontDatabase()
{
    if (!m_fontDatabase.joinable())
        m_fontDatabase = std::thread([this] {
            // Qt's filling would otherwise load a configuration of its own meanwhile.
            m_fontConfiguration.join();
            QFontDatabase::families();
            // The fonts that stand in for the application font's missing characters are worked out
            // once for every thread: the window's first text would otherwise ask fontconfig for them.
            QFontMetrics(QGuiApplication::font()).height();
        });
}

void VLStartUpWarmUp::waitForFontDatabase()
{
    if (m_fontDatabase.joinable())
        m_fontDatabase.join();
}
