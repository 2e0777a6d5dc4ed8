/*
 * Opens the store before setting the style, the areas and the defaults, so a failed open leaves
 * those three undone.
 */
#include "BenchWindowApplication.h"

#include "VLApplicationStyle.h"
#include "VLAreaInitializers.h"
#include "VLUserDefaultsInitializer.h"

#include <QApplication>
#include <QStyle>

BenchWindowApplication::BenchWindowApplication(int& argc, char** argv)
    : m_store(argc, argv)
{
}

bool BenchWindowApplication::open()
{
    if (!m_store.open())
        return false;
    QApplication::setStyle(new VLApplicationStyle(QApplication::style()->name()));
    VLAreaInitializers::install();
    VLUserDefaultsInitializer::registerDefaults();
    return true;
}

int BenchWindowApplication::rounds()
{
    const int asked = qEnvironmentVariableIntValue("VELTO_BENCH_ROUNDS");
    // An unset or non-numeric variable reads as 0 and so gives 5.
    return asked > 0 ? asked : 5;
}
