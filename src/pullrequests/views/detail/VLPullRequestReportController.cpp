/*
 * Makes a diagnose report for a pull request, asks the user where to put it and writes it there as
 * JSON. createReportFor starts a creator and returns; the creator's handler passes the finished
 * map to saveReport, which shows the panel, and the panel's answer leads to writeReport. A failed
 * write ends in presentAlert. The repository and the window are held weakly across these waits,
 * since either may be gone by the time the next step runs.
 */
#include "VLPullRequestReportController.h"

#include "Assert.h"
#include "KDAlert.h"
#include "KDSavePanel.h"
#include "VLAppErrors.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"
#include "VLPullRequestReportCreator.h"
#include "VLServicePullRequest.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>
#include <QSaveFile>

namespace {

QString localized(const char* text)
{
    return QCoreApplication::translate("VLPullRequestReportController", text);
}

} // namespace

VLPullRequestReportController& VLPullRequestReportController::shared()
{
    static VLPullRequestReportController controller;
    return controller;
}

void VLPullRequestReportController::createReportFor(const std::shared_ptr<VLServicePullRequest>& pullRequest,
                                                    const std::shared_ptr<VLGitRepository>& repository)
{
    VL_ASSERT_MAIN_THREAD();
    if (!pullRequest || !repository)
        return;
    auto creator = std::make_shared<VLPullRequestReportCreator>(pullRequest, repository);
    // The member owns the creator while it works. Assigning a new one drops this object's hold on
    // the creator of an earlier request.
    m_diagnoseReportCreator = creator;
    const QString fileName = VLPullRequestReportCreator::reportFileName(*pullRequest);
    const std::weak_ptr<VLGitRepository> weakRepository = repository;
    // The controller lives as long as the application; a creator replaced meanwhile never calls.
    creator->createReportWithCompletionHandler([this, fileName, weakRepository](const QVariantMap& report) {
        // lock() gives null when the repository has gone meanwhile. The report is still offered
        // for saving, with the panel on the active window instead.
        saveReport(report, fileName, weakRepository.lock());
    });
}

bool VLPullRequestReportController::writeReport(const QVariantMap& report, const QUrl& destinationURL,
                                                ErrorPtr* error)
{
    // Sets the error and returns false, so that each failing check can end with a single return.
    // Since every false result comes through here, the caller in saveReport can read the error
    // without a null test.
    auto fail = [error](const char* reason) {
        setError(error, VLAppErrors::appErrorWithCode(
                            VLApplicationErrorCode::VLApplicationGenericError,
                            {{QString::fromLatin1(ErrorDescriptionKey), localized("Creating Diagnose Failed")},
                             {QString::fromLatin1(ErrorFailureReasonKey), localized(reason)}}));
        return false;
    };
    // QJsonDocument writes object keys in sorted order.
    const QByteArray data = QJsonDocument(QJsonObject::fromVariantMap(report)).toJson(QJsonDocument::Indented);
    if (data.isEmpty())
        return fail("The diagnose report could not be created.");
    if (!destinationURL.isLocalFile())
        return fail("The diagnose report could not be written.");
    QSaveFile file(destinationURL.toLocalFile());
    // The tests run from left to right and stop at the first failure. QSaveFile writes to a
    // temporary file and puts it in place only in commit(), so a short write leaves a file already
    // at the destination as it was.
    if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit())
        return fail("The diagnose report could not be written.");
    return true;
}

QWidget* VLPullRequestReportController::windowForRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    const auto controller =
        repository ? VLMainWindowControllerManager::sharedManager().windowControllerForRepository(repository) : nullptr;
    // A repository can have a controller without a window, so both are tested before falling back
    // to the active window, which can itself be null.
    if (controller && controller->window())
        return controller->window();
    return QApplication::activeWindow();
}

void VLPullRequestReportController::presentAlert(const QString& message, QWidget* window)
{
    const ErrorPtr error = VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorDescriptionKey), localized("Creating Diagnose Failed")},
         {QString::fromLatin1(ErrorFailureReasonKey), message}});
    // With a window the alert belongs to it; without one exec() runs the alert on its own and
    // blocks until it is answered.
    if (window) {
        KDAlert::presentError(error, window);
        return;
    }
    KDAlert::alertWithError(error)->exec();
}

void VLPullRequestReportController::saveReport(const QVariantMap& report, const QString& fileName,
                                               const std::shared_ptr<VLGitRepository>& repository)
{
    QWidget* window = windowForRepository(repository);
    auto panel = std::make_shared<KDSavePanel>();
    panel->setMessage(localized("Save Report"));
    panel->setPrompt(localized("Save"));
    panel->dialog()->setLabelText(QFileDialog::FileName, localized("Save As:"));
    panel->setAllowedFileTypes({QStringLiteral("json")});
    panel->setNameFieldStringValue(fileName);
    panel->dialog()->setObjectName(QStringLiteral("diagnoseReportPanel"));
    QPointer<QWidget> guardedWindow(window);
    // The closure holds the panel, so the panel outlives this method while a sheet waits for its
    // answer. The window is only guarded: if it closes first, the alert appears on its own.
    auto save = [panel, report, guardedWindow](int response) {
        // Any answer other than 1, or an empty URL, ends without a file and without an alert.
        if (response != 1 || panel->URL().isEmpty())
            return;
        ErrorPtr error;
        if (!writeReport(report, panel->URL(), &error))
            presentAlert(error->localizedFailureReason(), guardedWindow);
    };
    if (window)
        panel->beginSheetModalForWindow(window, save);
    else
        save(panel->runModal());
}
