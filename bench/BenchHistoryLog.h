#pragma once

#include "GitArguments.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The `git log` a history list runs, run alone for a bench to compare with, and the large
// repositories such benches read, made once by `git fast-import` and kept between runs.
class BenchHistoryLog {
public:
    // The list's own arguments: its format and options, the order it asks for, the revisions
    // (options such as "--branches" as they are) and the paths.
    static GitArguments listLogArguments(const QStringList& revisions, const QStringList& filePaths,
                                         bool isDateOrder, std::optional<int> limit = std::nullopt);
    // The wall time of one run, its output read and dropped; the number of its commits in `commits`.
    static double seconds(const QString& repositoryPath, const GitArguments& arguments, qint64* commits = nullptr);
    // The repository of that name under /tmp, made from the stream on first use; empty on failure.
    static QString cachedRepository(const QString& name, const std::function<QByteArray()>& stream);
};
