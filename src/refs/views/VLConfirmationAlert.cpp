#include "VLConfirmationAlert.h"

#include "KDSheet.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <algorithm>

void VLConfirmationAlert::present(QWidget* window, const QString& text, const QString& informativeText,
                                  const QString& confirmTitle, std::function<void(bool confirmed)> handler)
{
    auto* alert = new QMessageBox(window);
    alert->setAttribute(Qt::WA_DeleteOnClose);
    alert->setIcon(QMessageBox::Question);
    alert->setText(text);
    alert->setInformativeText(informativeText);
    // A message box is as wide as its title needs: a short title would leave the question in a column
    // a few words wide. About fifty characters a line, or the question's own width when shorter.
    if (auto* informative = alert->findChild<QLabel*>(QStringLiteral("qt_msgbox_informativelabel"))) {
        const QFontMetrics metrics = informative->fontMetrics();
        informative->setMinimumWidth(
            std::min(metrics.horizontalAdvance(informativeText), metrics.averageCharWidth() * 50));
    }
    QPushButton* confirm = alert->addButton(confirmTitle, QMessageBox::AcceptRole);
    alert->addButton(QCoreApplication::translate("VLConfirmationAlert", "Cancel"), QMessageBox::RejectRole);
    alert->setDefaultButton(confirm);
    QObject::connect(
        alert, &QMessageBox::finished, alert,
        [alert, confirm, handler = std::move(handler)](int) { handler(alert->clickedButton() == confirm); });
    KDBeginSheet(alert, window, nullptr);
}
