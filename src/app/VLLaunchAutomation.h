#pragma once

#include <QPoint>
#include <QString>
#include <optional>

class VLCommandLine;

// The test switches of a launch: --screenshot… saves a picture of the main window, --perform sends
// a command to it and --select-file selects a file in its working copy, each once the window (and
// what the switch needs in it) is on screen; with --perform, the picture is of what the command
// opened. Main thread only.
class VLLaunchAutomation {
public:
    // Starts what the command line asks for; the application's start-up is done.
    static void start(const VLCommandLine& commandLine);

private:
    // With a context-menu position the menu opened there is in the picture, taken of the screen;
    // with a click position, whatever a click of the mouse there does or opens; a text is typed then
    // where the keyboard focus is.
    static void saveScreenshotWhenShown(const QString& path, int delay,
                                        std::optional<QPoint> contextMenuPosition,
                                        std::optional<QPoint> clickPosition, const QString& typedText);
    static void performCommandWhenShown(const QString& command);
    // Selects the file in the working copy's list once it shows rows.
    static void selectFileWhenShown(const QString& path);
};
