#pragma once

#include "ObjectID.h"
#include "VLServiceOperation.h"
#include "VLUpdateChangeset.h"

#include <QList>

// Deletes accounts or repositories from the local store only (the services and the keychain are
// not touched), in one save; a record that is already gone is skipped.
class VLServiceDeleteRecordsOperation : public VLServiceOperation {
public:
    VLServiceDeleteRecordsOperation(std::shared_ptr<ManagedObjectContext> context, QList<ObjectID> objectIDs,
                                    QString title);

    QString title() const override { return m_title; }
    VLUpdateChangeset changeset() const;

protected:
    void execute() override;

private:
    QList<ObjectID> m_objectIDs;
    QString m_title;
    mutable std::mutex m_mutex;
    VLUpdateChangeset m_changeset;
};
