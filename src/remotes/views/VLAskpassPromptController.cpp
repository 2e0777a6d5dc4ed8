#include "VLAskpassPromptController.h"

#include "KDSheet.h"
#include "KDSocketConnection.h"
#include "KDWindowController.h"
#include "VLAskpassPromptServer.h"
#include "VLDialogueViewController.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLMainWindowControllerManager.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QVBoxLayout>
#include <functional>
#include <memory>
#include <utility>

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
    const bool asksForAPassphrase =
        question.prompt.contains(QLatin1String("passphrase"), Qt::CaseInsensitive);
    const bool asksForAPassword = question.prompt.contains(QLatin1String("password"), Qt::CaseInsensitive);
    if (question.wasStoredAnswerRefused) {
        if (asksForAPassphrase)
            return text("The passphrase kept in the keyring was refused. Type the current one: remembered, "
                        "it replaces the kept one.");
        if (asksForAPassword)
            return text("The server refused the password kept in the keyring. Type the current one: "
                        "remembered, it replaces the kept one.");
        return text("The server refused the answer kept in the keyring. Type the current one: remembered, "
                    "it replaces the kept one.");
    }
    if (!question.wasEarlierAnswerRefused)
        return {};
    if (asksForAPassphrase)
        return text("The passphrase you typed was refused. Try again.");
    if (asksForAPassword)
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

// The window of the repository git runs in (a submodule's folder lies inside its repository's), or
// none: a check or a clone runs outside any repository.
QWidget* windowOfRepositoryAt(const QString& workingDirectory)
{
    const QString folder = QFileInfo(workingDirectory).canonicalFilePath();
    if (folder.isEmpty())
        return nullptr;
    QWidget* found = nullptr;
    qsizetype foundLength = 0;
    for (const auto& controller : VLMainWindowControllerManager::sharedManager().mainWindowControllers()) {
        const std::shared_ptr<VLGitRepository> repository = controller->repository();
        QWidget* window = controller->window();
        if (!repository || !window || !window->isVisible())
            continue;
        const QString root = QFileInfo(repository->fileURL().toLocalFile()).canonicalFilePath();
        if (root.isEmpty() || root.size() <= foundLength)
            continue;
        if (folder == root || folder.startsWith(root + QLatin1Char('/'))) {
            found = window;
            foundLength = root.size();
        }
    }
    return found;
}

// The window the question is asked over: its repository's, else the front one. Once an earlier
// prompt has closed no window may be active, and a dialogue without a parent opened in the middle
// of the screen, over the buttons of the sheet that waits for git.
QWidget* windowAskedOver(const VLAskpassPromptServer::Question& question)
{
    if (QWidget* window = windowOfRepositoryAt(question.workingDirectory))
        return window;
    if (QWidget* window = QApplication::activeWindow())
        return window;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && qobject_cast<QMainWindow*>(top))
            return top;
    return nullptr;
}

// The password field's dialogue; `answer` reads it once it is accepted.
QDialog* secretDialogue(const VLAskpassPromptServer::Question& question, QWidget* parent,
                        std::function<std::optional<VLAskpassPromptServer::Answer>()>* answer)
{
    const QString& prompt = question.prompt;
    auto* dialogue = new QDialog(parent);
    dialogue->setObjectName(QStringLiteral("askpassSecret"));
    dialogue->setWindowTitle(text("Authentication Required"));
    // As wide as the sheets: Qt opened it 200 wide, the prompt's URL broken over lines.
    dialogue->setMinimumWidth(VLDialogueViewController::MinimumWidth);
    auto* layout = new QVBoxLayout(dialogue);
    if (const QString refused = refusalText(question); !refused.isEmpty()) {
        auto* refusal = new QLabel(refused, dialogue);
        refusal->setObjectName(QStringLiteral("askpassRefusalLabel"));
        refusal->setWordWrap(true);
        layout->addWidget(refusal);
    }
    auto* label = new QLabel(prompt, dialogue);
    label->setWordWrap(true);
    layout->addWidget(label);
    // git-svn's "Username: " and "Password for 'root': " do not say who asks.
    const QString host = question.server.host();
    if (!host.isEmpty() && !prompt.contains(host, Qt::CaseInsensitive)) {
        auto* server =
            new QLabel(text("Server: %1").arg(question.server.toString(QUrl::RemoveUserInfo)), dialogue);
        server->setObjectName(QStringLiteral("askpassServerLabel"));
        server->setWordWrap(true);
        layout->addWidget(server);
    }
    auto* field = new QLineEdit(dialogue);
    field->setObjectName(QStringLiteral("askpassAnswerField"));
    field->setEchoMode(asksForAUserName(prompt) ? QLineEdit::Normal : QLineEdit::Password);
    layout->addWidget(field);
    QCheckBox* remembers = nullptr;
    if (question.canBeRemembered) {
        remembers = new QCheckBox(text("Remember in the keyring"), dialogue);
        remembers->setObjectName(QStringLiteral("askpassRememberBox"));
        // The user chose to keep one: left unticked, the refused one would be tried first again.
        remembers->setChecked(question.wasStoredAnswerRefused);
        layout->addWidget(remembers);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialogue);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialogue, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialogue, &QDialog::reject);
    layout->addWidget(buttons);
    *answer = [dialogue, field, remembers]() -> std::optional<VLAskpassPromptServer::Answer> {
        if (dialogue->result() != QDialog::Accepted || field->text().isEmpty())
            return std::nullopt;
        return VLAskpassPromptServer::Answer(field->text(), remembers && remembers->isChecked());
    };
    return dialogue;
}

