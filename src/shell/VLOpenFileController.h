#pragma once

#include "Error.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <functional>

inline constexpr char VLUserDefaultsDefaultTerminalApplication[] = "VLUserDefaultsDefaultTerminalApplication";

// Opens files in the file manager, the user's terminal, editor and other applications, for every
// area. Programs are started with an argument list, never through a shell. Main thread only.
class VLOpenFileController {
public:
    // What one launch does with its files.
    enum class Opening { DefaultApplication, Application, FileManager, Terminal, Editor };
    // Starts the program of one launch; the application is set for Opening::Application.
    using Launcher =
        std::function<void(Opening opening, const QList<QUrl>& fileURLs, const QString& application)>;

    static VLOpenFileController& sharedController();

    // Shows the files selected in the file manager, or opens their folders when it cannot select.
    void openFilesInFinder(const QList<QUrl>& fileURLs) const;
    // Opens the folder (or a file's folder) in the terminal of VLUserDefaultsDefaultTerminalApplication;
    // an empty URL or a missing path does nothing. The error names the terminal that could not start,
    // or says that none is chosen, and where to choose one.
    [[nodiscard]] ErrorPtr openFileInTerminal(const QUrl& fileURL) const;
    // Creates the file when missing. An executable file opens in the text editor, never runs.
    void openFileInEditor(const QUrl& fileURL) const;
    // Executables and desktop entries open in the editor instead: a default application would run them.
    void openFilesInDefaultApplication(const QList<QUrl>& fileURLs) const;
    // The application is a desktop entry (its id or file) or an executable.
    void openFiles(const QList<QUrl>& fileURLs, const QString& application) const;

    // The desktop entry id of the default application of a MIME type; empty when there is none.
    static QString defaultApplicationForMimeType(const QString& mimeType);

    // Every launch ends here; tests put one that records what would have opened. An empty one
    // starts the programs again.
    void setLauncher(Launcher launcher);

private:
    VLOpenFileController() = default;
    // The error of a terminal that did not start; other launches report nothing.
    ErrorPtr launch(Opening opening, const QList<QUrl>& fileURLs, const QString& application = {}) const;

    Launcher m_launcher;
};
