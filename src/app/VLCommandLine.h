#pragma once

#include <QList>
#include <QPoint>
#include <QString>
#include <memory>
#include <optional>

class VLLaunchArgument;

// Velto's command line: its options, its usage text and the items to open. Items are read from the
// bytes of argv, so that a name that is not UTF-8 text is refused rather than mangled into another.
class VLCommandLine {
public:
    VLCommandLine();
    ~VLCommandLine();
    VLCommandLine(const VLCommandLine&) = delete;
    VLCommandLine& operator=(const VLCommandLine&) = delete;

    // Whether argv asks for the usage text or the version: both are answered before the GUI
    // starts, so that they work without a display.
    static bool asksForHelpOrVersion(int argc, char** argv);

    // argv as the application object left it (without Qt's own options). False with errorText()
    // for an unknown option or a missing value.
    bool parse(int argc, char** argv);
    QString errorText() const;
    // The usage text or the version, when asked for.
    std::optional<QString> requestedInformation() const;
    bool isRestoreFromBackupsSet() const;
    std::optional<QString> screenshotPath() const;
    // Milliseconds between the window's first showing and the picture; 0 when not given.
    int screenshotDelay() const;
    // Where in the main window a context menu is opened before the picture; none when not given
    // or not two numbers.
    std::optional<QPoint> screenshotContextMenuPosition() const;
    // Where in the main window the mouse is pressed before the picture, the same way.
    std::optional<QPoint> screenshotClickPosition() const;
    // Text typed before the picture, after the click; empty when not given.
    QString screenshotTypedText() const;
    // A command name ("applyPatch:") to send through the main window's responder chain.
    std::optional<QString> performedCommand() const;
    // A file of the repository opened, to select in its working copy.
    std::optional<QString> selectedFilePath() const;
    QList<VLLaunchArgument> launchArguments(const QString& workingDirectory) const;

private:
    QString helpText() const;

    struct Private;
    std::unique_ptr<Private> d;
};
