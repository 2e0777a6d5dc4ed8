#pragma once

#include "NotificationCenter.h"
#include "ObjectID.h"
#include "VLUpdateChangeset.h"

#include <QList>
#include <QString>
#include <optional>
#include <vector>

// Records the notifications of the names it is told, as they are posted on the main thread
// (a post from another thread fails the test), with the changeset and repository they carry.
class NotificationRecorder {
public:
    struct Posted {
        QString name;
        QVariantMap userInfo;
        std::optional<VLUpdateChangeset> changeset;
        std::optional<ObjectID> repositoryID;
    };

    void record(const char* name);
    void stop() { m_observers.clear(); }

    const QList<Posted>& all() const { return m_posted; }
    QList<Posted> named(const char* name) const;
    bool isEmpty() const { return m_posted.isEmpty(); }
    void clear() { m_posted.clear(); }

private:
    QList<Posted> m_posted;
    std::vector<ObserverToken> m_observers;
};
