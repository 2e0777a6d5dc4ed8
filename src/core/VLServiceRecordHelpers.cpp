/*
 * Converts URLs to and from the text that records store, and stamps UUIDs and dates on insert and
 * save. There are two stamping pairs, which differ in the key of the changing date:
 * lastUpdatedDate or lastModifiedDate. A record type should use both functions of the same pair.
 */
#include "VLServiceRecordHelpers.h"

#include "KDStringAdditions.h"
#include "ManagedObject.h"

#include <QDateTime>

QUrl VLServiceRecordURLValue(const ManagedObject& record, const QString& key)
{
    const QString string = record.stringValue(key);
    return string.isNull() ? QUrl() : QUrl(string);
}

void VLServiceRecordSetURLValue(ManagedObject& record, const QString& key, const QUrl& url)
{
    // The fully encoded form is what clone URL lookups compare as text, so a change here would
    // stop them matching stored records.
    record.setValue(key, url.isEmpty() ? QVariant() : QVariant(url.toString(QUrl::FullyEncoded)));
}

void VLServiceRecordStampInsert(ManagedObject& record)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    record.setPrimitiveValue(QStringLiteral("uuid"), KDUUIDString());
    record.setPrimitiveValue(QStringLiteral("creationDate"), now);
    record.setPrimitiveValue(QStringLiteral("lastUpdatedDate"), now);
}

void VLServiceRecordStampSave(ManagedObject& record)
{
    record.setPrimitiveValue(QStringLiteral("lastUpdatedDate"), record.saveDate());
}

void VLServiceRecordStampModifiedInsert(ManagedObject& record)
{
    // The clock is read once so that both dates of a new record are equal.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    record.setPrimitiveValue(QStringLiteral("uuid"), KDUUIDString());
    record.setPrimitiveValue(QStringLiteral("creationDate"), now);
    record.setPrimitiveValue(QStringLiteral("lastModifiedDate"), now);
}

void VLServiceRecordStampModifiedSave(ManagedObject& record)
{
    // A record being deleted keeps its last date.
    if (!record.isDeleted())
        record.setPrimitiveValue(QStringLiteral("lastModifiedDate"), record.saveDate());
}
