#include "ZODivForEachRef.h"

#include "GitArguments.h"
#include "GitRunner.h"
#include "ZODivRepositoryCommand.h"

namespace ZODivForEachRef {

std::optional<QList<QList<QByteArray>>> records(const ZODivRepository& repository,
                                                const QStringList& fieldFormats, const QString& prefix,
                                                ErrorPtr* error)
{
    const QString format =
        QStringLiteral("--format=") + fieldFormats.join(QStringLiteral("%00")) + QStringLiteral("%00");
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfBackgroundRead(
        repository, {QStringLiteral("for-each-ref"), format, prefix},
        ZODivRepositoryCommand::Scope::GitDirectory, error);
    if (!output)
        return std::nullopt;
    return recordsFromOutput(*output, fieldFormats.size());
}

QList<QList<QByteArray>> recordsFromOutput(const QByteArray& output, qsizetype fieldCount)
{
    const QList<QByteArray> fields = output.split('\0');
    QList<QList<QByteArray>> records;
    if (fieldCount <= 0)
        return records;
    records.reserve(fields.size() / fieldCount);
    // The last piece is the newline after the last record.
    for (qsizetype first = 0; first + fieldCount < fields.size(); first += fieldCount) {
        QList<QByteArray> record = fields.mid(first, fieldCount);
        // Each record but the first begins with the newline that ended the one before.
        if (record.first().startsWith('\n'))
            record.first().remove(0, 1);
        records.append(record);
    }
    return records;
}

} // namespace ZODivForEachRef
