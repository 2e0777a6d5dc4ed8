/*
 * Writes the visible windows to a JSON file and opens them again from it. Saving goes through the
 * main windows and then the registered kinds, recording identifier, URL, frame and maximised flag.
 * Restoring checks the file's size and version, passes each entry to restoreWindowWithIdentifier()
 * and shows the window that comes back; an entry that yields none is skipped and the rest go on.
 * The other kinds take part through a static map filled by registerRestorableWindow(), so they
 * have to be registered before restoreWindows() runs.
 */
#include "VLWindowRestorationController.h"

#include "VLLog.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLNavigationController.h"
#include "VLViewReferenceManager.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QSaveFile>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>
#include <algorithm>
#include <optional>

namespace {

const char FrameKey[] = "frame";
const char IdentifierKey[] = "identifier";
const char MaximizedKey[] = "maximized";
const char ViewReferenceURLKey[] = "viewReferenceURL";
const char VersionKey[] = "version";
const char WindowsKey[] = "windows";
constexpr int StateVersion = 1;
// Far more than any real state; a bigger file is not ours.
constexpr qint64 MaximumStateFileSize = 1 << 20;
constexpr qsizetype MaximumRestoredWindows = 32;
// A frame outside these bounds is not one a window had.
constexpr int MinimumFrameSide = 100;
// 32768, compared with the absolute value, so a frame on a screen left of the primary one, with a
// negative x, still passes.
constexpr int MaximumFrameSide = 1 << 15;

QMap<QString, VLWindowRestorationController::RestorableWindow>& restorableWindows()
{
    // Built on first use, so a registration made during static initialisation finds the map ready.
    static QMap<QString, VLWindowRestorationController::RestorableWindow> windows;
    return windows;
}

QJsonArray frameValue(const QRect& frame)
{
    return QJsonArray{frame.x(), frame.y(), frame.width(), frame.height()};
}

// Gives a frame only for exactly four usable numbers: [-1200, 50, 800, 600] passes, [0, 0, 80,
// 600] fails because 80 is below 100, and a list of three fails at once. On nullopt applyFrame()
// leaves the window the geometry it was created with.
std::optional<QRect> frameFromValue(const QVariant& value)
{
    const QVariantList numbers = value.toList();
    if (numbers.size() != 4)
        return std::nullopt;
    int sides[4];
    for (int i = 0; i < 4; ++i) {
        bool isInteger = false;
        sides[i] = numbers[i].toInt(&isInteger);
        if (!isInteger || qAbs(sides[i]) > MaximumFrameSide)
            return std::nullopt;
    }
    if (sides[2] < MinimumFrameSide || sides[3] < MinimumFrameSide)
        return std::nullopt;
    return QRect(sides[0], sides[1], sides[2], sides[3]);
}

// The frame the window goes back to when it is no longer maximised.
QJsonObject windowState(const QString& identifier, const QUrl& URL, const QWidget& window)
{
    // normalGeometry() and the setGeometry() in applyFrame() both leave out the window's
    // decorations, so a frame does not shift or grow by them from one run to the next.
    return QJsonObject{{QString::fromLatin1(IdentifierKey), identifier},
                       {QString::fromLatin1(ViewReferenceURLKey), URL.toString(QUrl::FullyEncoded)},
                       {QString::fromLatin1(FrameKey), frameValue(window.normalGeometry())},
                       {QString::fromLatin1(MaximizedKey), window.isMaximized()}};
}

// A frame saved on a larger screen, or at a smaller scale, comes back inside the screen it lands on:
// kept as it was, the window ran past the screen's edges, its toolbar or sidebar out of reach. Done
// once the window shows, when its decorations are known.
void fitIntoItsScreen(QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen || window.isMaximized())
        return;
    const QRect available = screen->availableGeometry();
    // Contents and decorations share the screen, so the decorations are taken off first: 1920x1040
    // available with a title bar of 30 leaves 1920x1010 for the contents.
    const QSize decorations = window.frameGeometry().size() - window.size();
    const QSize size = window.size().boundedTo(available.size() - decorations);
    if (size != window.size())
        window.resize(size);
    const QRect frame = window.frameGeometry();
    // QRect::right() is left + width - 1, hence the + 1. On a screen from 0 to 1919 a frame 800
    // wide may start at 1120 at most, so one at 1500 moves to 1120. The inner max keeps the upper
    // bound from falling below the lower one, which std::clamp requires; a frame still too wide
    // then lines up with the left edge.
    window.move(std::clamp(frame.left(), available.left(),
                           std::max(available.left(), available.right() + 1 - frame.width())),
                std::clamp(frame.top(), available.top(),
                           std::max(available.top(), available.bottom() + 1 - frame.height())));
}

// The state's frame and maximised flag on a restored window.
void applyFrame(QWidget& window, const QVariantMap& state)
{
    // The frame goes first, so that it is the geometry to return to when the maximised state ends.
    if (const auto frame = frameFromValue(state.value(QString::fromLatin1(FrameKey))))
        window.setGeometry(*frame);
    if (state.value(QString::fromLatin1(MaximizedKey)).toBool())
        window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

} // namespace

