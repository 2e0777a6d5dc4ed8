#pragma once

#include "Error.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

class ZODivRepository;

// `git for-each-ref` as a background read, read in the one way its output allows: it has no -z,
// so every field is ended by NUL and records follow each other with a newline between them.
namespace ZODivForEachRef {

// One record's fields, in the order of the formats; they view the output and last for the call only.
using RecordVisitor = std::function<void(const QList<QByteArrayView>& fields)>;

// Calls the visitor with the fields of each ref under the prefix (such as "refs/heads/"), in the
// order of `fieldFormats` ("%(refname)", ...), so that a caller keeps only what it makes of them.
// No field may expand to text holding a NUL.
bool forEachRecord(const ZODivRepository& repository, const QStringList& fieldFormats, const QString& prefix,
                   const RecordVisitor& visit, ErrorPtr* error);

// Calls the visitor with each record of output made with `fieldCount` NUL-ended fields each.
void forEachRecordInOutput(QByteArrayView output, qsizetype fieldCount, const RecordVisitor& visit);

// The records of such output, each field a copy.
QList<QList<QByteArray>> recordsFromOutput(const QByteArray& output, qsizetype fieldCount);

} // namespace ZODivForEachRef
