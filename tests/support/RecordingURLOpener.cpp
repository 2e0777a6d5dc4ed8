/*
 * Registers itself by slot name as the QDesktopServices handler for https and http, lists the
 * addresses it is handed, and gives both schemes back on destruction.
 */
#include "RecordingURLOpener.h"

#include <QDesktopServices>

RecordingURLOpener::RecordingURLOpener()
{
    QDesktopServices::setUrlHandler(QStringLiteral("https"), this, "openURL");
    QDesktopServices::setUrlHandler(QStringLiteral("http"), this, "openURL");
}

RecordingURLOpener::~RecordingURLOpener()
{
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

void RecordingURLOpener::openURL(const QUrl& url)
{
    m_openedURLs.append(url);
}