void VLWindowRestorationController::registerRestorableWindow(const QString& identifier,
                                                             RestorableWindow restorableWindow)
{
    restorableWindows().insert(identifier, std::move(restorableWindow));
}

QString VLWindowRestorationController::windowStateFilePath()
{
    // AppDataLocation is built from the organisation and application names, so these have to be
    // set before the path is asked for.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
        .filePath(QStringLiteral("WindowState.json"));
}

bool VLWindowRestorationController::saveWindowState(const QString& filePath)
{
    QJsonArray windows;
    for (const auto& controller : VLMainWindowControllerManager::sharedManager().mainWindowControllers()) {
        const QUrl URL = controller->navigationController()->navigationURL();
        // A hidden window, or one without a URL, is left out and will not come back.
        if (!controller->window()->isVisible() || URL.isEmpty())
            continue;
        windows.append(windowState(QString::fromLatin1(VLMainWindowIdentifier), URL, *controller->window()));
    }
    // QMap iterates in key order, so the same registered windows give the same bytes and the
    // comparison below can succeed.
    for (auto it = restorableWindows().cbegin(); it != restorableWindows().cend(); ++it) {
        const QWidget* window = it->window ? it->window() : nullptr;
        const QUrl URL = window && window->isVisible() ? it->viewReferenceURL() : QUrl();
        if (!URL.isEmpty())
            windows.append(windowState(it.key(), URL, *window));
    }
    const QByteArray state = QJsonDocument(QJsonObject{{QString::fromLatin1(VersionKey), StateVersion},
                                                       {QString::fromLatin1(WindowsKey), windows}})
                                 .toJson(QJsonDocument::Compact);
    // A start restores the windows the file names, which announces each as changed: a file that
    // already says so is not written (and synced to disk) again.
    QFile current(filePath);
    if (current.open(QIODevice::ReadOnly) && current.size() == state.size() && current.readAll() == state)
        return true;
    current.close();
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // QSaveFile writes to a temporary file and replaces the old one in commit(). A failed write is
    // remembered and makes commit() return false, so the result is not checked here and the
    // previous state survives.
    file.write(state);
    return file.commit();
}

int VLWindowRestorationController::restoreWindows(const QString& filePath)
{
    QFile file(filePath);
    if (!file.open(QIODevice::ReadOnly) || file.size() > MaximumStateFileSize)
        return 0;
    // read(maximum) would take a buffer of the maximum first, which the heap keeps after the start.
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll());
    const QJsonObject root = document.object();
    // Broken JSON gives an empty object, whose version reads as 0, so it ends here like a file of
    // another version.
    if (root.value(QString::fromLatin1(VersionKey)).toInt() != StateVersion)
        return 0;
    int restored = 0;
    for (const QJsonValue& entry : root.value(QString::fromLatin1(WindowsKey)).toArray()) {
        // The limit counts opened windows; a refused entry does not use up a place.
        if (restored >= MaximumRestoredWindows)
            break;
        const QJsonObject window = entry.toObject();
        // The handler runs before this call returns, which lets it capture restored by reference.
        restoreWindowWithIdentifier(window.value(QString::fromLatin1(IdentifierKey)).toString(),
                                    window.toVariantMap(), [&restored](QWidget* restoredWindow) {
                                        if (!restoredWindow)
                                            return;
                                        if (restoredWindow->isMaximized()) {
                                            restoredWindow->showMaximized();
                                        } else {
                                            restoredWindow->show();
                                            fitIntoItsScreen(*restoredWindow);
                                        }
                                        ++restored;
                                    });
    }
    return restored;
}

void VLWindowRestorationController::restoreWindowWithIdentifier(const QString& identifier,
                                                                const QVariantMap& state,
                                                                const CompletionHandler& completionHandler)
{
    const QVariant value = state.value(QString::fromLatin1(ViewReferenceURLKey));
    // Only a path-only URL is a view reference.
    const QUrl URL = value.typeId() == QMetaType::QString ? QUrl(value.toString(), QUrl::StrictMode) : QUrl();
    QWidget* window = nullptr;
    // A value such as /a/b passes. One that does not parse, is empty or names a scheme or host
    // matches neither branch, and window stays null.
    if (URL.isValid() && !URL.isEmpty() && URL.scheme().isEmpty() && URL.host().isEmpty() &&
        identifier == QLatin1String(VLMainWindowIdentifier)) {
        VLLog::write(VLLog::Category::Default, QStringLiteral("Restoring window with identifier “%1”: %2")
                                                   .arg(identifier, URL.toString(QUrl::FullyEncoded)));
        auto controller = VLMainWindowControllerManager::sharedManager().createWindowController();
        controller->showViewForViewReferenceURL(URL);
        window = controller->window();
        applyFrame(*window, state);
    } else if (URL.isValid() && !URL.isEmpty() && URL.scheme().isEmpty() && URL.host().isEmpty() &&
               restorableWindows().contains(identifier)) {
        window = restorableWindows().value(identifier).restore(URL);
        if (window)
            applyFrame(*window, state);
    }
    // Called for a refused entry too, with null.
    if (completionHandler)
        completionHandler(window);
}
