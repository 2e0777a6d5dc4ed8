#pragma once

#include "KDViewController.h"

#include <QStringList>
#include <QWidget>

// Answers the window's file commands around a view, as the repository window does, and records
// each one performed.
class FileCommandsResponder : public KDViewController {
public:
    FileCommandsResponder()
    {
        for (const char* action :
             {"rawFileAtRevision:", "blameAtRevision:", "showFileHistory:", "resetFilesToRevision:",
              "exportFilesAtRevision:", "archiveFilesAtRevision:", "copyFilePathToClipboard:",
              "showRevisionInHistory:"})
            registerAction(QString::fromLatin1(action),
                           [this, action](QObject*) { performed.append(action); });
    }
    QStringList performed;

protected:
    QWidget* loadView() override { return new QWidget; }
};