// ssh's confirmation of an unknown host key, fingerprint included, and its like.
QDialog* hostQuestionBox(const VLAskpassPromptServer::Question& question, QWidget* parent,
                         std::function<std::optional<VLAskpassPromptServer::Answer>()>* answer)
{
    auto* box = new QMessageBox(QMessageBox::Question, text("Connect to Host?"),
                                hostQuestionText(question.prompt), QMessageBox::NoButton, parent);
    box->setTextFormat(Qt::PlainText);
    box->setObjectName(QStringLiteral("askpassConfirmation"));
    QPushButton* connect = box->addButton(text("Connect"), QMessageBox::AcceptRole);
    // Trusting a host takes a click: Return, perhaps meant for the window below, refuses, as ssh
    // itself wants "yes" typed out.
    box->setDefaultButton(box->addButton(text("Cancel"), QMessageBox::RejectRole));
    // Cancel is the user's: no answer, so that the run ends as cancelled, not as a failed connection
    // (ssh reads a helper that answers nothing as "no").
    *answer = [box, connect]() -> std::optional<VLAskpassPromptServer::Answer> {
        if (box->clickedButton() != connect)
            return std::nullopt;
        return VLAskpassPromptServer::Answer(QStringLiteral("yes"));
    };
    return box;
}

} // namespace

void VLAskpassPromptController::install()
{
    VLAskpassPromptServer& server = VLAskpassPromptServer::sharedServer();
    server.setPromptHandler(&VLAskpassPromptController::answerPrompt);
    server.start();
}

void VLAskpassPromptController::answerPrompt(const VLAskpassPromptServer::Question& question,
                                             VLAskpassPromptServer::Reply reply)
{
    // A helper that stopped waiting (git gave up) takes no answer: its prompt goes.
    if (question.asker && !question.asker->isConnected()) {
        reply(std::nullopt);
        return;
    }
    QWidget* const window = windowAskedOver(question);
    std::function<std::optional<VLAskpassPromptServer::Answer>()> answer;
    QDialog* dialogue = isYesOrNoQuestion(question.prompt) ? hostQuestionBox(question, window, &answer)
                                                           : secretDialogue(question, window, &answer);
    // Given once, whichever comes first: the user's answer or cancel, the helper going away, the
    // window closing, the dialogue going with a window that is deleted.
    auto pending = std::make_shared<VLAskpassPromptServer::Reply>(std::move(reply));
    const auto give = [pending](std::optional<VLAskpassPromptServer::Answer> given) {
        if (VLAskpassPromptServer::Reply replied = std::exchange(*pending, nullptr))
            replied(std::move(given));
    };
    QObject::connect(dialogue, &QDialog::finished, dialogue, [dialogue, answer, give] {
        give(answer());
        dialogue->deleteLater();
    });
    QObject::connect(dialogue, &QObject::destroyed, qApp, [give] { give(std::nullopt); });
    if (question.asker)
        QObject::connect(question.asker, &KDSocketConnection::disconnected, dialogue, &QDialog::reject);
    if (KDWindowController* owner = KDWindowController::windowControllerForWindow(window))
        QObject::connect(owner, &KDWindowController::windowDidClose, dialogue, &QDialog::reject);
    // Window-modal: the other windows, and their own questions, go on. Over the sheet waiting for
    // git, but after an error the window shows (a remote of Fetch All that failed): over it, the
    // prompt hid what the error said.
    if (window)
        KDBeginSheet(dialogue, window, {}, KDSheetTurn::AsQuestion);
    else
        dialogue->open();
}
