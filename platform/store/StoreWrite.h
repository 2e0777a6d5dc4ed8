#pragma once

#include <QHash>
#include <QString>

// Which write of the store one save was, by the connection's count of saves, and for each table it
// wrote, the save that wrote that table before it: a context that took every save of a table knows
// that the rows it kept from them are the stored ones. A sequence of 0 names no save.
struct StoreWrite {
    quint64 sequence = 0;
    QHash<QString, quint64> previousByTable;
};
