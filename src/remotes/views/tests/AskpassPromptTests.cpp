#include "KDSheet.h"
#include "KDSocketConnection.h"
#include "KDSocketServer.h"
#include "VLAskpassPromptController.h"
#include "VLDialogueViewController.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Runs `user` on the prompt's dialogue once it is open, from inside its own event loop.
void whenTheDialogueOpens(std::function<void(QDialog*)> user,
                          const QString& name = QStringLiteral("askpassSecret"))
{
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, user, name] {
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialogue = qobject_cast<QDialog*>(top);
                dialogue && dialogue->isVisible() && dialogue->objectName() == name) {
                timer->stop();
                timer->deleteLater();
                user(dialogue);
                return;
            }
    });
    timer->start();
}

// What the user answered once the prompt is done; the application's loop runs meanwhile, as it
// does while a prompt is open.
std::optional<VLAskpassPromptServer::Answer> answerOf(const VLAskpassPromptServer::Question& question)
{
    bool isDone = false;
    std::optional<VLAskpassPromptServer::Answer> answer;
    VLAskpassPromptController::answerPrompt(question,
                                            [&](std::optional<VLAskpassPromptServer::Answer> given) {
                                                answer = std::move(given);
                                                isDone = true;
                                            });
    EXPECT_TRUE(QTest::qWaitFor([&] { return isDone; }, 30000)) << "no reply";
    return answer;
}

} // namespace

