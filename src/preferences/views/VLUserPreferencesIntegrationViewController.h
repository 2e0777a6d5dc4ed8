#pragma once

#include "Error.h"
#include "VLViewController.h"

#include <QPointer>
#include <memory>

class QComboBox;
class QFormLayout;
class QLabel;
class QPushButton;
class VLSchemeHandlerController;

// The Integration pane: installs, updates and uninstalls the command-line tool, saying where it
// is (Update is offered once a version check found the installed tool older than the shipped one),
// and chooses the desktop's application for the links of two URL schemes of hosting services.
class VLUserPreferencesIntegrationViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLUserPreferencesIntegrationViewController(QObject* parent = nullptr);
    ~VLUserPreferencesIntegrationViewController() override;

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
    QComboBox* addSchemeHandlerPopUp(QFormLayout* form, VLSchemeHandlerController& controller,
                                     const char* name);
    void reloadSchemeHandlers();
    void fillSchemeHandlerPopUp(QComboBox* popUp, const VLSchemeHandlerController& controller);

    bool m_commandLineToolInstalled = false;
    bool m_commandLineToolNeedsUpdate = false;
    QPointer<QPushButton> m_installButton;
    QPointer<QPushButton> m_updateButton;
    QPointer<QLabel> m_installationStatusLabel;
    QPointer<QLabel> m_errorLabel;
    std::unique_ptr<VLSchemeHandlerController> m_gitHubSchemeHandlerController;
    std::unique_ptr<VLSchemeHandlerController> m_sourceTreeSchemeHandlerController;
    QPointer<QComboBox> m_gitHubSchemeHandlerPopUp;
    QPointer<QComboBox> m_sourceTreeSchemeHandlerPopUp;
};
