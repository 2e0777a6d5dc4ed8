#pragma once

#include "KDWindowController.h"

#include <QPointer>
#include <QSize>
#include <QString>

// A frameless tool window over the window that opened it, centred, its top edge a fifth down that
// screen's available area (higher, and smaller, where the screen has no room for it there), closed
// once it stops being the active window or its opener's window closes: the look the palette and
// quick open share. Main thread only.
class VLFloatingPaletteWindowController : public KDWindowController {
    Q_OBJECT
protected:
    VLFloatingPaletteWindowController(const QString& objectName, const QString& title, QSize size);

    // The view that fills the window inside its edge.
    void setContentView(QWidget* content);

    // Placed over the opener's screen (the primary one without an opener), shown and activated.
    void showCenteredOverWindow(QWidget* opener);
    void windowDidResignKey() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void followOpener(QWidget* opener);

    QSize m_size;
    QPointer<QWidget> m_opener;
};
