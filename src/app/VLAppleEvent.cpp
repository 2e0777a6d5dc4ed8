/*
 * Keeps any action number unchecked and takes over the argument list.
 */
#include "VLAppleEvent.h"

VLAppleEvent::VLAppleEvent(qint64 action, QStringList arguments)
    : m_action(action)
    , m_arguments(std::move(arguments))
{
}
