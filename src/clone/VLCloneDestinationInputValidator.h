#pragma once

#include "Error.h"

#include <QUrl>

// Refuses a clone destination before anything is created: no local path, a folder another clone is
// filling, anything but an empty folder or a free path, and a folder inside a repository. Reads
// the file system and the clone activities only (no git): main thread.
class VLCloneDestinationInputValidator {
public:
    QUrl destinationURL;

    // False with a validation error whose failure reason says why.
    bool validate(ErrorPtr* error) const;
    // The checks that read only the file system (a free path or an empty folder, outside any
    // repository), for a clone about to start after waiting in the queue: any thread.
    static bool validateDestinationPath(const QString& path, ErrorPtr* error);
    // The working tree (or Git directory) of the repository the path lies in; empty outside any.
    static QString enclosingRepositoryPath(const QString& path);
};
