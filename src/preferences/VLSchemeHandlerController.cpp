/*
 * Finds the installed applications that handle a URL scheme by reading their desktop entries, and
 * asks or tells xdg-mime which one is the default. Reading files and running the tool happen on a
 * serial queue; the results are stored and reported on the main queue. Setting a default ends with
 * a reload, so the stored state is what the system reports and not what was asked for.
 */
#include "VLSchemeHandlerController.h"

#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLAppErrors.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QStandardPaths>
#include <algorithm>

namespace {

// Schemes are registered as MIME types: "https" becomes "x-scheme-handler/https".
QString mimeTypeForScheme(const QString& scheme)
{
    return QStringLiteral("x-scheme-handler/") + scheme;
}

// The order matters: the user's own folder comes first, and the search keeps the first entry it
// finds under a name.
QStringList dataFolders()
{
    QStringList folders{QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)};
    const QString dirs = qEnvironmentVariable("XDG_DATA_DIRS", QStringLiteral("/usr/local/share:/usr/share"));
    for (const QString& folder : dirs.split(QLatin1Char(':'), Qt::SkipEmptyParts))
        folders.append(folder);
    return folders;
}

// The desktop entry's name and whether it handles the MIME type, from its [Desktop Entry] group.
std::optional<QString> nameIfHandling(const QString& path, const QString& mimeType)
{
    // An entry that cannot be opened counts as one that does not handle the type.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    bool inEntry = false, handles = false, hidden = false;
    QString name;
    for (const QByteArray& raw : file.readAll().split('\n')) {
        const QString line = QString::fromUtf8(raw).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // True just for the main group. Other groups, such as those for actions, can have Name
            // lines of their own, which must not replace the application's name.
            inEntry = line == QLatin1String("[Desktop Entry]");
            continue;
        }
        if (!inEntry)
            continue;
        // A translated name such as "Name[de]=" does not match this prefix, so the untranslated
        // name is taken. The numbers 5 and 9 are the lengths of "Name=" and "MimeType=".
        if (line.startsWith(QLatin1String("Name=")))
            name = line.mid(5);
        else if (line.startsWith(QLatin1String("MimeType=")))
            handles = line.mid(9).split(QLatin1Char(';'), Qt::SkipEmptyParts).contains(mimeType);
        else if (line == QLatin1String("Hidden=true"))
            hidden = true;
    }
    if (!handles || hidden)
        return std::nullopt;
    // Without a name the file's own is used, less its last suffix: "org.example.app.desktop" gives
    // "org.example.app".
    return name.isEmpty() ? QFileInfo(path).completeBaseName() : name;
}

// Puts the tool's own explanation under a fixed, translated description.
ErrorPtr xdgMimeError(const QString& reason)
{
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorDescriptionKey),
          QCoreApplication::translate("VLSchemeHandlerController", "Could not set the default application")},
         {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

// xdg-mime with the arguments; the standard output, or none with the reason.
std::optional<QByteArray> runXdgMime(const QStringList& arguments, QString* reason)
{
    // Blocks the calling thread until the tool ends or a time limit passes, which is why both
    // callers run it on the serial queue.
    QProcess process;
    process.start(QStringLiteral("xdg-mime"), arguments);
    if (!process.waitForStarted(5000)) {
        *reason = QCoreApplication::translate("VLSchemeHandlerController", "xdg-mime cannot be run: %1")
                      .arg(process.errorString());
        return std::nullopt;
    }
    process.waitForFinished(30000);
    // A crash counts as failure as well as a non-zero exit code; the reason is then what the tool
    // wrote to its error output.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *reason = QString::fromUtf8(process.readAllStandardError()).trimmed();
        return std::nullopt;
    }
    return process.readAllStandardOutput();
}

} // namespace

// The serial queue runs one block at a time, so a reload requested after a change does not query
// the tool while the change is being made.
VLSchemeHandlerController::VLSchemeHandlerController(QString scheme)
    : m_scheme(std::move(scheme))
    , m_queue(OperationQueue::serialQueue(QStringLiteral("VLSchemeHandlerControllerQueue")))
{
}

