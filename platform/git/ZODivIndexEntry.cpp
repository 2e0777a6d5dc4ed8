/*
 * Writes the path's bytes unquoted, as the NUL ends the record.
 */
#include "ZODivIndexEntry.h"

QByteArray ZODivIndexEntry::indexInfoRecord() const
{
    return ZODivGitModeFromFileMode(fileMode) + ' ' + objectHash.toLatin1() + ' ' +
           QByteArray::number(stage) + '\t' + filePath + '\0';
}