// git-svn asks a bare "Username: ": a prompt wants typed text unless it is ssh's yes-or-no question.
TEST(AskpassPrompt, givesEveryPromptButSshsHostQuestionAFieldThatHidesOnlySecrets)
{
    struct Case {
        const char* prompt;
        QLineEdit::EchoMode echo;
    };
    const Case cases[] = {
        {"Username: ", QLineEdit::Normal},
        {"Username for 'https://git.example.com': ", QLineEdit::Normal},
        {"Password for 'ada': ", QLineEdit::Password},
        {"Enter passphrase for key '/home/ada/.ssh/id_ed25519': ", QLineEdit::Password},
        {"Enter PIN for authenticator: ", QLineEdit::Password},
    };
    for (const Case& each : cases) {
        QLineEdit::EchoMode echo = QLineEdit::NoEcho;
        whenTheDialogueOpens([&](QDialog* dialogue) {
            auto* field = dialogue->findChild<QLineEdit*>("askpassAnswerField");
            ASSERT_TRUE(field);
            echo = field->echoMode();
            QTest::keyClicks(field, "ada");
            QTest::mouseClick(dialogue->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        const auto answer = answerOf({QString::fromUtf8(each.prompt), false});
        ASSERT_TRUE(answer) << each.prompt;
        EXPECT_EQ(answer->text, "ada") << each.prompt;
        EXPECT_EQ(echo, each.echo) << each.prompt;
    }

    const QString hostQuestion =
        QStringLiteral("The authenticity of host '[127.0.0.1]:2222' can't be established.\n"
                       "Are you sure you want to continue connecting (yes/no/[fingerprint])? ");
    for (const bool connects : {true, false}) {
        whenTheDialogueOpens(
            [&](QDialog* box) {
                for (QPushButton* button : box->findChildren<QPushButton*>())
                    if (button->text() == (connects ? "Connect" : "Cancel"))
                        QTest::mouseClick(button, Qt::LeftButton);
            },
            QStringLiteral("askpassConfirmation"));
        const auto answer = answerOf({hostQuestion, false});
        // Cancel gives no answer, as a cancelled password does: the user's cancel, not a refusal.
        EXPECT_EQ(answer ? answer->text : QStringLiteral("(none)"), connects ? "yes" : "(none)");
    }
}

// A host is trusted by a click on Connect only: Return, or a key pressed meant for another window,
// answers no (it cancels), as ssh wants "yes" typed out.
TEST(AskpassPrompt, returnOnTheHostQuestionAnswersNo)
{
    whenTheDialogueOpens([](QDialog* box) { QTest::keyClick(box, Qt::Key_Return); },
                         QStringLiteral("askpassConfirmation"));
    const auto answer =
        answerOf({QStringLiteral("The authenticity of host '[127.0.0.1]:2222' can't be established.\n"
                                 "Are you sure you want to continue connecting (yes/no/[fingerprint])? "),
                  false});
    EXPECT_FALSE(answer);
}

// The box is offered only where the helper can keep the answer; the answer remembers what it says.
TEST(AskpassPrompt, offersToRememberAPasswordOnlyWhereTheHelperCanKeepItAndSaysWhatTheUserChose)
{
    const QString prompt = QStringLiteral("Password for 'http://me@127.0.0.1:8080': ");
    for (const bool canBeRemembered : {true, false}) {
        bool offered = false;
        whenTheDialogueOpens([&](QDialog* dialogue) {
            auto* field = dialogue->findChild<QLineEdit*>("askpassAnswerField");
            ASSERT_TRUE(field);
            EXPECT_EQ(field->echoMode(), QLineEdit::Password);
            QTest::keyClicks(field, "s3cret");
            if (auto* box = dialogue->findChild<QCheckBox*>("askpassRememberBox")) {
                offered = true;
                EXPECT_EQ(box->text(), "Remember in the keyring");
                EXPECT_FALSE(box->isChecked());
                box->click();
            }
            QTest::mouseClick(dialogue->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        const auto answer = answerOf({prompt, canBeRemembered});
        ASSERT_TRUE(answer);
        EXPECT_EQ(answer->text, "s3cret");
        EXPECT_EQ(offered, canBeRemembered);
        EXPECT_EQ(answer->remembers, canBeRemembered);
    }

    whenTheDialogueOpens([](QDialog* dialogue) {
        QTest::keyClicks(dialogue->findChild<QLineEdit*>("askpassAnswerField"), "s3cret");
        dialogue->findChild<QCheckBox*>("askpassRememberBox")->click();
        QTest::mouseClick(dialogue->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    });
    EXPECT_FALSE(answerOf({prompt, true})) << "cancelled";
}

// Asked again because the server refused what the keyring held, or what the user typed (ssh asks
// the same again), the user reads why; the answer that replaces a refused kept one is remembered
// unless the user unticks it.
TEST(AskpassPrompt, saysWhenTheServerRefusedTheAnswerKeptInTheKeyringOrTheOneTyped)
{
    struct Case {
        const char* prompt;
        bool wasStoredAnswerRefused;
        bool wasEarlierAnswerRefused;
        const char* reads; // the refusal's line, empty for none
    };
    const Case cases[] = {
        {"Password for 'http://me@127.0.0.1:8080': ", true, false,
         "The server refused the password kept in the keyring. Type the current one: remembered, it "
         "replaces the kept one."},
        {"Password for 'http://me@127.0.0.1:8080': ", false, false, ""},
        {"Enter passphrase for key '/home/ada/.ssh/id_ed25519': ", false, true,
         "The passphrase you typed was refused. Try again."},
        {"ada@127.0.0.1's password: ", false, true, "The password you typed was refused. Try again."},
        {"Enter PIN for authenticator: ", false, true, "The answer you typed was refused. Try again."},
        {"Enter passphrase for key '/home/ada/.ssh/id_ed25519': ", true, true,
         "The passphrase kept in the keyring was refused. Type the current one: remembered, it replaces "
         "the kept one."},
        {"Enter PIN for authenticator: ", true, false,
         "The server refused the answer kept in the keyring. Type the current one: remembered, it "
         "replaces the kept one."},
    };
    for (const Case& each : cases) {
        QString refusal;
        bool remembers = false;
        whenTheDialogueOpens([&](QDialog* dialogue) {
            if (auto* label = dialogue->findChild<QLabel*>("askpassRefusalLabel"))
                refusal = label->text();
            remembers = dialogue->findChild<QCheckBox*>("askpassRememberBox")->isChecked();
            QTest::keyClicks(dialogue->findChild<QLineEdit*>("askpassAnswerField"), "s3cret");
            QTest::mouseClick(dialogue->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                              Qt::LeftButton);
        });
        VLAskpassPromptServer::Question question{QString::fromUtf8(each.prompt), true};
        question.wasStoredAnswerRefused = each.wasStoredAnswerRefused;
        question.wasEarlierAnswerRefused = each.wasEarlierAnswerRefused;
        const auto answer = answerOf(question);
        ASSERT_TRUE(answer) << each.prompt;
        EXPECT_EQ(refusal, each.reads) << each.prompt;
        EXPECT_EQ(remembers, each.wasStoredAnswerRefused) << each.prompt;
        EXPECT_EQ(answer->remembers, each.wasStoredAnswerRefused) << each.prompt;
    }
}

// ssh's question about an unknown host reads as a question the buttons answer, the fingerprint
// kept; the answers ssh reads from a terminal are not shown.
TEST(AskpassPrompt, asksAboutAnUnknownHostAsAQuestionWithItsFingerprint)
{
    const QString prompt = QStringLiteral(
        "The authenticity of host '[127.0.0.1]:2222 ([127.0.0.1]:2222)' can't be established.\n"
        "ED25519 key fingerprint is SHA256:Vf3aJ1x3m0iZc4sZ0zH0m9Yk2c1zq8E0m3cXb2yWqQk.\n"
        "This key is not known by any other names.\n"
        "Are you sure you want to continue connecting (yes/no/[fingerprint])? ");
    QString shown;
    QStringList buttons;
    whenTheDialogueOpens(
        [&](QDialog* dialogue) {
            shown = static_cast<QMessageBox*>(dialogue)->text();
            for (QPushButton* button : dialogue->findChildren<QPushButton*>())
                buttons << button->text();
            for (QPushButton* button : dialogue->findChildren<QPushButton*>())
                if (button->text() == "Cancel")
                    QTest::mouseClick(button, Qt::LeftButton);
        },
        QStringLiteral("askpassConfirmation"));
    EXPECT_FALSE(answerOf({prompt, false}));
    EXPECT_EQ(shown, "The authenticity of host '[127.0.0.1]:2222 ([127.0.0.1]:2222)' can't be established.\n"
                     "ED25519 key fingerprint is SHA256:Vf3aJ1x3m0iZc4sZ0zH0m9Yk2c1zq8E0m3cXb2yWqQk.\n"
                     "This key is not known by any other names.\n"
                     "Are you sure you want to continue connecting?");
    buttons.sort();
    EXPECT_EQ(buttons, (QStringList{"Cancel", "Connect"}));
}

// A prompt that does not name its server (git-svn's) is told with the server the connection
// reaches; one that names it is not told twice.
TEST(AskpassPrompt, namesTheServerThatAsksWhereThePromptDoesNot)
{
    struct Case {
        const char* prompt;
        const char* server;
        const char* reads; // the server's line, empty for none
    };
    const Case cases[] = {
        {"Password for 'root': ", "svn://127.0.0.1:3690", "Server: svn://127.0.0.1:3690"},
        {"Username: ", "https://svn.example.com", "Server: https://svn.example.com"},
        {"Password for 'http://me@git.example.com:8080': ", "http://git.example.com:8080", ""},
        {"git@git.example.com's password: ", "ssh://git.example.com", ""},
        {"Username: ", "", ""},
    };
    for (const Case& each : cases) {
        QString read;
        whenTheDialogueOpens([&](QDialog* dialogue) {
            if (auto* label = dialogue->findChild<QLabel*>("askpassServerLabel"))
                read = label->text();
            QTest::mouseClick(dialogue->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                              Qt::LeftButton);
        });
        VLAskpassPromptServer::Question question{QString::fromUtf8(each.prompt)};
        question.server = QUrl(QString::fromUtf8(each.server));
        EXPECT_FALSE(answerOf(question));
        EXPECT_EQ(read, each.reads) << each.prompt;
    }
}

// The dialogue opens as wide as the sheets, and at that width each of its texts shows whole in
// the lines it wraps into, whatever the font.
TEST(AskpassPrompt, opensAsWideAsTheSheetsWithEachTextWhole)
{
    VLAskpassPromptServer::Question question{
        QStringLiteral("Password for 'https://ada@git.example.com/team/a-project-with-a-long-name.git': "),
        true};
    question.wasStoredAnswerRefused = true;
    int width = 0;
    QStringList cut;
    whenTheDialogueOpens([&](QDialog* dialogue) {
        width = dialogue->width();
        for (const QLabel* label : dialogue->findChildren<QLabel*>())
            if (label->height() < label->heightForWidth(label->width()))
                cut.append(label->text());
        QTest::mouseClick(dialogue->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel),
                          Qt::LeftButton);
    });
    EXPECT_FALSE(answerOf(question));
    EXPECT_GE(width, VLDialogueViewController::MinimumWidth);
    EXPECT_TRUE(cut.isEmpty()) << cut.join(" | ").toStdString();
}

// A helper that stops waiting while its prompt is open (its time ran out, or git ended) takes its
// prompt with it: the user is not left to answer a question nobody waits for.
TEST(AskpassPrompt, closesWhenTheHelperThatAskedStopsWaiting)
{
    QTemporaryDir folder;
    KDSocketServer server;
    ASSERT_TRUE(server.listenAtPath(folder.filePath(QStringLiteral("askpass"))));
    const struct {
        const char* prompt;
        const char* name;
    } cases[] = {
        {"Password for 'http://me@127.0.0.1:8080': ", "askpassSecret"},
        {"The authenticity of host '[127.0.0.1]:2222' can't be established.\n"
         "Are you sure you want to continue connecting (yes/no/[fingerprint])? ",
         "askpassConfirmation"},
    };
    for (const auto& each : cases) {
        QString failure;
        std::unique_ptr<KDSocketConnection> helper =
            KDSocketConnection::connectToPath(server.path(), 5000, &failure);
        ASSERT_TRUE(helper) << failure.toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.nextPendingConnection() != nullptr; }))
            << "cannot see the helper's connection";
        bool closedByItself = false;
        whenTheDialogueOpens(
            [&](QDialog* shown) {
                const QPointer<QDialog> dialogue = shown;
                helper.reset();
                closedByItself = QTest::qWaitFor([&] { return !dialogue || !dialogue->isVisible(); }, 10000);
                // Left open, the user answers it.
                if (!closedByItself)
                    for (QPushButton* button : dialogue->findChildren<QPushButton*>())
                        if (button->text() == "Connect" || button->text() == "OK")
                            QTest::mouseClick(button, Qt::LeftButton);
            },
            QString::fromLatin1(each.name));
        VLAskpassPromptServer::Question question{QString::fromUtf8(each.prompt), true};
        question.asker = server.findChildren<KDSocketConnection*>().value(0);
        ASSERT_TRUE(question.asker);
        const auto answer = answerOf(question);
        EXPECT_TRUE(closedByItself) << each.prompt;
        EXPECT_FALSE(answer) << each.prompt;
        delete question.asker.data();
    }
}

// git-svn asks its questions one after another; once an earlier prompt has closed, no window may be
// active. Each prompt still hangs from the top of the sheet that waits for git, clear of its buttons.
TEST(AskpassPrompt, aLaterPromptHangsFromTheSheetClearOfItsButtons)
{
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.setGeometry(screen);
    window.show();
    auto* sheet = new QDialog;
    auto* layout = new QVBoxLayout(sheet);
    layout->addStretch();
    auto* sheetButtons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, sheet);
    layout->addWidget(sheetButtons);
    // The sheet's buttons in the middle of the screen, where a dialogue of no window opens.
    sheet->setFixedSize(VLDialogueViewController::MinimumWidth, screen.height() / 2 + 20);
    KDBeginSheet(sheet, &window, nullptr);
    QApplication::setActiveWindow(nullptr);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);

    QString read;
    QWidget* parent = nullptr;
    QRect field;
    whenTheDialogueOpens([&](QDialog* dialogue) {
        read = dialogue->findChild<QLabel*>()->text();
        parent = dialogue->parentWidget();
        auto* answer = dialogue->findChild<QLineEdit*>("askpassAnswerField");
        field = QRect(answer->mapToGlobal(QPoint(0, 0)), answer->size());
        dialogue->reject();
    });
    EXPECT_FALSE(answerOf({QStringLiteral("Username: "), false}));
    EXPECT_EQ(read, "Username: ");
    EXPECT_EQ(parent, sheet);
    for (QAbstractButton* button : sheetButtons->buttons()) {
        const QRect buttonRect(button->mapToGlobal(QPoint(0, 0)), button->size());
        EXPECT_FALSE(field.intersects(buttonRect)) << button->text().toStdString();
    }
    EXPECT_GE(field.top(), sheet->geometry().top()) << "over the sheet, from its top";
    sheet->reject();
}

// Two runs that ask over one window at once each get their own answer, whichever is given first.
TEST(AskpassPrompt, twoPromptsOverOneWindowEachAnswerTheirOwnRun)
{
    QMainWindow window;
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto openPrompts = [&] {
        QList<QDialog*> open;
        for (QWidget* top : QApplication::topLevelWidgets())
            if (auto* dialogue = qobject_cast<QDialog*>(top);
                dialogue && dialogue->isVisible() && dialogue->objectName() == "askpassSecret")
                open.append(dialogue);
        return open;
    };
    // The first asked is answered first, the second still open; then the second.
    std::optional<QString> answers[2];
    QPointer<QDialog> prompts[2];
    for (int run = 0; run < 2; ++run) {
        VLAskpassPromptController::answerPrompt(
            {QStringLiteral("Password for 'http://me@127.0.0.1:8080': ")},
            [&answers, run](std::optional<VLAskpassPromptServer::Answer> given) {
                answers[run] = given ? given->text : QStringLiteral("(none)");
            });
        ASSERT_TRUE(QTest::qWaitFor([&] { return openPrompts().size() == run + 1; }));
        for (QDialog* dialogue : openPrompts())
            if (dialogue != prompts[0])
                prompts[run] = dialogue;
    }
    const QString typed[] = {QStringLiteral("first"), QStringLiteral("second")};
    for (int run = 0; run < 2; ++run) {
        ASSERT_TRUE(prompts[run]) << "prompt " << run << " went with the other";
        QTest::keyClicks(prompts[run]->findChild<QLineEdit*>("askpassAnswerField"), typed[run]);
        QTest::mouseClick(prompts[run]->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return answers[run].has_value(); })) << run;
        EXPECT_EQ(answers[run], typed[run]);
        // An answered prompt is deleted as the application's loop comes round.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_TRUE(openPrompts().isEmpty());
}

