#include "BenchWindowApplication.h"

#include "VLAreaInitializers.h"
#include "VLUserDefaultsInitializer.h"

BenchWindowApplication::BenchWindowApplication(int& argc, char** argv)
    : m_store(argc, argv)
{
}

bool BenchWindowApplication::open()
{
    if (!m_store.open())
        return false;
    VLAreaInitializers::install();
    VLUserDefaultsInitializer::registerDefaults();
    return true;
}

int BenchWindowApplication::rounds()
{
    const int asked = qEnvironmentVariableIntValue("VELTO_BENCH_ROUNDS");
    return asked > 0 ? asked : 5;
}
