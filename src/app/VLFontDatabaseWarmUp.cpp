/*
 * Lists the font families on a thread joined at destruction.
 */
#include "VLFontDatabaseWarmUp.h"

#include <QFontDatabase>

VLFontDatabaseWarmUp::VLFontDatabaseWarmUp()
    : m_thread([] { QFontDatabase::families(); })
{
}

VLFontDatabaseWarmUp::~VLFontDatabaseWarmUp()
{
    m_thread.join();
}