VLSchemeHandlerController::~VLSchemeHandlerController() = default;

// Uses no members, so the background block can call it without touching the controller's state.
QList<VLSchemeHandlerController::Handler> VLSchemeHandlerController::handlersForScheme(const QString& scheme)
{
    const QString mimeType = mimeTypeForScheme(scheme);
    QList<Handler> handlers;
    QSet<QString> seen;
    for (const QString& folder : dataFolders()) {
        const QString applications = QDir(folder).filePath(QStringLiteral("applications"));
        QDirIterator entries(applications, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
        while (entries.hasNext()) {
            const QString path = entries.next();
            if (!path.endsWith(QLatin1String(".desktop")))
                continue;
            // A desktop entry in a subfolder is named with its folders joined by "-".
            const QString entry =
                QDir(applications).relativeFilePath(path).replace(QLatin1Char('/'), QLatin1Char('-'));
            // The same name in a later folder is the overridden copy. With the user's "a.desktop"
            // read first, the one in /usr/share is skipped.
            if (seen.contains(entry))
                continue;
            // Noted before the entry is examined, so a user's entry that is hidden or lacks the
            // type still masks the system's entry of that name.
            seen.insert(entry);
            if (const std::optional<QString> name = nameIfHandling(path, mimeType))
                handlers.append({entry, *name});
        }
    }
    // Sorted by display name in the order of the user's language, not by file name.
    std::sort(handlers.begin(), handlers.end(), [](const Handler& a, const Handler& b) {
        return QString::localeAwareCompare(a.name, b.name) < 0;
    });
    return handlers;
}

// The background part works on copies, and members are written on the main queue only. A failed
// query is not an error here: the default handler becomes empty and the completion handler gets
// null.
void VLSchemeHandlerController::reload(CompletionHandler completionHandler)
{
    // Tells the later block whether the controller still exists, without keeping it alive.
    const std::weak_ptr<int> lifetime = m_lifetime;
    m_queue->performBlock(
        [this, scheme = m_scheme, lifetime, completionHandler = std::move(completionHandler)] {
            const QList<Handler> handlers = handlersForScheme(scheme);
            QString reason;
            const std::optional<QByteArray> output = runXdgMime(
                {QStringLiteral("query"), QStringLiteral("default"), mimeTypeForScheme(scheme)}, &reason);
            const QString defaultHandler = output ? QString::fromUtf8(*output).trimmed() : QString();
            MainQueue::async([this, lifetime, handlers, defaultHandler, completionHandler] {
                // Has to come before any use of a member, since the pointer may be stale by now.
                // The check relies on the controller being destroyed on the main thread. If it is
                // gone, the completion handler is not called.
                if (!lifetime.lock())
                    return;
                m_handlers = handlers;
                m_defaultHandler = defaultHandler;
                if (completionHandler)
                    completionHandler(nullptr);
            });
        });
}

// The handler is called after the reload that follows, so it finds the stored default up to date.
void VLSchemeHandlerController::setDefaultHandler(const QString& desktopEntry,
                                                  CompletionHandler completionHandler)
{
    const std::weak_ptr<int> lifetime = m_lifetime;
    m_queue->performBlock(
        [this, scheme = m_scheme, lifetime, desktopEntry, completionHandler = std::move(completionHandler)] {
            QString reason;
            const bool done =
                runXdgMime({QStringLiteral("default"), desktopEntry, mimeTypeForScheme(scheme)}, &reason)
                    .has_value();
            const ErrorPtr error = done ? nullptr : xdgMimeError(reason);
            MainQueue::async([this, lifetime, error, completionHandler] {
                if (!lifetime.lock())
                    return;
                // Reloads after a failure too. The wrapper ignores the reload's own result, which
                // is null, and passes on the error from setting the default, so that a failure is
                // not lost.
                reload(completionHandler ? CompletionHandler([error, completionHandler](const ErrorPtr&) {
                    completionHandler(error);
                })
                                         : CompletionHandler());
            });
        });
}
