#pragma once

#include "KDWindowController.h"

#include <functional>
#include <memory>
#include <vector>

class QListWidget;
class QPushButton;
class QStackedWidget;
class VLGettingStartedDetailController;

// The first-run window: the steps listed on the left ("Git Config", "Service Accounts", "Add
// Repositories", "Ready to Go"), the page of the current step, and Back and Next, which reads
// "Start Velto" on the last step. Next lets the page keep its input before the following one
// shows; the last Next ends getting started. The finish handler is told whether the user went
// through to the end (true) or closed the window before (false).
class VLGettingStartedWindowController : public KDWindowController {
    Q_OBJECT
public:
    using FinishHandler = std::function<void(bool completed)>;
    // The "Service Accounts" page, installed by the area that has it; without one the step shows
    // disabled and is passed over.
    using PageFactory = std::function<std::unique_ptr<VLGettingStartedDetailController>()>;
    static void setServicesPageFactory(PageFactory factory);

    VLGettingStartedWindowController();
    ~VLGettingStartedWindowController() override;

    void setFinishHandler(FinishHandler handler) { m_finishHandler = std::move(handler); }
    int currentStep() const;
    VLGettingStartedDetailController* pageForStep(int step) const;
    QListWidget* sidebar() const { return m_sidebar; }
    QPushButton* nextButton() const { return m_nextButton; }
    QPushButton* backButton() const { return m_backButton; }

    void next();
    void back();

protected:
    void windowWillClose() override;

private:
    void returnPressed();
    void showStep(int step);
    void finish(bool completed);

    std::vector<std::unique_ptr<VLGettingStartedDetailController>> m_pages;
    QListWidget* m_sidebar = nullptr;
    QStackedWidget* m_pageStack = nullptr;
    QPushButton* m_nextButton = nullptr;
    QPushButton* m_backButton = nullptr;
    FinishHandler m_finishHandler;
    bool m_finished = false;
};
