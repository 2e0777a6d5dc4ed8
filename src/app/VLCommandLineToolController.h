#pragma once

#include "Error.h"

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

class OperationQueue;

// Installs the command-line tool `gitvelto`, shipped with the application (found by
// HelperProgramLocator), into the user's "~/.local/bin" (no administrator rights needed), checks
// whether the installed one is older, and removes it. Installing and updating replace the file in one step.
class VLCommandLineToolController {
public:
    static VLCommandLineToolController& sharedController();

    QUrl installationFileURL() const;
    QString shippedToolPath() const;
    bool isCommandLineToolInstalled() const;

    // Answers whether the installed tool is older than the shipped one: at once and on the calling
    // thread with false when none is installed, otherwise on the controller's own queue.
    void
    checkCommandLineToolVersionWithCompletionHandler(std::function<void(bool needsUpdate)> completionHandler);
    bool installCommandLineTool(ErrorPtr* error);
    bool updateCommandLineTool(ErrorPtr* error);
    bool uninstallCommandLineTool(ErrorPtr* error);

    // "<-v output>.<--build-number output>" of a tool; empty when it gives no valid answer.
    static QString versionStringOfToolAtPath(const QString& path);

private:
    VLCommandLineToolController();
    std::unique_ptr<OperationQueue> m_queue;
};
