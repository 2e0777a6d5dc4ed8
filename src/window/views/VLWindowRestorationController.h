#pragma once

#include <QString>
#include <QVariantMap>
#include <functional>

class QWidget;

// Brings windows back at launch from the window-state file: for each window that was open, its
// identifier, the view-reference URL it showed ("viewReferenceURL"), its frame when not maximised
// ("frame": x, y, width, height) and whether it was maximised ("maximized"). The file is outside input:
// anything unreadable restores nothing. Written whole or not at all. Main thread only.
class VLWindowRestorationController {
public:
    using CompletionHandler = std::function<void(QWidget* window)>;

    // In the application's data folder.
    static QString windowStateFilePath();
    // The open main windows, in the order they were made.
    static bool saveWindowState(const QString& filePath = windowStateFilePath());
    // The windows restored, shown.
    static int restoreWindows(const QString& filePath = windowStateFilePath());
    // A main window showing the state's URL, or none for another identifier or without a URL.
    static void restoreWindowWithIdentifier(const QString& identifier, const QVariantMap& state,
                                            const CompletionHandler& completionHandler);
};
