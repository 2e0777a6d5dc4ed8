#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Which applications open which files, from the XDG MIME database, the desktop entries
// (".desktop" files) of the applications folders and the "mimeapps.list" files. An application is
// named by the file URL of its desktop entry. Usable from any thread; every call reads the
// folders anew, so it belongs on a background queue.
class VLWorkspace {
public:
    // The default application shared by the files; paths without one are skipped, and there is
    // none as soon as two files disagree. Paths that do not exist have no application.
    static QUrl defaultApplicationForFilePaths(const QStringList& filePaths);
    // The applications that open every file that has any, in no particular order.
    static QList<QUrl> allValidApplicationsForFilePaths(const QStringList& filePaths);
    // The same questions for files known only by name (files of other revisions).
    static QUrl defaultApplicationForFileNames(const QStringList& fileNames);
    static QList<QUrl> allValidApplicationsForFileNames(const QStringList& fileNames);

    // The "Name" of the desktop entry, else its file name without extension.
    static QString applicationNameFromApplicationURL(const QUrl& applicationURL);
    // The icon-theme name ("Icon") of the desktop entry; empty when it has none.
    static QString applicationIconNameFromApplicationURL(const QUrl& applicationURL);
    // The MIME types of the URLs' name extensions, in order, joined without separator: files of
    // the same types share the identifier whatever their names.
    static QString identifierForFileTypesAtURLs(const QList<QUrl>& fileURLs);
};
