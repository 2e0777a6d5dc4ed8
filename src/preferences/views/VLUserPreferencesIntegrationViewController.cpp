/*
 * Drives a preferences pane from two sources: the callbacks in the shared
 * VLUserPreferencesApplicationServices for the command-line tool, and one
 * VLSchemeHandlerController per URL scheme for the link choices. loadView builds the widgets
 * without their state, so it must run before the methods that fill them. Two flags, installed and
 * needs-update, hold what is known of the tool, and updateCommandLineToolState turns them into
 * button texts, visibility and the path label. Answers that come through callbacks are guarded by
 * a QPointer, since the pane may be gone by then. Failures of the tool's actions and of a handler
 * change meet in presentError.
 */
#include "VLUserPreferencesIntegrationViewController.h"

#include "Assert.h"
#include "VLSchemeHandlerController.h"
#include "VLUserPreferencesApplicationServices.h"
#include "VLWindowObserver.h"

#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Both scheme controllers must exist before loadView, which dereferences them and whose lambdas
// keep references to them. They are not replaced during the life of this object, so those
// references hold as long as it does.
VLUserPreferencesIntegrationViewController::VLUserPreferencesIntegrationViewController(QObject* parent)
    : VLViewController(parent)
    , m_gitHubSchemeHandlerController(
          std::make_unique<VLSchemeHandlerController>(QStringLiteral("x-github-client")))
    , m_sourceTreeSchemeHandlerController(
          std::make_unique<VLSchemeHandlerController>(QStringLiteral("sourcetree")))
{
    setIdentifier(QStringLiteral("VLUserPreferencesIntegrationViewController"));
}

QWidget* VLUserPreferencesIntegrationViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(40, 20, 40, 20);
    auto* title = new QLabel(tr("Command Line Tool"), view);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto* explanation = new QLabel(
        tr("Once “gitvelto” is installed, “gitvelto .” in a terminal opens the repository of the folder "
           "you are in."),
        view);
    explanation->setWordWrap(true);
    layout->addWidget(explanation);
    auto* row = new QHBoxLayout;
    // Made without a text: updateCommandLineToolState sets “Install” or “Uninstall”, for the first
    // time from viewDidLoad.
    m_installButton = new QPushButton(view);
    m_installButton->setObjectName(QStringLiteral("InstallCLITool"));
    connect(m_installButton, &QPushButton::clicked, this,
            &VLUserPreferencesIntegrationViewController::installOrUninstallCommandLineTool);
    m_updateButton = new QPushButton(QStringLiteral("Update"), view);
    m_updateButton->setObjectName(QStringLiteral("UpdateCLITool"));
    connect(m_updateButton, &QPushButton::clicked, this,
            &VLUserPreferencesIntegrationViewController::updateCommandLineTool);
    m_installationStatusLabel = new QLabel(view);
    m_installationStatusLabel->setObjectName(QStringLiteral("installationStatusLabel"));
    row->addWidget(m_installButton);
    row->addWidget(m_updateButton);
    row->addWidget(m_installationStatusLabel, 1);
    layout->addLayout(row);
    m_errorLabel = new QLabel(view);
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setStyleSheet(QStringLiteral("color: #d03030;"));
    m_errorLabel->hide();
    layout->addWidget(m_errorLabel);
    layout->addSpacing(16);
    auto* links = new QLabel(tr("Links from Web Pages"), view);
    links->setFont(bold);
    layout->addWidget(links);
    auto* form = new QFormLayout;
    m_gitHubSchemeHandlerPopUp =
        addSchemeHandlerPopUp(form, *m_gitHubSchemeHandlerController, "gitHubSchemeHandlerPopUp");
    m_sourceTreeSchemeHandlerPopUp =
        addSchemeHandlerPopUp(form, *m_sourceTreeSchemeHandlerController, "sourceTreeSchemeHandlerPopUp");
    // This gives the two boxes and their row labels the view as parent. The form belonged to no
    // widget while addSchemeHandlerPopUp ran, so the boxes were created without one.
    layout->addLayout(form);
    layout->addStretch();
    return view;
}

