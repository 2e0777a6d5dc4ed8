#pragma once

#include "Error.h"
#include "VLViewController.h"

#include <QPointer>

class QLabel;
class QPushButton;

// The Integration pane: installs, updates and uninstalls the command-line tool, saying where it
// is; Update is offered once a version check found the installed tool older than the shipped one.
class VLUserPreferencesIntegrationViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLUserPreferencesIntegrationViewController(QObject* parent = nullptr);

protected:
    QWidget* loadView() override;
    void viewDidLoad() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    void windowDidBecomeMain(const Notification& notification) override;

private:
    void updateCommandLineToolState();
    void updateVersionCheckFlag();
    void controllerDidCheckCommandLineVersion(bool needsUpdate);
    void installOrUninstallCommandLineTool();
    void updateCommandLineTool();
    void presentError(const ErrorPtr& error);

    bool m_commandLineToolInstalled = false;
    bool m_commandLineToolNeedsUpdate = false;
    QPointer<QPushButton> m_installButton;
    QPointer<QPushButton> m_updateButton;
    QPointer<QLabel> m_installationStatusLabel;
    QPointer<QLabel> m_errorLabel;
};
