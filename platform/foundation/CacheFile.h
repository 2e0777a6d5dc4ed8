#pragma once

#include <QByteArray>
#include <QString>

// A file of a cache: what is lost is made again by a later run, so it is written without the sync
// to disk that a saved document waits for (on the main thread each sync stalls the window). It is
// written into a temporary file renamed over the old one: the name never holds half a file.
class CacheFile {
public:
    // Makes the file's folder when missing; false when nothing was written.
    static bool write(const QString& path, const QByteArray& contents);
};
