/*
 * Hands files to other programs: the file manager over D-Bus, the rest through detached processes.
 * The methods first reduce their URLs to local paths and do nothing when none remain.
 * openFileInEditor ends in one of the two general openers: openFiles with the text editor for an
 * executable file, openFilesInDefaultApplication for others. The dialogue variant of openFiles
 * only chooses a desktop entry and passes it to the other one.
 */
#include "VLOpenFileController.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "VLLog.h"
#include "VLUserDefaultsInitializer.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

namespace {

// Detached, so the program outlives this process. A failed start is only logged; callers aren't
// told.
void startProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory = {})
{
    if (!QProcess::startDetached(program, arguments, workingDirectory))
        VLLog::write(VLLog::Category::Default, QStringLiteral("Could not start %1").arg(program));
}

// URLs that aren't local files are dropped silently, so the result can be shorter than the input,
// or empty.
QStringList localPaths(const QList<QUrl>& fileURLs)
{
    QStringList paths;
    for (const QUrl& url : fileURLs) {
        if (url.isLocalFile())
            paths.append(url.toLocalFile());
    }
    return paths;
}

} // namespace

VLOpenFileController& VLOpenFileController::sharedController()
{
    static VLOpenFileController controller;
    return controller;
}

void VLOpenFileController::openFilesInFinder(const QList<QUrl>& fileURLs) const
{
    const QStringList paths = localPaths(fileURLs);
    if (paths.isEmpty())
        return;
    QStringList uris;
    for (const QString& path : paths)
        uris.append(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    // ShowItems takes the list of URIs and a startup id, which stays empty here.
    message << uris << QString();
    // The call doesn't block the main thread; the reply arrives after this method has returned,
    // which is why the lambda keeps its own copy of the paths.
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message), qApp);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, paths] {
        watcher->deleteLater();
        if (!watcher->isError())
            return;
        // A set, so that /a/x and /a/y open /a once.
        QSet<QString> folders;
        for (const QString& path : paths)
            folders.insert(QFileInfo(path).absolutePath());
        for (const QString& folder : folders)
            startProgram(QStringLiteral("xdg-open"), {folder});
    });
}

void VLOpenFileController::openFileInTerminal(const QUrl& fileURL) const
{
    if (!fileURL.isLocalFile())
        return;
    const QFileInfo info(fileURL.toLocalFile());
    if (!info.exists())
        return;
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    const QString terminal = UserDefaults::standardUserDefaults().stringForKey(
        QString::fromLatin1(VLUserDefaultsDefaultTerminalApplication));
    if (!terminal.isEmpty())
        startProgram(terminal, {}, folder);
}

void VLOpenFileController::openFileInEditor(const QUrl& fileURL) const
{
    VL_PARAMETER_ASSERT(fileURL.isLocalFile(), "fileURL");
    if (!fileURL.isLocalFile())
        return;
    QFile file(fileURL.toLocalFile());
    // NewOnly makes the creation fail if the file has appeared since the check, so existing
    // contents are never truncated. When it can't be created, for example in a missing folder,
    // nothing opens.
    if (!file.exists() && !file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return;
    file.close();
    // An executable goes to the editor by name because xdg-open leaves the choice of handler to
    // the desktop. Without a default text editor nothing opens, rather than falling through to
    // xdg-open.
    if (QFileInfo(file.fileName()).isExecutable()) {
        const QString editor = defaultApplicationForMimeType(QStringLiteral("text/plain"));
        if (!editor.isEmpty())
            openFiles({fileURL}, editor);
        return;
    }
    openFilesInDefaultApplication({fileURL});
}

void VLOpenFileController::openFilesInDefaultApplication(const QList<QUrl>& fileURLs) const
{
    for (const QString& path : localPaths(fileURLs))
        startProgram(QStringLiteral("xdg-open"), {path});
}

void VLOpenFileController::openFiles(const QList<QUrl>& fileURLs, const QString& application) const
{
    VL_PARAMETER_ASSERT(!application.isEmpty(), "application");
    const QStringList paths = localPaths(fileURLs);
    if (application.isEmpty() || paths.isEmpty())
        return;
    // Anything without the .desktop ending is run directly, with all the paths as the arguments of
    // one process.
    if (!application.endsWith(QLatin1String(".desktop"))) {
        startProgram(application, paths);
        return;
    }
    // A bare id such as editor.desktop is looked up in the applications folders; locate returns an
    // empty string when it isn't there, and then nothing is launched.
    const QString desktopFile =
        QDir::isAbsolutePath(application)
            ? application
            : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, application);
    if (!desktopFile.isEmpty())
        startProgram(QStringLiteral("gio"), QStringList{QStringLiteral("launch"), desktopFile} + paths);
}

void VLOpenFileController::openFiles(const QList<QUrl>& fileURLs) const
{
    // value(0) gives an empty string if the list is empty, where first() would be invalid.
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    const QString application = QFileDialog::getOpenFileName(
        nullptr, QApplication::translate("VLOpenFileController", "Choose Application"), folders.value(0),
        QApplication::translate("VLOpenFileController", "Applications (*.desktop)"));
    if (!application.isEmpty())
        openFiles(fileURLs, application);
}

// Blocks the caller for up to five seconds. A missing xdg-mime, a timeout and a non-zero exit code
// all give an empty string; trimmed() removes the newline that ends the output.
QString VLOpenFileController::defaultApplicationForMimeType(const QString& mimeType)
{
    QProcess process;
    process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
