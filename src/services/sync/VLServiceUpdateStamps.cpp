/*
 * Keeps, in memory and under one lock, the UTC time of the last fetch for each pair of kind and
 * account.
 */
#include "VLServiceUpdateStamps.h"

VLServiceUpdateStamps& VLServiceUpdateStamps::sharedStamps()
{
    static VLServiceUpdateStamps stamps;
    return stamps;
}

QDateTime VLServiceUpdateStamps::lastUpdate(Kind kind, const ObjectID& accountID,
                                            const QDateTime& stored) const
{
    std::lock_guard lock(m_mutex);
    const QDateTime fetched = m_stamps.value({int(kind), accountID});
    if (!fetched.isValid())
        return stored;
    // Stored 10:00 and fetched 10:05 give 10:05; an invalid stored stamp gives way to the fetched
    // one.
    return stored.isValid() && stored > fetched ? stored : fetched;
}

void VLServiceUpdateStamps::setLastUpdate(Kind kind, const ObjectID& accountID)
{
    std::lock_guard lock(m_mutex);
    m_stamps.insert({int(kind), accountID}, QDateTime::currentDateTimeUtc());
}
