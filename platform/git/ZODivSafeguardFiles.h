#pragma once

#include "Error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

// The small files by which a command Velto may be killed in leaves word of itself in the Git
// directory, for the next start to put its work back.
class ZODivSafeguardFiles {
public:
    // The Git layer's error naming the file and what went wrong with it.
    static ErrorPtr fileError(const QString& path, const QString& reason);
    // The whole file or the one that was there: a kill midway leaves no half a record.
    static bool write(const QString& path, const QByteArray& contents, ErrorPtr* error);

    // A record's first lines, as many as it has up to `count`, and what follows them; none when the
    // file cannot be read.
    struct HeadedContents {
        QList<QByteArray> lines;
        QByteArray rest;
    };
    static std::optional<HeadedContents> readHeadedContents(const QString& path, int count);
};
