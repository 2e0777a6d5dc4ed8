#pragma once

#include <QString>
#include <QUrl>

class ManagedObject;

// Hosting-service records keep URLs as absolute strings and stamp their dates the same way.
QUrl VLServiceRecordURLValue(const ManagedObject& record, const QString& key);
void VLServiceRecordSetURLValue(ManagedObject& record, const QString& key, const QUrl& url);
// A new UUID and creation date, and that date as the last update; no change is announced.
void VLServiceRecordStampInsert(ManagedObject& record);
void VLServiceRecordStampSave(ManagedObject& record);
// The same for records that keep a modification date: set again at every save but a deletion.
void VLServiceRecordStampModifiedInsert(ManagedObject& record);
void VLServiceRecordStampModifiedSave(ManagedObject& record);
