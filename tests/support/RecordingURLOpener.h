#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

// Takes the place of the browser for http and https while it lives: QDesktopServices::openUrl
// hands the addresses here instead of starting a program.
class RecordingURLOpener : public QObject {
    Q_OBJECT
public:
    RecordingURLOpener();
    ~RecordingURLOpener() override;

    const QList<QUrl>& openedURLs() const { return m_openedURLs; }

public Q_SLOTS:
    void openURL(const QUrl& url);

private:
    QList<QUrl> m_openedURLs;
};
