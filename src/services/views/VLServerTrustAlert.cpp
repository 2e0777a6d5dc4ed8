/*
 * Builds the alert, opens it as a sheet on the window and returns it, while the answer arrives
 * through the callback given to KDBeginSheet.
 */
#include "VLServerTrustAlert.h"

#include "KDSheet.h"

#include <QCoreApplication>
#include <QMessageBox>
#include <QPushButton>

QMessageBox* VLBeginServerTrustAlert(QWidget* window, const Error& error, const QByteArray& publicKeySHA256,
                                     std::function<void()> trusted)
{
    auto* alert = new QMessageBox(QMessageBox::Critical, error.localizedDescription(), QString(),
                                  QMessageBox::NoButton, window);
    alert->setObjectName(QStringLiteral("serverTrustAlert"));
    alert->setTextFormat(Qt::PlainText);
    alert->setText(error.localizedDescription());
    // The digest is written as hex pairs split by colons, so the bytes AB 01 read "ab:01".
    alert->setInformativeText(
        error.localizedFailureReason() + QStringLiteral("\n\n") +
        QCoreApplication::translate("VLServerTrustAlert", "SHA-256 of the server's public key: %1")
            .arg(QString::fromLatin1(publicKeySHA256.toHex(':'))));
    QPushButton* trust = alert->addButton(QCoreApplication::translate("VLServerTrustAlert", "Trust Server"),
                                          QMessageBox::AcceptRole);
    alert->addButton(QCoreApplication::translate("VLServerTrustAlert", "Cancel"), QMessageBox::RejectRole);
    KDBeginSheet(alert, window, [alert, trust, trusted = std::move(trusted)](int) {
        // The clicked button is compared because QMessageBox gives no meaningful result code for
        // buttons added by hand; Cancel or closing the alert counts as not trusted.
        const bool isTrusted = alert->clickedButton() == trust;
        alert->deleteLater();
        if (isTrusted && trusted)
            trusted();
    });
    return alert;
}
