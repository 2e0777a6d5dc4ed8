#pragma once

#include "NotificationCenter.h"
#include "VLNavigationObserving.h"
#include "VLPathControlDelegate.h"
#include "VLViewController.h"

#include <memory>

class QToolButton;
class VLNavigationBarProgressItem;
class VLNavigationController;
class VLNavigationObserver;
class VLPathControl;

// The strip above a main window's content: the services button, a divider and the path of the
// view on screen, one item per path component of the window's navigation controller. A click on an
// item opens its URL; the current view's item is highlighted, or the services button while the
// services pages are shown.
class VLMainWindowNavigationBarViewController : public VLViewController,
                                                public VLPathControlDelegate,
                                                public VLNavigationObserving {
    Q_OBJECT
public:
    explicit VLMainWindowNavigationBarViewController(QObject* parent = nullptr);
    ~VLMainWindowNavigationBarViewController() override;

    VLPathControl* pathControl() const { return m_pathControl; }
    QToolButton* servicesButton() const { return m_servicesButton; }
    VLNavigationBarProgressItem* progressItem() const { return m_progressItem; }
    // "pathcontrol://nav/" followed by one segment per path component, only letters and digits
    // left unescaped.
    QUrl pathControlURLFromNavigationURL();
    void setServicesActive(bool active);

    void navigationURLDidUpdate(const Notification& notification) override;
    void navigationPathComponentsDidUpdate(const Notification& notification) override;
    QIcon pathControlImageForComponentAtIndex(VLPathControl& pathControl, int index) override;
    void pathControlDidSelectComponentAtIndex(VLPathControl& pathControl, int index) override;

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    std::shared_ptr<VLNavigationController> navigationController();
    VLNavigationObserver* navigationObserver();
    void servicesButtonClicked();

    VLPathControl* m_pathControl = nullptr;
    QToolButton* m_servicesButton = nullptr;
    VLNavigationBarProgressItem* m_progressItem = nullptr;
    std::unique_ptr<VLNavigationObserver> m_navigationObserver;
    ObserverToken m_cloneProgressObserver;
};
