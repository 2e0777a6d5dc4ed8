/*
 * Gives a bench an empty store of its own: open() points the data folder, configuration and user
 * defaults at a temporary folder and then initializes Core Data there. The constructor taking
 * arguments also makes an offscreen application; the plain one makes none.
 */
#include "BenchStore.h"

#include "Error.h"
#include "KDCoreDataStore.h"
#include "UserDefaults.h"
#include "VLCoreDataInitializer.h"

#include <QApplication>
#include <cstdio>

BenchStore::BenchStore()
    : m_initializer(std::make_unique<VLCoreDataInitializer>())
{
}

namespace {

std::unique_ptr<QApplication> makeOffscreenApplication(int& argc, char** argv)
{
    // Line buffering lets each printed line out at once, even into a pipe.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    // Qt picks its platform while QApplication is constructed, so this has to come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return std::make_unique<QApplication>(argc, argv);
}

} // namespace

BenchStore::BenchStore(int& argc, char** argv)
    : m_application(makeOffscreenApplication(argc, argv))
    , m_initializer(std::make_unique<VLCoreDataInitializer>())
{
}

BenchStore::~BenchStore() = default;

bool BenchStore::open()
{
    // All the redirections come before initialize(), so that the store is not opened at the user's
    // own paths.
    KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(m_folder.path());
    qputenv("XDG_DATA_HOME", m_folder.path().toLocal8Bit());
    qputenv("XDG_CONFIG_HOME", m_folder.path().toLocal8Bit());
    UserDefaults::standardUserDefaults().resetStorage(m_folder.filePath(QStringLiteral("Velto.conf")));
    ErrorPtr error;
    if (m_initializer->initialize(&error))
        return true;
    std::fprintf(stderr, "store: %s\n", qPrintable(error ? error->debugDescription() : QString()));
    return false;
}
