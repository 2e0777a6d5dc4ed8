#pragma once

#include <QByteArray>
#include <QString>

// A run of lines one commit accounts for: where they stand in the blamed file (final) and in that
// commit's version of the file (original), both 1-based.
struct ZODivBlameGroup {
    QString commitHash;
    quint64 originalLineNumber = 0;
    quint64 finalLineNumber = 0;
    quint64 numberOfLines = 0;
    // The file's path in that commit, as git stores it (renames give another path).
    QByteArray filePath;

    quint64 endingLine() const { return finalLineNumber + numberOfLines; }
};
