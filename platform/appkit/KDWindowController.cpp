/*
 * Ties a controller to one window by an event filter and a window property that holds the
 * controller's pointer, and presents that window alone, as a sheet or modally. Beginning a sheet
 * or a modal run sets m_sheetRunning before the dialog shows; when the dialog emits
 * QDialog::finished, sheetDidEnd clears the flag, calls the hook and then the completion handler.
 * Activation and close events reach the virtual hooks through eventFilter. Steps that could
 * destroy the controller under its own feet are put off to a later turn of the main queue.
 */
#include "KDWindowController.h"

#include "Assert.h"
#include "KDSheet.h"
#include "MainQueue.h"

#include <QCloseEvent>

namespace {

const char WindowControllerProperty[] = "KDWindowController";

} // namespace

class KDWindowController::Window : public QDialog {
public:
    explicit Window(KDWindowController* controller)
        : m_controller(controller)
    {
    }

    // QDialog routes both Escape and the closing of a visible dialog through reject, so one
    // question here covers both, and a refusal leaves the dialog open. endSheet goes through done
    // instead and does not ask.
    void reject() override
    {
        if (m_controller->windowShouldClose())
            QDialog::reject();
    }

private:
    KDWindowController* m_controller;
};

KDWindowController::KDWindowController()
    : KDWindowController(new Window(this))
{
    connect(dialog(), &QDialog::finished, this, &KDWindowController::sheetDidEnd);
}

KDWindowController::KDWindowController(QWidget* window)
    : m_window(window)
{
    m_window->setProperty(WindowControllerProperty, QVariant::fromValue<QObject*>(this));
    m_window->installEventFilter(this);
}

KDWindowController::~KDWindowController()
{
    // The window is already null when a parent widget, such as the one a sheet was shown on,
    // deleted it first.
    if (m_window) {
        m_window->disconnect(this);
        m_window->removeEventFilter(this);
        m_window->setProperty(WindowControllerProperty, QVariant());
    }
}

KDWindowController* KDWindowController::windowControllerForWindow(const QWidget* window)
{
    // A window without the property yields a null QObject pointer, which qobject_cast passes on as
    // null.
    return window ? qobject_cast<KDWindowController*>(
                        window->property(WindowControllerProperty).value<QObject*>())
                  : nullptr;
}

bool KDWindowController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.get()) {
        switch (event->type()) {
        case QEvent::WindowActivate:
            windowDidBecomeKey();
            break;
        case QEvent::WindowDeactivate:
            windowDidResignKey();
            break;
        case QEvent::Close:
            // A dialog asks windowShouldClose itself; its close event only ends it.
            if (!dialog() && !windowShouldClose()) {
                event->ignore();
                return true;
            }
            windowWillClose();
            // Told on the next turn: the window is still closing.
            MainQueue::async([self = QPointer<KDWindowController>(this)] {
                // The controller may be destroyed before this turn comes; the QPointer is null
                // then and nothing is emitted.
                if (self)
                    Q_EMIT self->windowDidClose();
            });
            break;
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}

void KDWindowController::showWindow()
{
    KDBringToFront(m_window.get());
}

void KDWindowController::close()
{
    m_window->close();
}

void KDWindowController::beginSheetModalForWindow(QWidget* window, SheetCompletionHandler completionHandler,
                                                  KDSheetTurn turn)
{
    VL_ASSERT(!m_sheetRunning, QStringLiteral("The window is already presented as a sheet."));
    m_completionHandler = std::move(completionHandler);
    // Null for a controller that no shared_ptr owns; its owner must then keep it until the sheet
    // has ended.
    m_selfWhileSheet = weak_from_this().lock();
    VL_ASSERT(dialog(), QStringLiteral("Only a dialog is presented as a sheet."));
    // Set before the dialog shows, because sheetDidEnd ignores an end that comes while the flag is
    // false.
    m_sheetRunning = true;
    windowWillBeginSheet();
    KDBeginSheet(dialog(), window, nullptr, turn);
}

int KDWindowController::runModal()
{
    VL_ASSERT_MAIN_THREAD();
    VL_ASSERT(dialog(), QStringLiteral("Only a dialog runs modally."));
    m_sheetRunning = true;
    windowWillBeginSheet();
    m_window->setWindowModality(Qt::ApplicationModal);
    // exec spins a nested event loop and returns after finished was emitted, so windowDidEndSheet
    // has already run when the caller gets the code.
    return dialog()->exec();
}

void KDWindowController::endSheet(int response)
{
    // A hidden dialog is left alone, so a second endSheet delivers no second result.
    if (dialog() && m_window->isVisible())
        dialog()->done(response);
}

void KDWindowController::sheetDidEnd(int response)
{
    if (!m_sheetRunning)
        return;
    m_sheetRunning = false;
    windowDidEndSheet(response);
    // Emptied before the call, so the handler runs at most once per sheet. If its captures held
    // the last outside reference, m_selfWhileSheet still carries the controller through this
    // function.
    if (auto handler = std::exchange(m_completionHandler, nullptr))
        handler(response);
    // Released on the next turn of the loop: this function still runs on the object.
    if (auto self = std::move(m_selfWhileSheet))
        MainQueue::async([self] {});
}
