/*
 * Gives a window its close and quit actions, an Escape key that closes it, and a quit that asks
 * first when shown dialogues hold unsent text. The quit action reaches quitAskingAboutUnsentText
 * through the event queue. That function collects the dialogues' warnings, quits when there are
 * none, and otherwise opens a question whose Quit button queues the real quit. A static weak
 * pointer keeps it to one question at a time.
 */
#include "VLWindowCloseAndQuitActions.h"

#include "VLDialogueViewController.h"
#include "VLQuitShortcuts.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

namespace {

// Sees the Escape that the window's widgets let through to it. A shortcut would not do: shortcuts
// go before the key reaches an open pop-up, so Escape closed the list and the window at once.
class EscapeClosesWindowFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress || watched != parent())
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Escape with a modifier, such as Shift+Escape, passes through and leaves the window open.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier)
            return false;
        static_cast<QWidget*>(parent())->close();
        // The key is used up here, so the window's own key handling does not see it as well.
        return true;
    }
};

} // namespace

void addCloseAndQuitActions(QWidget* window)
{
    auto* close = new QAction(QApplication::translate("VLWindowCloseAndQuitActions", "Close Window"), window);
    close->setObjectName(QStringLiteral("performClose:"));
    // Takes the platform's whole list of bindings for Close, not just the first.
    close->setShortcuts(QKeySequence::keyBindings(QKeySequence::Close));
    QObject::connect(close, &QAction::triggered, window, &QWidget::close);
    window->addAction(close);
    addQuitAction(window);
}

void addEscapeClosesWindow(QWidget* window)
{
    // The window is the filter's parent: it deletes the filter with itself, and the filter finds
    // through it the window to close.
    window->installEventFilter(new EscapeClosesWindowFilter(window));
}

void addQuitAction(QWidget* window)
{
    auto* quit = new QAction(QApplication::translate("VLWindowCloseAndQuitActions", "Quit Velto"), window);
    quit->setObjectName(QStringLiteral("terminate:"));
    quit->setShortcuts(quitShortcuts());
    // Queued, so that the question or the quit starts after the event that triggered the action
    // has been handled.
    QObject::connect(quit, &QAction::triggered, qApp, &quitAskingAboutUnsentText, Qt::QueuedConnection);
    window->addAction(quit);
}

void quitAskingAboutUnsentText()
{
    // The Quit keys again while the question is up: it is still the answer that decides.
    static QPointer<QMessageBox> asking;
    if (asking) {
        asking->raise();
        asking->activateWindow();
        return;
    }
    QStringList warnings;
    QWidget* window = nullptr;
    for (VLDialogueViewController* dialogue : VLDialogueViewController::shownDialogues())
        if (const QString warning = dialogue->unsentTextWarning(); !warning.isEmpty()) {
            warnings.append(warning);
            // The last dialogue with a warning decides which window the question belongs to, while
            // the text lists the warnings of them all, with a blank line between two.
            window = dialogue->view()->window();
        }
    if (warnings.isEmpty()) {
        QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
        return;
    }
    auto* alert = new QMessageBox(window);
    // Deletion on close also sets the static pointer back to null, so that the next quit can ask
    // again.
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Warning);
    alert->setTextFormat(Qt::PlainText);
    alert->setText(
        QApplication::translate("VLWindowCloseAndQuitActions", "Quit without sending what you typed?"));
    alert->setInformativeText(warnings.join(QStringLiteral("\n\n")));
    QPushButton* quit = alert->addButton(QApplication::translate("VLWindowCloseAndQuitActions", "Quit"),
                                         QMessageBox::DestructiveRole);
    alert->addButton(QMessageBox::Cancel);
    alert->setDefaultButton(QMessageBox::Cancel);
    alert->setEscapeButton(QMessageBox::Cancel);
    QObject::connect(alert, &QMessageBox::finished, alert, [alert, quit] {
        // Only a click on this button quits; Escape and the default button both mean Cancel, so a
        // stray key press keeps the typed text.
        if (alert->clickedButton() == quit)
            QMetaObject::invokeMethod(qApp, &QApplication::quit, Qt::QueuedConnection);
    });
    asking = alert;
    // Returns at once with the question open, so the answer arrives through the finished handler
    // and not as a result here.
    alert->open();
}
