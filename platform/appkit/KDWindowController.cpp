#include "KDWindowController.h"

#include "Assert.h"
#include "KDSheet.h"
#include "MainQueue.h"

class KDWindowController::Window : public QDialog {
public:
    explicit Window(KDWindowController* controller)
        : m_controller(controller)
    {
    }

    void reject() override
    {
        if (m_controller->windowShouldClose())
            QDialog::reject();
    }

private:
    KDWindowController* m_controller;
};

KDWindowController::KDWindowController()
    : m_window(new Window(this))
{
    connect(m_window.get(), &QDialog::finished, this, &KDWindowController::sheetDidEnd);
}

KDWindowController::~KDWindowController()
{
    if (m_window)
        m_window->disconnect(this);
}

void KDWindowController::showWindow()
{
    m_window->show();
    m_window->raise();
    m_window->activateWindow();
}

void KDWindowController::close()
{
    m_window->close();
}

void KDWindowController::beginSheetModalForWindow(QWidget* window, SheetCompletionHandler completionHandler)
{
    VL_ASSERT(!m_sheetRunning, QStringLiteral("The window is already presented as a sheet."));
    m_completionHandler = std::move(completionHandler);
    m_selfWhileSheet = weak_from_this().lock();
    m_sheetRunning = true;
    windowWillBeginSheet();
    KDBeginSheet(m_window.get(), window, nullptr);
}

int KDWindowController::runModal()
{
    VL_ASSERT_MAIN_THREAD();
    m_sheetRunning = true;
    windowWillBeginSheet();
    m_window->setWindowModality(Qt::ApplicationModal);
    return m_window->exec();
}

void KDWindowController::endSheet(int response)
{
    if (m_window && m_window->isVisible())
        m_window->done(response);
}

void KDWindowController::sheetDidEnd(int response)
{
    if (!m_sheetRunning)
        return;
    m_sheetRunning = false;
    windowDidEndSheet(response);
    if (auto handler = std::exchange(m_completionHandler, nullptr))
        handler(response);
    // Released on the next turn of the loop: this function still runs on the object.
    if (auto self = std::move(m_selfWhileSheet))
        MainQueue::async([self] {});
}
