#pragma once

#include "ObjectID.h"

#include <QDateTime>
#include <QHash>
#include <mutex>

// When an account's profile or organisations were last fetched in this run. The throttle of
// unforced updates reads it beside the stored stamp, which changes only with the record, so that
// a fetch that found nothing new writes nothing and still counts as recent.
class VLServiceUpdateStamps {
public:
    enum class Kind { Account, Organizations };

    static VLServiceUpdateStamps& sharedStamps();

    // The later of the stored stamp and this run's last fetch.
    QDateTime lastUpdate(Kind kind, const ObjectID& accountID, const QDateTime& stored) const;
    void setLastUpdate(Kind kind, const ObjectID& accountID);

private:
    VLServiceUpdateStamps() = default;
    mutable std::mutex m_mutex;
    QHash<std::pair<int, ObjectID>, QDateTime> m_stamps;
};
