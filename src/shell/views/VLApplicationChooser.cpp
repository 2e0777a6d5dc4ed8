#include "VLApplicationChooser.h"

#include "KDFileDialog.h"
#include "VLOpenFileController.h"

#include <QApplication>
#include <QStandardPaths>

void VLApplicationChooser::openFilesInChosenApplication(const QList<QUrl>& fileURLs)
{
    if (fileURLs.isEmpty())
        return;
    const QStringList folders = QStandardPaths::standardLocations(QStandardPaths::ApplicationsLocation);
    const QString application = KDFileDialog::chooseFile(
        nullptr, QApplication::translate("VLApplicationChooser", "Choose Application"), folders.value(0),
        QApplication::translate("VLApplicationChooser", "Applications (*.desktop)"));
    if (!application.isEmpty())
        VLOpenFileController::sharedController().openFiles(fileURLs, application);
}
