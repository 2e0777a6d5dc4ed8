/*
 * Shows a warning sheet about differing e-mail addresses and reports the answer through a
 * callback. present() returns without the answer; the handler runs when the message box finishes,
 * after the checkbox has been evaluated.
 */
#include "VLNonMatchingGPGKeyAlert.h"

#include "KDSheet.h"
#include "UserDefaults.h"
#include "VLGPGKeyManager.h"
#include "VLProductWebsiteController.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

// The strings are looked up in this translation context. Under another context name the existing
// translations would not be found.
QString text(const char* source)
{
    return QCoreApplication::translate("VLWorkingCopyCommitViewController", source);
}

} // namespace

void VLNonMatchingGPGKeyAlert::present(QWidget* window, const QString& keyEmail, const QString& userEmail,
                                       std::function<void(bool commits)> handler)
{
    auto* alert = new QMessageBox(window);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Warning);
    alert->setText(text("Do you want to commit with a non-matching GPG key?"));
    alert->setInformativeText(
        text("The GPG key's email “%1” does not match the Git user's email “%2”. Some services will not "
             "validate the signature if these emails are different.")
            .arg(keyEmail, userEmail));
    QPushButton* commit = alert->addButton(text("Commit"), QMessageBox::AcceptRole);
    alert->addButton(text("Cancel"), QMessageBox::RejectRole);
    QPushButton* help = alert->addButton(QMessageBox::Help);
    alert->setDefaultButton(commit);
    alert->setCheckBox(new QCheckBox(text("Do not show this warning again"), alert));
    // Help answers without ending the sheet.
    help->disconnect();
    QObject::connect(help, &QPushButton::clicked, alert, [] {
        VLProductWebsiteController().openHelpWebsiteWithPath(QStringLiteral("integration/gpg/mac"));
    });
    QObject::connect(
        alert, &QMessageBox::finished, alert, [alert, commit, handler = std::move(handler)](int) {
            if (alert->checkBox()->isChecked())
                UserDefaults::standardUserDefaults().setValue(
                    QString::fromLatin1(VLUserDefaultsEnsureGPGKeyEmailMatchesCommitterEmail), false);
            // Cancel and Escape both compare unequal to the Commit button and so give false.
            handler(alert->clickedButton() == commit);
        });
    KDBeginSheet(alert, window, nullptr);
}