// Fetch All: one remote's failure is up when another remote's git asks for its password. The prompt
// waits until the failure is closed (over it, the prompt hid what it said), then hangs from the
// window; a failure made while the prompt is up waits for the answer.
TEST(AskpassPrompt, waitsForTheFailureShownAndAFailureMadeMeanwhileWaitsForTheAnswer)
{
    QMainWindow window;
    window.setCentralWidget(new QWidget);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const auto shownTexts = [] {
        QStringList texts;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            auto* dialog = qobject_cast<QDialog*>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            if (auto* box = qobject_cast<QMessageBox*>(dialog))
                texts.append(box->text());
            else if (auto* label = dialog->findChild<QLabel*>())
                texts.append(label->text());
        }
        return texts.join(u'|').toStdString();
    };
    const auto failure = [&window](const QString& text) {
        auto* box = new QMessageBox(QMessageBox::Warning, text, text, QMessageBox::Close);
        KDBeginSheet(box, &window, nullptr, KDSheetTurn::AfterEarlierReports);
        return box;
    };
    QMessageBox* first = failure(QStringLiteral("Connection to Remote Failed"));
    std::optional<QString> answer;
    VLAskpassPromptController::answerPrompt({QStringLiteral("Password for 'http://me@127.0.0.1:8080': ")},
                                            [&answer](std::optional<VLAskpassPromptServer::Answer> given) {
                                                answer = given ? given->text : QStringLiteral("(none)");
                                            });
    QCoreApplication::processEvents();
    EXPECT_EQ(shownTexts(), "Connection to Remote Failed");

    QTest::mouseClick(first->button(QMessageBox::Close), Qt::LeftButton);
    const std::string prompt = "Password for 'http://me@127.0.0.1:8080': ";
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownTexts() == prompt; })) << shownTexts();
    QDialog* dialogue = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == "askpassSecret")
            dialogue = qobject_cast<QDialog*>(top);
    ASSERT_TRUE(dialogue);
    EXPECT_EQ(dialogue->parentWidget(), &window);

    QMessageBox* second = failure(QStringLiteral("Synchronization With Remote Failed"));
    QCoreApplication::processEvents();
    EXPECT_EQ(shownTexts(), prompt);
    QTest::keyClicks(dialogue->findChild<QLineEdit*>("askpassAnswerField"), QStringLiteral("s3cret"));
    QTest::mouseClick(dialogue->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }));
    EXPECT_EQ(answer, QStringLiteral("s3cret"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return shownTexts() == "Synchronization With Remote Failed"; }))
        << shownTexts();
    second->done(QMessageBox::Close);
}
