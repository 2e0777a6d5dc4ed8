#pragma once

#include <QDateTime>
#include <QString>

// One entry of a ref's reflog as git lists it.
struct ZODivRefLogEntry {
    // The commit the ref pointed at after the change.
    QString commitHash;
    // The command that moved the ref ("commit", "checkout", "reset"...), its first word only.
    QString commandName;
    // What the command wrote after it ("moving from main to topic"); the whole message when it
    // names no command.
    QString subject;
    QDateTime date;
};
