/*
 * Turns errors into alerts with credentials redacted, shown either application-modally or as a
 * sheet on a window. Both ways first pass shouldPresentError, which drops cancellations, and then
 * build the alert with redactedAlertWithError. Sheets are noted in m_alerts until they end, which
 * is what alerts() reports from.
 */
#include "VLErrorController.h"

#include "Assert.h"
#include "KDAlert.h"
#include "KDSheet.h"
#include "VLAppErrors.h"
#include "VLGitErrorAccessoryViewController.h"
#include "VLSecretRedactor.h"

#include <QMessageBox>

namespace {

// Error texts may quote remote URLs with their credentials. An error that a Git command caused
// shows that command's output under its texts.
std::unique_ptr<QMessageBox> redactedAlertWithError(const ErrorPtr& error)
{
    auto alert = KDAlert::alertWithError(error);
    alert->setText(VLSecretRedactor::redactedString(alert->text()));
    alert->setInformativeText(VLSecretRedactor::redactedString(alert->informativeText()));
    if (VLGitErrorAccessoryViewController::hasGitOutput(*error)) {
        // The alert is the accessory's parent and deletes it with itself, so the plain pointer
        // needs no clean-up here.
        auto* accessory = new VLGitErrorAccessoryViewController(alert.get());
        accessory->setGitError(error);
        KDAlert::setAccessoryView(alert.get(), accessory->view());
    }
    return alert;
}

} // namespace

VLErrorController& VLErrorController::sharedController()
{
    static VLErrorController controller;
    return controller;
}

bool VLErrorController::shouldPresentError(const ErrorPtr& error) const
{
    // Error codes are distinct only within their domain, so both are compared: an error of another
    // domain with the same number is still shown. The error is dereferenced, so callers rule out
    // null first.
    return !(VLAppErrors::isAppErrorDomain(*error) &&
             error->code() == int(VLApplicationErrorCode::VLApplicationCancellationError));
}

void VLErrorController::presentError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(error, "error");
    if (!error || !shouldPresentError(error))
        return;
    redactedAlertWithError(error)->exec();
}

void VLErrorController::presentError(const ErrorPtr& error, QWidget* window)
{
    VL_ASSERT_MAIN_THREAD();
    VL_PARAMETER_ASSERT(error, "error");
    VL_PARAMETER_ASSERT(window, "window");
    if (!error || !window || !shouldPresentError(error))
        return;
    // The window owns the alert while its sheet runs; the alert goes when the sheet ends.
    QMessageBox* alert = redactedAlertWithError(error).release();
    m_alerts.append(alert);
    KDBeginSheet(
        alert, window,
        [this, alert](int) {
            // Taken off the list before deletion. The alert is still ending its sheet here, so
            // deleteLater puts its destruction off until control is back in the event loop.
            m_alerts.removeAll(alert);
            alert->deleteLater();
        },
        KDSheetTurn::AfterEarlierReports);
}

QList<QMessageBox*> VLErrorController::alerts() const
{
    QList<QMessageBox*> alerts;
    // An entry turns null when its alert is destroyed in some other way, for instance along with
    // its window; such entries are skipped.
    for (const QPointer<QMessageBox>& alert : m_alerts)
        if (alert)
            alerts.append(alert);
    return alerts;
}
