#pragma once

#include <QString>
#include <QStringList>

// The runs that write the working tree and index in one go (a checkout, a merge) and that GitRunner's
// warden ended unfinished, their time to finish alone up after Velto had gone: a file of the working
// tree's Git directory, one line ("git checkout") for each, that the warden appends to.
class ZODivEndedAloneRecord {
public:
    static QString pathIn(const QString& gitDirectoryPath);
    // The runs' lines, oldest first, and the record gone; nothing where there is none. Files only:
    // no git runs.
    static QStringList take(const QString& gitDirectoryPath);
};
