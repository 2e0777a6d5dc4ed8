#pragma once

#include <QByteArray>

// Moves files to the user's Trash by the bytes of their path, so that a name that is not UTF-8
// and a symbolic link (also one whose target is gone) go as they are: the link itself, never what
// it points to. A path on another file system than the home Trash goes the platform's way when it
// is a UTF-8 name and no link. Follows the freedesktop.org Trash layout ("files" and "info").
class FileTrash {
public:
    // False when nothing was moved.
    static bool moveToTrash(const QByteArray& path);
};
