#pragma once

#include "KDOwnedWidget.h"

#include <QDialog>
#include <QObject>
#include <functional>
#include <memory>

// Owns one window (a dialog widget) and presents it: shown on its own, as a window-modal sheet on
// another window, or application-modally. A controller made with std::make_shared keeps itself
// alive while its sheet runs, so an opener may drop it after beginning the sheet.
class KDWindowController : public QObject, public std::enable_shared_from_this<KDWindowController> {
    Q_OBJECT
public:
    using SheetCompletionHandler = std::function<void(int response)>;

    KDWindowController();
    ~KDWindowController() override;

    QDialog* window() const { return m_window.get(); }
    void showWindow();
    void close();

    // Shows the window as a sheet on the given window; the handler gets the code the sheet ended with.
    void beginSheetModalForWindow(QWidget* window, SheetCompletionHandler completionHandler);
    // Shows the window application-modally and answers the code it ended with.
    int runModal();
    // Ends the sheet or modal session with the code and closes the window.
    void endSheet(int response);
    bool isSheetRunning() const { return m_sheetRunning; }

protected:
    // Called before the window shows as a sheet or modal window.
    virtual void windowWillBeginSheet() {}
    // Asked when the user closes the window or presses Escape; the base lets it close with code 0.
    virtual bool windowShouldClose() { return true; }
    // Called once the sheet or modal session has ended, before the completion handler.
    virtual void windowDidEndSheet(int) {}

private:
    class Window;
    void sheetDidEnd(int response);

    KDOwnedWidget<QDialog> m_window;
    SheetCompletionHandler m_completionHandler;
    std::shared_ptr<KDWindowController> m_selfWhileSheet;
    bool m_sheetRunning = false;
};
