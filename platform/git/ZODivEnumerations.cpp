/*
 * Translates between git's textual type names and octal modes and the enumerations, with None for
 * input it does not know.
 */
#include "ZODivEnumerations.h"

#include <QString>

ZODivObjectType ZODivObjectTypeFromName(QStringView name)
{
    if (name == u"blob")
        return ZODivObjectType::Blob;
    if (name == u"tree")
        return ZODivObjectType::Tree;
    if (name == u"commit")
        return ZODivObjectType::Commit;
    if (name == u"tag")
        return ZODivObjectType::Tag;
    return ZODivObjectType::None;
}

// A switch and not a cast, because the values differ: "100755" gives ExecutableFile, whose own
// value is 0100775. Text that is not octal, or is empty, gives None.
ZODivFileMode ZODivFileModeFromGitMode(QStringView octalMode)
{
    bool isNumber = false;
    const unsigned mode = octalMode.toUInt(&isNumber, 8);
    if (!isNumber)
        return ZODivFileMode::None;
    switch (mode) {
    case 0040000:
        return ZODivFileMode::Directory;
    case 0100644:
    case 0100664: // written by very old gits, read as a regular file ever since
        return ZODivFileMode::RegularFile;
    case 0100755:
        return ZODivFileMode::ExecutableFile;
    case 0120000:
        return ZODivFileMode::SymbolicLink;
    case 0160000:
        return ZODivFileMode::Submodule;
    default:
        return ZODivFileMode::None;
    }
}

// Not an exact inverse of the parser: "100664" is read as RegularFile and comes back as "100644",
// and Directory and None give "100644" too.
QByteArray ZODivGitModeFromFileMode(ZODivFileMode mode)
{
    switch (mode) {
    case ZODivFileMode::ExecutableFile:
        return "100755";
    case ZODivFileMode::SymbolicLink:
        return "120000";
    case ZODivFileMode::Submodule:
        return "160000";
    default:
        return "100644";
    }
}
