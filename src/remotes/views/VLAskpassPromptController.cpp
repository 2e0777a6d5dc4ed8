#include "VLAskpassPromptController.h"

#include "VLAskpassPromptServer.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLAskpassPromptController", source);
}

bool isSecretPrompt(const QString& prompt)
{
    const QString lower = prompt.toLower();
    return lower.contains(QLatin1String("password")) || lower.contains(QLatin1String("passphrase")) ||
           lower.startsWith(QLatin1String("username for"));
}

} // namespace

void VLAskpassPromptController::install()
{
    VLAskpassPromptServer& server = VLAskpassPromptServer::sharedServer();
    server.setPromptHandler(&VLAskpassPromptController::answerPrompt);
    server.start();
}

std::optional<QString> VLAskpassPromptController::answerPrompt(const QString& prompt)
{
    QWidget* parent = QApplication::activeWindow();
    if (isSecretPrompt(prompt)) {
        bool accepted = false;
        const bool isUsername = prompt.toLower().startsWith(QLatin1String("username for"));
        const QString answer =
            QInputDialog::getText(parent, text("Authentication Required"), prompt,
                                  isUsername ? QLineEdit::Normal : QLineEdit::Password, QString(), &accepted);
        return accepted && !answer.isEmpty() ? std::optional<QString>(answer) : std::nullopt;
    }
    // ssh's confirmation of an unknown host key, fingerprint included, and its like.
    QMessageBox box(QMessageBox::Question, text("Connect to Host?"), prompt, QMessageBox::NoButton, parent);
    box.setObjectName(QStringLiteral("askpassConfirmation"));
    QPushButton* connect = box.addButton(text("Connect"), QMessageBox::AcceptRole);
    box.addButton(text("Cancel"), QMessageBox::RejectRole);
    box.exec();
    return box.clickedButton() == connect ? QStringLiteral("yes") : QStringLiteral("no");
}
