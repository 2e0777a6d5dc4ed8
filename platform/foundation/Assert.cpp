/*
 * Logs a failed assertion with its source position and, under VELTO_DEBUG, ends the process.
 */
#include "Assert.h"

#include <QtGlobal>

void vlAssertionFailed(const QString& text, const char* file, int line)
{
#ifdef VELTO_DEBUG
    qFatal("%s (%s:%d)", qPrintable(text), file, line);
#else
    qCritical("%s (%s:%d)", qPrintable(text), file, line);
#endif
}
