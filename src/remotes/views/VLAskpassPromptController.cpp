#include "VLAskpassPromptController.h"

#include "KDSheet.h"
#include "KDSocketConnection.h"
#include "VLAskpassPromptServer.h"
#include "VLDialogueViewController.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>

namespace {

QString text(const char* source)
{
    return QApplication::translate("VLAskpassPromptController", source);
}

// Only ssh's question about an unknown host is answered by a button; every other prompt (git's
// "Username for …", git-svn's bare "Username: ", a PIN, a passphrase) wants typed text.
bool isYesOrNoQuestion(const QString& prompt)
{
    return prompt.contains(QLatin1String("(yes/no"), Qt::CaseInsensitive);
}

bool asksForAUserName(const QString& prompt)
{
    return prompt.contains(QLatin1String("username"), Qt::CaseInsensitive);
}

// Why the user is asked again, or nothing: ssh asks a wrong passphrase or password again with the
// very same prompt.
QString refusalText(const VLAskpassPromptServer::Question& question)
{
    if (question.wasStoredAnswerRefused)
        return text("The server refused the answer kept in the keyring.");
    if (!question.wasEarlierAnswerRefused)
        return {};
    if (question.prompt.contains(QLatin1String("passphrase"), Qt::CaseInsensitive))
        return text("The passphrase you typed was refused. Try again.");
    if (question.prompt.contains(QLatin1String("password"), Qt::CaseInsensitive))
        return text("The password you typed was refused. Try again.");
    return text("The answer you typed was refused. Try again.");
}

// ssh ends its host question with the answers it reads from a terminal, "(yes/no/[fingerprint])?":
// here the buttons answer it.
QString hostQuestionText(const QString& prompt)
{
    static const QRegularExpression typedAnswers(QStringLiteral("\\s*\\(yes/no[^)]*\\)\\s*\\?\\s*$"),
                                                 QRegularExpression::CaseInsensitiveOption);
    return QString(prompt).replace(typedAnswers, QStringLiteral("?"));
}

// The window the question is asked over: the front one, and the sheet on it if one is up. Once an
// earlier prompt has closed no window may be active, and a dialogue without a parent opened in the
// middle of the screen, over the buttons of the sheet that waits for git.
QWidget* frontWindow()
{
    QWidget* window = QApplication::activeWindow();
    if (!window) {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (top->isVisible() && qobject_cast<QMainWindow*>(top)) {
                window = top;
                break;
            }
    }
    while (QDialog* sheet = KDAttachedSheet(window))
        window = sheet;
    return window;
}

} // namespace

void VLAskpassPromptController::install()
{
    VLAskpassPromptServer& server = VLAskpassPromptServer::sharedServer();
    server.setPromptHandler(&VLAskpassPromptController::answerPrompt);
    server.start();
}

std::optional<VLAskpassPromptServer::Answer>
VLAskpassPromptController::answerPrompt(const VLAskpassPromptServer::Question& question)
{
    const QString& prompt = question.prompt;
    QWidget* parent = frontWindow();
    // A helper that stopped waiting (git gave up) takes no answer: its prompt goes.
    if (question.asker && !question.asker->isConnected())
        return std::nullopt;
    bool askerWent = false;
    const auto closeWhenTheAskerGoes = [&](QDialog* dialogue) {
        if (question.asker)
            QObject::connect(question.asker, &KDSocketConnection::disconnected, dialogue, [&, dialogue] {
                askerWent = true;
                dialogue->reject();
            });
    };
    if (!isYesOrNoQuestion(prompt)) {
        QDialog dialogue(parent);
        dialogue.setObjectName(QStringLiteral("askpassSecret"));
        dialogue.setWindowTitle(text("Authentication Required"));
        // As wide as the sheets: Qt opened it 200 wide, the prompt's URL broken over lines.
        dialogue.setMinimumWidth(VLDialogueViewController::MinimumWidth);
        auto* layout = new QVBoxLayout(&dialogue);
        if (const QString refused = refusalText(question); !refused.isEmpty()) {
            auto* refusal = new QLabel(refused, &dialogue);
            refusal->setObjectName(QStringLiteral("askpassRefusalLabel"));
            refusal->setWordWrap(true);
            layout->addWidget(refusal);
        }
        auto* label = new QLabel(prompt, &dialogue);
        label->setWordWrap(true);
        layout->addWidget(label);
        // git-svn's "Username: " and "Password for 'root': " do not say who asks.
        const QString host = question.server.host();
        if (!host.isEmpty() && !prompt.contains(host, Qt::CaseInsensitive)) {
            auto* server =
                new QLabel(text("Server: %1").arg(question.server.toString(QUrl::RemoveUserInfo)), &dialogue);
            server->setObjectName(QStringLiteral("askpassServerLabel"));
            server->setWordWrap(true);
            layout->addWidget(server);
        }
        auto* field = new QLineEdit(&dialogue);
        field->setObjectName(QStringLiteral("askpassAnswerField"));
        field->setEchoMode(asksForAUserName(prompt) ? QLineEdit::Normal : QLineEdit::Password);
        layout->addWidget(field);
        QCheckBox* remembers = nullptr;
        if (question.canBeRemembered) {
            remembers = new QCheckBox(text("Remember in the keyring"), &dialogue);
            remembers->setObjectName(QStringLiteral("askpassRememberBox"));
            layout->addWidget(remembers);
        }
        auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialogue);
        QObject::connect(buttons, &QDialogButtonBox::accepted, &dialogue, &QDialog::accept);
        QObject::connect(buttons, &QDialogButtonBox::rejected, &dialogue, &QDialog::reject);
        layout->addWidget(buttons);
        closeWhenTheAskerGoes(&dialogue);
        if (parent)
            KDPlaceAsSheet(&dialogue, parent);
        if (dialogue.exec() != QDialog::Accepted || field->text().isEmpty())
            return std::nullopt;
        return VLAskpassPromptServer::Answer(field->text(), remembers && remembers->isChecked());
    }
    // ssh's confirmation of an unknown host key, fingerprint included, and its like.
    QMessageBox box(QMessageBox::Question, text("Connect to Host?"), hostQuestionText(prompt),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("askpassConfirmation"));
    QPushButton* connect = box.addButton(text("Connect"), QMessageBox::AcceptRole);
    // Trusting a host takes a click: Return, perhaps meant for the window below, refuses, as ssh
    // itself wants "yes" typed out.
    box.setDefaultButton(box.addButton(text("Cancel"), QMessageBox::RejectRole));
    closeWhenTheAskerGoes(&box);
    box.exec();
    // Cancel is the user's: no answer, so that the run ends as cancelled, not as a failed connection
    // (ssh reads a helper that answers nothing as "no").
    if (askerWent || box.clickedButton() != connect)
        return std::nullopt;
    return VLAskpassPromptServer::Answer(QStringLiteral("yes"));
}
