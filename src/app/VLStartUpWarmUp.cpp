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
    , m_fonts([this] { loadFonts(); })
{
}

VLStartUpWarmUp::~VLStartUpWarmUp()
{
    decideFontDatabaseFill(FontDatabaseFill::Declined);
    if (m_fonts.joinable())
        m_fonts.join();
    m_storeSchema.join();
    m_globalGitConfig.join();
}

void VLStartUpWarmUp::fillFontDatabase()
{
    decideFontDatabaseFill(FontDatabaseFill::Asked);
}

void VLStartUpWarmUp::waitForFontDatabase()
{
    {
        const std::lock_guard lock(m_fillMutex);
        if (m_fill != FontDatabaseFill::Asked)
            return;
    }
    if (m_fonts.joinable())
        m_fonts.join();
}

void VLStartUpWarmUp::loadFonts()
{
    FcInit();
    {
        std::unique_lock lock(m_fillMutex);
        m_fillDecided.wait(lock, [this] { return m_fill != FontDatabaseFill::Undecided; });
        if (m_fill == FontDatabaseFill::Declined)
            return;
    }
    // On the thread that loaded the configuration: a thread of its own, woken once the load was
    // done, started the filling up to 12 ms later on a busy machine, while the window waited.
    QFontDatabase::families();
    // The fonts that stand in for the application font's missing characters are worked out once
    // for every thread: the window's first text would otherwise ask fontconfig for them.
    QFontMetrics(QGuiApplication::font()).height();
}

void VLStartUpWarmUp::decideFontDatabaseFill(FontDatabaseFill fill)
{
    {
        const std::lock_guard lock(m_fillMutex);
        if (m_fill != FontDatabaseFill::Undecided)
            return;
        m_fill = fill;
    }
    m_fillDecided.notify_one();
}
