/*
 * Creates named background tasks; the name may be empty but must not be a null string.
 */
#include "VLBackgroundTask.h"

#include "Assert.h"

VLBackgroundTask::VLBackgroundTask(const QString& name)
    : m_name(name)
{
    VL_PARAMETER_ASSERT(!name.isNull(), "name");
}

std::shared_ptr<VLBackgroundTask> VLBackgroundTask::taskWithName(const QString& name)
{
    return std::make_shared<VLBackgroundTask>(name);
}
