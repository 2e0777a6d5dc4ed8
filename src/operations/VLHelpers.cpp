#include "VLHelpers.h"

#include "Assert.h"

QString VLHelpers::makeQueueNameWithName(const QString& name)
{
    VL_PARAMETER_ASSERT(!name.isEmpty(), "name");
    return QString::fromLatin1(VLQueueNamePrefix) + name;
}