// Defined here and not in the header, where VLSchemeHandlerController is only forward-declared:
// the unique_ptr members need the complete type to delete their objects.
VLUserPreferencesIntegrationViewController::~VLUserPreferencesIntegrationViewController() = default;

void VLUserPreferencesIntegrationViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    updateCommandLineToolState();
}

void VLUserPreferencesIntegrationViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    // The window is observed only while the pane shows; viewWillDisappear ends it.
    if (VLWindowObserver* observer = windowObserver())
        observer->startObserving();
    // Shows the state known now, with the last needs-update answer. The version check that follows
    // may answer later and then refreshes the same widgets again.
    updateCommandLineToolState();
    updateVersionCheckFlag();
    reloadSchemeHandlers();
}

void VLUserPreferencesIntegrationViewController::viewWillDisappear()
{
    if (VLWindowObserver* observer = windowObserver())
        observer->stopObserving();
    VLViewController::viewWillDisappear();
}

// The tool or the installed applications may have changed while another window was in front. The
// tool's widgets are refreshed by way of the version check's answer, the boxes by a reload of each
// controller.
void VLUserPreferencesIntegrationViewController::windowDidBecomeMain(const Notification&)
{
    updateVersionCheckFlag();
    reloadSchemeHandlers();
}

QComboBox* VLUserPreferencesIntegrationViewController::addSchemeHandlerPopUp(
    QFormLayout* form, VLSchemeHandlerController& controller, const char* name)
{
    auto* popUp = new QComboBox(form->parentWidget());
    popUp->setObjectName(QString::fromLatin1(name));
    popUp->setPlaceholderText(tr("No application installed"));
    // Stays disabled until fillSchemeHandlerPopUp has put at least one entry in it.
    popUp->setEnabled(false);
    // activated fires only for a choice by the user, not for setCurrentIndex, so filling the box
    // does not set a handler. Once the answer is in, the box is filled again from the controller,
    // so it shows the default the controller then reports and not merely the row that was clicked.
    // The reference to the controller is good whenever self is, because this object owns it.
    connect(popUp, &QComboBox::activated, this, [this, popUp, &controller](int index) {
        const QPointer<VLUserPreferencesIntegrationViewController> self(this);
        controller.setDefaultHandler(popUp->itemData(index).toString(),
                                     [self, popUp, &controller](const ErrorPtr& error) {
                                         if (!self)
                                             return;
                                         self->presentError(error);
                                         self->fillSchemeHandlerPopUp(popUp, controller);
                                     });
    });
    form->addRow(tr("Open “%1” links with:").arg(controller.scheme()), popUp);
    return popUp;
}

void VLUserPreferencesIntegrationViewController::reloadSchemeHandlers()
{
    const QPointer<VLUserPreferencesIntegrationViewController> self(this);
    // The bindings are copied into the lambda by name. The box is a QPointer and is tested before
    // use; the controller is a raw pointer, valid while self is. A reload's error is not shown:
    // the box is filled with whatever the controller holds.
    for (const auto& [controller, popUp] :
         {std::pair{m_gitHubSchemeHandlerController.get(), m_gitHubSchemeHandlerPopUp},
          std::pair{m_sourceTreeSchemeHandlerController.get(), m_sourceTreeSchemeHandlerPopUp}})
        controller->reload([self, controller = controller, popUp = popUp](const ErrorPtr&) {
            if (self && popUp)
                self->fillSchemeHandlerPopUp(popUp, *controller);
        });
}

// The desktop's default shows even when no entry of the data folders names it.
void VLUserPreferencesIntegrationViewController::fillSchemeHandlerPopUp(
    QComboBox* popUp, const VLSchemeHandlerController& controller)
{
    popUp->clear();
    // -1 means no current row, which makes the box show its placeholder text.
    int selected = -1;
    for (const VLSchemeHandlerController::Handler& handler : controller.handlers()) {
        popUp->addItem(handler.name, handler.desktopEntry);
        if (handler.desktopEntry == controller.defaultHandler())
            selected = popUp->count() - 1;
    }
    // A default that is not among the handlers is appended under its raw entry name. With three
    // handlers and an unlisted default, the new row is the fourth and selected becomes 3.
    if (selected < 0 && !controller.defaultHandler().isEmpty()) {
        popUp->addItem(controller.defaultHandler(), controller.defaultHandler());
        selected = popUp->count() - 1;
    }
    popUp->setCurrentIndex(selected);
    // With no application for the scheme there is nothing to choose: the box says so, not blank.
    popUp->setEnabled(popUp->count() > 0);
}

