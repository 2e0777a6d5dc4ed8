/*
 * Builds a question box on the heap, connects its end to the handler and starts it as a sheet of
 * the window. The box deletes itself on closing, so present() has nothing to free.
 */
#include "VLConfirmationAlert.h"

#include "KDSheet.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>
#include <utility>

void VLConfirmationAlert::present(QWidget* window, const QString& text, const QString& informativeText,
                                  const QString& confirmTitle, std::function<void(bool confirmed)> handler)
{
    auto* alert = new QMessageBox(window);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Question);
    alert->setText(text);
    alert->setInformativeText(informativeText);
    QPushButton* confirm = alert->addButton(confirmTitle, QMessageBox::AcceptRole);
    // The confirming button deletes, replaces or rewrites: a Return must not choose it.
    alert->setDefaultButton(alert->addButton(QCoreApplication::translate("VLConfirmationAlert", "Cancel"),
                                             QMessageBox::RejectRole));
    // The clicked button decides, not the result number, which is opaque for custom buttons.
    // Connected before the sheet begins, so no ending is missed.
    QObject::connect(
        alert, &QMessageBox::finished, alert,
        [alert, confirm, handler = std::move(handler)](int) { handler(alert->clickedButton() == confirm); });
    KDBeginSheet(alert, window, nullptr);
}
