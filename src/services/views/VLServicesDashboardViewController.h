#pragma once

#include "VLViewController.h"

#include <QList>
#include <memory>

class VLServiceAccountController;

// What the services view shows with no account selected: a tile per hosting service, the five
// hosted ones in the first row and the five self-hosted ones in the second, each with a button
// that adds an account of its type.
class VLServicesDashboardViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLServicesDashboardViewController(QObject* parent = nullptr);
    ~VLServicesDashboardViewController() override;

    VLServiceAccountController& serviceAccountController() const { return *m_serviceAccountController; }

protected:
    QWidget* loadView() override;
    void viewDidAppear() override;

private:
    std::unique_ptr<VLServiceAccountController> m_serviceAccountController;
};
