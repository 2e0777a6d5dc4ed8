#include "VLOpenFileController.h"

#include "Assert.h"
#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLLog.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>

namespace {

void startProgram(const QString& program, const QStringList& arguments, const QString& workingDirectory = {})
{
    if (!QProcess::startDetached(program, arguments, workingDirectory))
        VLLog::write(VLLog::Category::Default, QStringLiteral("Could not start %1").arg(program));
}

QList<QUrl> localFileURLs(const QList<QUrl>& fileURLs)
{
    QList<QUrl> local;
    for (const QUrl& url : fileURLs) {
        if (url.isLocalFile())
            local.append(url);
    }
    return local;
}

QStringList localPaths(const QList<QUrl>& fileURLs)
{
    QStringList paths;
    for (const QUrl& url : fileURLs)
        paths.append(url.toLocalFile());
    return paths;
}

// A default application would run these.
bool isRunnable(const QUrl& fileURL)
{
    const QFileInfo info(fileURL.toLocalFile());
    return (info.isFile() && info.isExecutable()) || info.suffix() == QLatin1String("desktop");
}

void showInFileManager(const QStringList& paths)
{
    QStringList uris;
    for (const QString& path : paths)
        uris.append(QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded));
    QDBusMessage message = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("ShowItems"));
    message << uris << QString();
    auto* watcher = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(message),
                                                QCoreApplication::instance());
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher, [watcher, paths] {
        watcher->deleteLater();
        if (!watcher->isError())
            return;
        QSet<QString> folders;
        for (const QString& path : paths)
            folders.insert(QFileInfo(path).absolutePath());
        for (const QString& folder : folders)
            startProgram(QStringLiteral("xdg-open"), {folder});
    });
}

void startApplication(const QString& application, const QStringList& paths)
{
    if (!application.endsWith(QLatin1String(".desktop"))) {
        startProgram(application, paths);
        return;
    }
    const QString desktopFile =
        QDir::isAbsolutePath(application)
            ? application
            : QStandardPaths::locate(QStandardPaths::ApplicationsLocation, application);
    if (!desktopFile.isEmpty())
        startProgram(QStringLiteral("gio"), QStringList{QStringLiteral("launch"), desktopFile} + paths);
}

ErrorPtr startTerminal(const QString& workingDirectory)
{
    const QString terminal = UserDefaults::standardUserDefaults().stringForKey(
        QString::fromLatin1(VLUserDefaultsDefaultTerminalApplication));
    if (!terminal.isEmpty() && QProcess::startDetached(terminal, {}, workingDirectory))
        return nullptr;
    VLLog::write(VLLog::Category::Default, QStringLiteral("Could not start the terminal “%1”").arg(terminal));
    const auto text = [](const char* source) {
        return QCoreApplication::translate("VLOpenFileController", source);
    };
    const QString description = terminal.isEmpty()
                                    ? text("No Terminal Chosen")
                                    : text("Can't Open “%1”").arg(QFileInfo(terminal).fileName());
    const QString reason =
        terminal.isEmpty()
            ? text("Choose the terminal to open folders in at Preferences ▸ General.")
            : text("The terminal “%1” could not be started. Choose another one at Preferences ▸ General.")
                  .arg(terminal);
    return VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationGenericError,
                                         {{QString::fromLatin1(ErrorDescriptionKey), description},
                                          {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

ErrorPtr startPrograms(VLOpenFileController::Opening opening, const QList<QUrl>& fileURLs,
                       const QString& application)
{
    const QStringList paths = localPaths(fileURLs);
    switch (opening) {
    case VLOpenFileController::Opening::FileManager:
        showInFileManager(paths);
        break;
    case VLOpenFileController::Opening::Terminal: {
        const QFileInfo info(paths.first());
        return startTerminal(info.isDir() ? info.absoluteFilePath() : info.absolutePath());
    }
    case VLOpenFileController::Opening::Editor:
        for (const QString& path : paths) {
            if (!QFileInfo(path).isExecutable()) {
                startProgram(QStringLiteral("xdg-open"), {path});
                continue;
            }
            const QString editor =
                VLOpenFileController::defaultApplicationForMimeType(QStringLiteral("text/plain"));
            if (!editor.isEmpty())
                startApplication(editor, {path});
        }
        break;
    case VLOpenFileController::Opening::DefaultApplication:
        for (const QString& path : paths)
            startProgram(QStringLiteral("xdg-open"), {path});
        break;
    case VLOpenFileController::Opening::Application:
        startApplication(application, paths);
        break;
    }
    return nullptr;
}

} // namespace

VLOpenFileController& VLOpenFileController::sharedController()
{
    static VLOpenFileController controller;
    return controller;
}

void VLOpenFileController::setLauncher(Launcher launcher)
{
    VL_ASSERT_MAIN_THREAD();
    m_launcher = std::move(launcher);
}

ErrorPtr VLOpenFileController::launch(Opening opening, const QList<QUrl>& fileURLs,
                                      const QString& application) const
{
    if (fileURLs.isEmpty())
        return nullptr;
    if (!m_launcher)
        return startPrograms(opening, fileURLs, application);
    m_launcher(opening, fileURLs, application);
    return nullptr;
}

void VLOpenFileController::openFilesInFinder(const QList<QUrl>& fileURLs) const
{
    launch(Opening::FileManager, localFileURLs(fileURLs));
}

ErrorPtr VLOpenFileController::openFileInTerminal(const QUrl& fileURL) const
{
    if (!fileURL.isLocalFile() || !QFileInfo::exists(fileURL.toLocalFile()))
        return nullptr;
    return launch(Opening::Terminal, {fileURL});
}

void VLOpenFileController::openFileInEditor(const QUrl& fileURL) const
{
    VL_PARAMETER_ASSERT(fileURL.isLocalFile(), "fileURL");
    if (!fileURL.isLocalFile())
        return;
    QFile file(fileURL.toLocalFile());
    // A repository made without git's templates has no folder for its exclude file yet.
    if (!file.exists() && (!QDir().mkpath(QFileInfo(file).absolutePath()) ||
                           !file.open(QIODevice::WriteOnly | QIODevice::NewOnly)))
        return;
    file.close();
    launch(Opening::Editor, {fileURL});
}

void VLOpenFileController::openFilesInDefaultApplication(const QList<QUrl>& fileURLs) const
{
    QList<QUrl> plainFileURLs;
    for (const QUrl& fileURL : localFileURLs(fileURLs)) {
        if (isRunnable(fileURL))
            openFileInEditor(fileURL);
        else
            plainFileURLs.append(fileURL);
    }
    launch(Opening::DefaultApplication, plainFileURLs);
}

void VLOpenFileController::openFiles(const QList<QUrl>& fileURLs, const QString& application) const
{
    VL_PARAMETER_ASSERT(!application.isEmpty(), "application");
    if (!application.isEmpty())
        launch(Opening::Application, localFileURLs(fileURLs), application);
}

QString VLOpenFileController::defaultApplicationForMimeType(const QString& mimeType)
{
    QProcess process;
    process.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mimeType});
    if (!process.waitForFinished(5000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput()).trimmed();
}
