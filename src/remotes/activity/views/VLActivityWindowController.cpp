#include "VLActivityWindowController.h"

#include "VLGitRemoteActivityManager.h"
#include "VLRemoteActivityViewController.h"

#include <QVBoxLayout>
#include <QWidget>

VLActivityWindowController::VLActivityWindowController()
    : KDWindowController(new QWidget)
    , m_remoteActivities(
          std::make_unique<VLRemoteActivityViewController>(VLGitRemoteActivityManager::sharedManager()))
{
    window()->setObjectName(QString::fromLatin1(VLActivityWindowIdentifier));
    window()->setWindowTitle(tr("Activity"));
    auto* layout = new QVBoxLayout(window());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_remoteActivities->view());
    window()->resize(720, 480);
}

VLActivityWindowController::~VLActivityWindowController() = default;

VLActivityWindowController& VLActivityWindowController::sharedController()
{
    static const auto controller = std::make_shared<VLActivityWindowController>();
    return *controller;
}

void VLActivityWindowController::showActivityWindow()
{
    showWindow();
    window()->raise();
    window()->activateWindow();
}
