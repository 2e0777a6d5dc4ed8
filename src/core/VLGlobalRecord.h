#pragma once

#include "Assert.h"
#include "Error.h"
#include "FetchRequest.h"
#include "ManagedObjectContext.h"
#include "StoreError.h"

#include <memory>

// The one record of an entity without a repository, which mirrors the user's global settings,
// and the main context's copy of it.
template <class Record> class VLGlobalRecord {
public:
    // The first record without a repository; none is an error (ObjectNotFound) with the given
    // description. On the context's queue.
    static std::shared_ptr<Record> fetch(ManagedObjectContext& context, const QString& missingDescription,
                                         ErrorPtr* error);
    // The main context's record, set at start-up; null before. Main thread only.
    static std::shared_ptr<Record> mainContextRecord();
    static void setMainContextRecord(std::shared_ptr<Record> record);

private:
    // Made at first use, so that at exit it goes before whatever was made earlier.
    static std::shared_ptr<Record>& mainContextRecordReference();
};

template <class Record>
std::shared_ptr<Record> VLGlobalRecord<Record>::fetch(ManagedObjectContext& context,
                                                      const QString& missingDescription, ErrorPtr* error)
{
    FetchRequest request(Record::entityName(), Predicate::isNull(QStringLiteral("repository")));
    request.fetchLimit = 1;
    const auto records = context.execute(request, error);
    if (!records)
        return nullptr;
    if (records->isEmpty()) {
        setError(error, storeError(StoreErrorCode::ObjectNotFound, missingDescription));
        return nullptr;
    }
    return std::static_pointer_cast<Record>(records->first());
}

template <class Record> std::shared_ptr<Record> VLGlobalRecord<Record>::mainContextRecord()
{
    VL_ASSERT_MAIN_THREAD();
    return mainContextRecordReference();
}

template <class Record> void VLGlobalRecord<Record>::setMainContextRecord(std::shared_ptr<Record> record)
{
    VL_ASSERT_MAIN_THREAD();
    mainContextRecordReference() = std::move(record);
}

template <class Record> std::shared_ptr<Record>& VLGlobalRecord<Record>::mainContextRecordReference()
{
    static std::shared_ptr<Record> record;
    return record;
}
