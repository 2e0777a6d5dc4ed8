#pragma once

#include "KDOwnedWidget.h"
#include "KDResponder.h"
#include "KDSheet.h"

#include <QDialog>
#include <QObject>
#include <functional>
#include <memory>

// Owns one window and presents it: a dialog shown on its own, as a window-modal sheet on another
// window, or application-modally; or, made with another window (a main window), that window shown
// on its own. A controller made with std::make_shared keeps itself alive while its sheet runs, so an
// opener may drop it after beginning the sheet. The controller is the last responder of its window
// before the application.
class KDWindowController : public QObject,
                           public KDResponder,
                           public std::enable_shared_from_this<KDWindowController> {
    Q_OBJECT
public:
    using SheetCompletionHandler = std::function<void(int response)>;

    KDWindowController();
    ~KDWindowController() override;

    QWidget* window() const { return m_window.get(); }
    // The window when it is a dialog, else null.
    QDialog* dialog() const { return qobject_cast<QDialog*>(m_window.get()); }
    void showWindow();
    void close();
    // The controller that owns the window, or null.
    static KDWindowController* windowControllerForWindow(const QWidget* window);
    // Where the responder chain starts when no widget of the window has the focus.
    virtual QWidget* initialFirstResponder() const { return nullptr; }

    // Shows the dialog as a sheet on the given window; the handler gets the code the sheet ended with.
    void beginSheetModalForWindow(QWidget* window, SheetCompletionHandler completionHandler,
                                  KDSheetTurn turn = KDSheetTurn::Now);
    // Shows the dialog application-modally and answers the code it ended with.
    int runModal();
    // Ends the sheet or modal session with the code and closes the window.
    void endSheet(int response);
    bool isSheetRunning() const { return m_sheetRunning; }

Q_SIGNALS:
    void windowDidClose();

protected:
    // Takes the window over; it is deleted with the controller.
    explicit KDWindowController(QWidget* window);

    // Called before the window shows as a sheet or modal window.
    virtual void windowWillBeginSheet() {}
    // Asked when the user closes the window or presses Escape; the base lets it close with code 0.
    virtual bool windowShouldClose() { return true; }
    // Called once the sheet or modal session has ended, before the completion handler.
    virtual void windowDidEndSheet(int) {}
    // The window became or stopped being the active window, or is closing.
    virtual void windowDidBecomeKey() {}
    virtual void windowDidResignKey() {}
    virtual void windowWillClose() {}

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    class Window;
    void sheetDidEnd(int response);

    KDOwnedWidget<QWidget> m_window;
    SheetCompletionHandler m_completionHandler;
    std::shared_ptr<KDWindowController> m_selfWhileSheet;
    bool m_sheetRunning = false;
};
