/*
 * Runs git for-each-ref with a format that ends the fields in NUL, then walks the output once and
 * hands the records to a visitor. The number of formats doubles as the number of fields in a
 * record, so the two must agree. recordsFromOutput takes the same walk but copies the fields, so
 * its result outlives the output.
 */
#include "ZODivForEachRef.h"

#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivRepositoryCommand.h"

namespace ZODivForEachRef {

bool forEachRecord(const ZODivRepository& repository, const QStringList& fieldFormats, const QString& prefix,
                   const RecordVisitor& visit, ErrorPtr* error)
{
    const QString format =
        QStringLiteral("--format=") + fieldFormats.join(QStringLiteral("%00")) + QStringLiteral("%00");
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, {QStringLiteral("for-each-ref"), format, prefix},
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return false;
    // The views point into `output`, which lives until this function returns.
    forEachRecordInOutput(*output, fieldFormats.size(), visit);
    return true;
}

void forEachRecordInOutput(QByteArrayView output, qsizetype fieldCount, const RecordVisitor& visit)
{
    if (fieldCount <= 0)
        return;
    // Views into the output: a million refs make no copy of their text on the way to the caller.
    QList<QByteArrayView> fields(fieldCount);
    // With two fields, "a\0b\0\nc\0d\0\n" is visited as (a, b) and (c, d).
    qsizetype position = 0;
    while (true) {
        // Each record but the first begins with the newline that ended the one before.
        if (position < output.size() && output[position] == '\n')
            ++position;
        for (QByteArrayView& field : fields) {
            const qsizetype end = output.indexOf('\0', position);
            // The normal end: after the last record only its newline is left, so no NUL is found.
            // A record cut short ends here too, unvisited.
            if (end < 0)
                return;
            field = output.sliced(position, end - position);
            position = end + 1;
        }
        visit(fields);
    }
}

QList<QList<QByteArray>> recordsFromOutput(const QByteArray& output, qsizetype fieldCount)
{
    QList<QList<QByteArray>> records;
    forEachRecordInOutput(output, fieldCount, [&](const QList<QByteArrayView>& fields) {
        QList<QByteArray> record;
        record.reserve(fields.size());
        for (const QByteArrayView field : fields)
            record.append(field.toByteArray());
        records.append(record);
    });
    return records;
}

} // namespace ZODivForEachRef
