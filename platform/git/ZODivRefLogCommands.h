#pragma once

#include "ZODivRefLogEntry.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;
class ZODivRepository;

// Reading reflogs, as background reads. A ref is named in full ("HEAD", "refs/heads/main").
namespace ZODivRefLogCommands {

struct Query {
    unsigned limit = 0;  // 0: every entry
    unsigned offset = 0; // newest entries skipped
    // An extended regular expression the entry's message must match; none when empty.
    QString searchPattern;
};
// Newest first.
std::optional<QList<ZODivRefLogEntry>> entries(const ZODivRepository& repository, const QString& fullRefName,
                                               const Query& query, ErrorPtr* error);
std::optional<qint64> numberOfEntries(const ZODivRepository& repository, const QString& fullRefName,
                                      ErrorPtr* error);
// The `log -g -z --date=unix --format=%H%x00%gd%x00%gs` output; OutputParse when it is not of that shape.
std::optional<QList<ZODivRefLogEntry>> entriesFromOutput(const QByteArray& output, ErrorPtr* error);

} // namespace ZODivRefLogCommands
