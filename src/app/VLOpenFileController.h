#pragma once

#include <QList>
#include <QString>
#include <QUrl>

// Opens files in the file manager, the user's terminal, editor and other applications. Programs
// are started with an argument list, never through a shell.
class VLOpenFileController {
public:
    static VLOpenFileController& sharedController();

    // Shows the files selected in the file manager, or opens their folders when it cannot select.
    void openFilesInFinder(const QList<QUrl>& fileURLs) const;
    // Opens the folder (or a file's folder) in the terminal of VLUserDefaultsDefaultTerminalApplication;
    // an empty URL or a missing path does nothing.
    void openFileInTerminal(const QUrl& fileURL) const;
    // Creates the file when missing. An executable file opens in the text editor, never runs.
    void openFileInEditor(const QUrl& fileURL) const;
    void openFilesInDefaultApplication(const QList<QUrl>& fileURLs) const;
    // The application is a desktop entry (its id or file) or an executable.
    void openFiles(const QList<QUrl>& fileURLs, const QString& application) const;
    // Lets the user choose the application first.
    void openFiles(const QList<QUrl>& fileURLs) const;

    // The desktop entry id of the default application of a MIME type; empty when there is none.
    static QString defaultApplicationForMimeType(const QString& mimeType);

private:
    VLOpenFileController() = default;
};
