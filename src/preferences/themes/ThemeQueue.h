#pragma once

#include "Error.h"
#include "VLTheme.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

class OperationQueue;

// Every read, write, rename and removal of theme files, one at a time on one serial queue
// ("com.kadrano.Velto.ThemeQueue"), in the order asked. Completions run on the main queue; the
// changing calls post "themesDidChange" on the main queue after a success, once the completion
// has run. The waiting calls must not be made from the queue itself.
class ThemeQueue {
public:
    using ErrorHandler = std::function<void(const ErrorPtr& error)>;
    using ThemeHandler = std::function<void(const VLThemePtr& theme, const ErrorPtr& error)>;
    using ThemesHandler =
        std::function<void(const QList<VLThemePtr>& themes, const QList<QUrl>& invalidThemeURLs)>;

    static OperationQueue& queue();

    // Posts "themesDidChange" on the calling thread after a successful write.
    static bool writeThemeAndWait(const VLTheme& theme, const QUrl& fileURL, ErrorPtr* error);
    // Without replacesExistingFile an existing file fails the write and stays as it was.
    static void enqueueWriteThemeOperation(const VLTheme& theme, const QUrl& fileURL, ErrorHandler completion,
                                           bool replacesExistingFile = true);
    // Null when the file cannot be read or decoded; that is no failure.
    static VLThemePtr loadThemeAndWait(const QUrl& fileURL, ErrorPtr* error);
    static void enqueueLoadThemeOperation(const QUrl& fileURL, ThemeHandler completion);
    static void enqueueLoadThemesOperation(const QUrl& folderURL, ThemesHandler completion);
    // On success the very theme object takes the new name and file, the user default under the
    // key (when given) the new name, and then the completion runs with the theme.
    static void enqueueRenameThemeOperation(const QUrl& fileURL, const QString& newName,
                                            const QString& userDefaultsKey, ThemeHandler completion,
                                            const VLThemePtr& theme);
    static void enqueueRemoveThemesOperation(const QList<QUrl>& fileURLs, ErrorHandler completion);

    static void postThemesDidChange();
};
