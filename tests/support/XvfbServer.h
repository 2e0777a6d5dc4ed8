#pragma once

#include <QProcess>
#include <QString>

// An X server of the test's own (Xvfb, 1280 by 800), on a display number it picks itself, so that
// tests running at the same time never take the same one (xvfb-run -a may); ended by its PID
// with the object.
class XvfbServer {
public:
    XvfbServer();
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    static bool isAvailable();
    bool isReady() const { return !m_display.isEmpty(); }
    // Why the server is not ready.
    QString failure() const { return m_failure; }
    // ":<number>", for DISPLAY.
    QString display() const { return m_display; }

private:
    QProcess m_process;
    QString m_display;
    QString m_failure;
};
