#pragma once

#include <QByteArray>

// Moves files to the user's Trash by the bytes of their path, so that a name that is not UTF-8
// and a symbolic link (also one whose target is gone) go as they are: the link itself, never what
// it points to. A path on another file system than the home Trash goes the platform's way when it
// is a UTF-8 name and no link. Follows the freedesktop.org Trash layout ("files" and "info").
class FileTrash {
public:
    // False when nothing was moved. With `trashedPath`, where the file now lies in the Trash.
    static bool moveToTrash(const QByteArray& path, QByteArray* trashedPath = nullptr);
    // Takes the entry that moveToTrash made of `originalPath` out of the Trash once that path holds
    // the same file again (brought back from elsewhere), as putting it back would have: the entry
    // is a copy then. An entry emptied meanwhile, reused for another file or whose file differs
    // stays as it is. False when nothing was taken out.
    static bool removeCopyFromTrash(const QByteArray& trashedPath, const QByteArray& originalPath);
};
