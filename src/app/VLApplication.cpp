#include "VLApplication.h"

#include "TerminationSignalHandler.h"
#include "VLApplicationController.h"
#include "VLInstanceChannel.h"
#include "VLLog.h"

#include <QCommandLineParser>
#include <QDir>
#include <QMainWindow>
#include <QSaveFile>
#include <QTimer>
#include <QWindow>

VLApplication::VLApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    setApplicationName(QStringLiteral("Velto"));
    setApplicationVersion(QStringLiteral(VELTO_VERSION));
    setDesktopFileName(QStringLiteral("velto"));
}

int VLApplication::run()
{
    QCommandLineParser parser;
    const QCommandLineOption restoreOption(QStringLiteral("restore-from-backups"),
                                           tr("Recreate the database from the backups."));
    const QCommandLineOption screenshotOption(QStringLiteral("screenshot"),
                                              tr("Save a picture of the main window."), tr("path"));
    parser.addOptions({restoreOption, screenshotOption});
    parser.addPositionalArgument(QStringLiteral("items"), tr("Repository folders or gitvelto URLs to open."));
    if (!parser.parse(arguments())) {
        qWarning().noquote() << parser.errorText();
        return 2;
    }
    const QStringList items = parser.positionalArguments();
    if (VLInstanceChannel::forwardArguments(items, QDir::currentPath()))
        return 0;

    auto& controller = VLApplicationController::sharedController();
    VLInstanceChannel channel([&controller](const QStringList& arguments, const QString& workingDirectory) {
        controller.handleCommandLineArguments(arguments, workingDirectory);
    });
    ErrorPtr error;
    if (!channel.listen(&error))
        VLLog::write(VLLog::Category::Default, error->debugDescription());
    TerminationSignalHandler terminationSignalHandler;
    connect(this, &QCoreApplication::aboutToQuit, this, [&controller] { controller.terminate(); });

    const Qt::KeyboardModifiers restoreModifiers = Qt::AltModifier | Qt::ShiftModifier;
    const bool forceRestore =
        parser.isSet(restoreOption) || (queryKeyboardModifiers() & restoreModifiers) == restoreModifiers;
    controller.launch(forceRestore);
    if (!items.isEmpty()) {
        QTimer::singleShot(0, this, [&controller, items] {
            controller.handleCommandLineArguments(items, QDir::currentPath());
        });
    }
    if (parser.isSet(screenshotOption))
        saveScreenshotWhenShown(parser.value(screenshotOption));
    return exec();
}

void VLApplication::saveScreenshotWhenShown(const QString& path)
{
    auto* timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, [timer, path] {
        QMainWindow* window = VLApplicationController::sharedController().mainWindow();
        if (!window || !window->windowHandle() || !window->windowHandle()->isExposed())
            return;
        timer->stop();
        timer->deleteLater();
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || !window->grab().save(&file, "PNG") || !file.commit())
            qWarning().noquote() << "Could not save the screenshot to" << path;
    });
    timer->start(100);
}
