/*
 * Builds queue names and timing lines; 1.5 seconds, for example, gives "Time elapsed: 1.500000"
 * and a line feed.
 */
#include "VLHelpers.h"

#include "Assert.h"

QString VLHelpers::makeQueueNameWithName(const QString& name)
{
    VL_PARAMETER_ASSERT(!name.isEmpty(), "name");
    return QString::fromLatin1(VLQueueNamePrefix) + name;
}

QString VLHelpers::timeElapsedLine(const QElapsedTimer& timer)
{
    return QStringLiteral("Time elapsed: %1\n").arg(double(timer.nsecsElapsed()) / 1e9, 0, 'f', 6);
}
