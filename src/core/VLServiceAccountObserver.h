#pragma once

#include "KDObserver.h"
#include "ObjectID.h"

class VLServiceAccountObserving;

// Hands the notifications about one account (its repositories, public keys and activity progress)
// to its observer between startObserving and stopObserving; those of other accounts, and those
// about no account, are not its. The observer outlives it.
class VLServiceAccountObserver : public KDObserver {
public:
    VLServiceAccountObserver(ObjectID serviceAccountID, VLServiceAccountObserving* observer);
    ~VLServiceAccountObserver() override;

    const ObjectID& serviceAccountID() const { return m_serviceAccountID; }

protected:
    void registerObservers() override;

private:
    ObjectID m_serviceAccountID;
    VLServiceAccountObserving* m_observer;
};
