#pragma once

#include "VLViewController.h"
#include "VLViewStylesObserving.h"

#include <QList>
#include <memory>

class VLServiceAccountController;
class VLViewStylesObserver;

// What the services view shows with no account selected: a tile per hosting service, the five
// hosted ones in the first row and the five self-hosted ones in the second, each with a button
// that adds an account of its type. The logos are drawn in the text colour of the appearance.
class VLServicesDashboardViewController : public VLViewController, public VLViewStylesObserving {
    Q_OBJECT
public:
    explicit VLServicesDashboardViewController(QObject* parent = nullptr);
    ~VLServicesDashboardViewController() override;

    VLServiceAccountController& serviceAccountController() const { return *m_serviceAccountController; }

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewStylesDidChangeWithNotification(const Notification& notification) override;

private:
    void updateLogos();

    std::unique_ptr<VLServiceAccountController> m_serviceAccountController;
    std::unique_ptr<VLViewStylesObserver> m_viewStylesObserver;
};
