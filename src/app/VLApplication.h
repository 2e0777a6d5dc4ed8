#pragma once

#include <QApplication>

// The application object: reads the command line, hands it to an instance already running or
// becomes the running instance, and drives start-up, the event loop and shut-down.
class VLApplication : public QApplication {
    Q_OBJECT
public:
    VLApplication(int& argc, char** argv);

    int run();

private:
    // Test switch: saves a picture of the main window once it is on screen.
    void saveScreenshotWhenShown(const QString& path);
};