// Asks the services anew on each call, so it can follow any action, failed or not. A service
// callback that is not set counts as “not installed” or as an empty path.
void VLUserPreferencesIntegrationViewController::updateCommandLineToolState()
{
    const VLUserPreferencesApplicationServices& services = VLUserPreferencesApplicationServices::shared();
    m_commandLineToolInstalled = services.isCommandLineToolInstalled && services.isCommandLineToolInstalled();
    m_installButton->setEnabled(bool(services.installCommandLineTool));
    m_installButton->setText(m_commandLineToolInstalled ? tr("Uninstall") : tr("Install"));
    m_updateButton->setVisible(m_commandLineToolInstalled && m_commandLineToolNeedsUpdate);
    QString path =
        services.commandLineToolInstallationPath ? services.commandLineToolInstallationPath() : QString();
    const QString home = QDir::homePath();
    // Shortens a path under the home folder: with home “/home/u”, “/home/u/bin/gitvelto” becomes
    // “~/bin/gitvelto”. The slash in the test keeps “/home/u2/bin” from matching.
    if (path.startsWith(home + QLatin1Char('/')))
        path = QStringLiteral("~") + path.mid(home.size());
    m_installationStatusLabel->setText(m_commandLineToolInstalled ? tr("Installed at %1").arg(path)
                                                                  : QString());
}

void VLUserPreferencesIntegrationViewController::updateVersionCheckFlag()
{
    const VLUserPreferencesApplicationServices& services = VLUserPreferencesApplicationServices::shared();
    if (!services.checkCommandLineToolVersion)
        return;
    const QPointer<VLUserPreferencesIntegrationViewController> self(this);
    services.checkCommandLineToolVersion([self](bool needsUpdate) {
        if (self)
            self->controllerDidCheckCommandLineVersion(needsUpdate);
    });
}

void VLUserPreferencesIntegrationViewController::controllerDidCheckCommandLineVersion(bool needsUpdate)
{
    // The version check must deliver its answer on the main thread, as widgets are changed from
    // here.
    VL_ASSERT_MAIN_THREAD();
    m_commandLineToolNeedsUpdate = needsUpdate;
    updateCommandLineToolState();
}

void VLUserPreferencesIntegrationViewController::installOrUninstallCommandLineTool()
{
    const VLUserPreferencesApplicationServices& services = VLUserPreferencesApplicationServices::shared();
    ErrorPtr error;
    const bool done = m_commandLineToolInstalled ? services.uninstallCommandLineTool(&error)
                                                 : services.installCommandLineTool(&error);
    // A success passes null, which also clears the message of an earlier failure.
    presentError(done ? nullptr : error);
    // The flag still holds the state from before the action, so this branch follows an install. An
    // old “needs update” answer must not carry over to a newly installed tool.
    if (!m_commandLineToolInstalled)
        m_commandLineToolNeedsUpdate = false;
    updateCommandLineToolState();
}

// The controller replaces the installed tool in one step: a failed update leaves the old one.
void VLUserPreferencesIntegrationViewController::updateCommandLineTool()
{
    ErrorPtr error;
    const bool done = VLUserPreferencesApplicationServices::shared().updateCommandLineTool(&error);
    presentError(done ? nullptr : error);
    // After a failure the flag stays set, so the Update button remains for another try.
    if (done)
        m_commandLineToolNeedsUpdate = false;
    updateCommandLineToolState();
}

void VLUserPreferencesIntegrationViewController::presentError(const ErrorPtr& error)
{
    // Null means “no error” and takes the last message away.
    if (!error) {
        m_errorLabel->hide();
        return;
    }
    const QString reason = error->localizedFailureReason();
    // The title and the reason on lines of their own, as an alert shows them.
    m_errorLabel->setText(error->localizedDescription() +
                          (reason.isEmpty() ? QString() : QLatin1Char('\n') + reason));
    m_errorLabel->show();
}
