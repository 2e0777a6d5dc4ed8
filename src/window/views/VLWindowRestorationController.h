#pragma once

#include <QString>
#include <QUrl>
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
    // A window of another area, saved while it is open: its window (none while it was never made),
    // the view reference it shows, and how it comes back showing one (none when it cannot).
    struct RestorableWindow {
        std::function<QWidget*()> window;
        std::function<QUrl()> viewReferenceURL;
        std::function<QWidget*(const QUrl& URL)> restore;
    };
    static void registerRestorableWindow(const QString& identifier, RestorableWindow restorableWindow);

    // In the application's data folder.
    static QString windowStateFilePath();
    // The open main windows, in the order they were made, then the other areas' open windows.
    static bool saveWindowState(const QString& filePath = windowStateFilePath());
    // The windows restored, shown.
    static int restoreWindows(const QString& filePath = windowStateFilePath());
    // A main or registered window showing the state's URL, or none for another identifier or
    // without a URL.
    static void restoreWindowWithIdentifier(const QString& identifier, const QVariantMap& state,
                                            const CompletionHandler& completionHandler);
};
