#include "KDAlert.h"

#include "Assert.h"
#include "KDSheet.h"

std::unique_ptr<QMessageBox> KDAlert::alertWithError(const ErrorPtr& error)
{
    VL_PARAMETER_ASSERT(error, "error");
    auto alert = std::make_unique<QMessageBox>();
    alert->setIcon(QMessageBox::Warning);
    // Error texts come from Git and remote hosts; never let them be read as markup.
    alert->setTextFormat(Qt::PlainText);
    alert->setText(error->localizedDescription());
    QStringList details;
    for (const QString& text : {error->localizedFailureReason(), error->localizedRecoverySuggestion()}) {
        if (!text.isEmpty())
            details << text;
    }
    alert->setInformativeText(details.join(QStringLiteral("\n\n")));
    alert->setStandardButtons(QMessageBox::Ok);
    return alert;
}

void KDAlert::presentError(const ErrorPtr& error, QWidget* window,
                           std::function<void(QMessageBox::StandardButton)> completionHandler)
{
    VL_PARAMETER_ASSERT(window, "window");
    QMessageBox* alert = alertWithError(error).release(); // the sheet's window owns it until it closes
    alert->setAttribute(Qt::WA_DeleteOnClose);
    KDBeginSheet(alert, window, [alert, handler = std::move(completionHandler)](int) {
        if (handler)
            handler(alert->standardButton(alert->clickedButton()));
    });
}
