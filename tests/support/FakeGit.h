#pragma once

#include <QByteArray>
#include <QString>

// Writes "<folder>/git": a script that prints the version line for --version and hands every other
// command to the real git; answers its path. Not executable unless asked.
QString writeFakeGit(const QString& folder, const QByteArray& versionLine, bool executable = true);
