#pragma once

#include <QApplication>
#include <QIcon>
#include <memory>
#include <optional>

class VLCommandLine;
class VLInstanceChannel;
class VLStartUpWarmUp;

// The application object: hands the command line to an instance already running or becomes the
// running instance, and drives start-up, the event loop and shut-down.
class VLApplication : public QApplication {
    Q_OBJECT
public:
    VLApplication(int& argc, char** argv);
    ~VLApplication() override;

    int run();

    // The icon of every window: the theme's "velto" (installed with the application, or a theme's
    // own drawing of it), else the one built in.
    static QIcon applicationIcon();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Makes this process the running instance (none), or hands the items to the one running and
    // answers the exit code: non-zero when something was refused (a restore from the backups or a
    // performed command too, which only a starting instance does) or nobody answered.
    std::optional<int> forwardToRunningInstance(const QStringList& items, bool hasRefusals,
                                                const VLCommandLine& commandLine, VLInstanceChannel& channel);

    int& m_argc;
    char** m_argv;
    std::unique_ptr<VLStartUpWarmUp> m_warmUp;
};
