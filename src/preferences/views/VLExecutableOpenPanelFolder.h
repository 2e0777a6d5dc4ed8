#pragma once

#include <QString>
#include <QUrl>

// The folder a panel for choosing a program opens in: the folder of the current program (a name is
// looked up on PATH), else the system's programs folder, else the home folder — never the folder
// the application happened to be started from.
QUrl executableOpenPanelFolder(const QString& currentProgram);
