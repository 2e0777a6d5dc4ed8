#include "GitRunner.h"
#include "KDCoreDataStore.h"
#include "MainQueuePump.h"
#include "ManagedObjectContext.h"
#include "TemporaryRepository.h"
#include "TextContrast.h"
#include "VLAppErrors.h"
#include "VLCoreDataInitializer.h"
#include "VLDialogueViewStyles.h"
#include "VLDialogueWindowController.h"
#include "VLErrorController.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitBinaryManager.h"
#include "VLGitErrorAccessoryViewController.h"
#include "VLGitErrorController.h"
#include "VLGitErrorScrollView.h"
#include "VLGitErrorTextView.h"
#include "VLGitErrorViewController.h"
#include "VLGitErrors.h"
#include "VLGitRemote.h"
#include "VLGitRepository.h"
#include "VLViewStyles.h"
#include "ZODivBinary.h"
#include "ZODivError.h"
#include "ZODivRepository.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

constexpr char SecretURL[] = "https://alice:s3cr3t-token@git.example.com/team/repo.git";

ErrorPtr gitError(VLGitErrorCode code, const QVariantMap& userInfo = {})
{
    return VLGitErrors::appGitErrorWithCode(code, userInfo);
}

ErrorPtr underlyingWithOutput(const QString& errorOutput, const QString& standardOutput)
{
    return Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::CommandFailed),
                       {{QString::fromLatin1(ZODivCommandErrorOutputErrorKey), errorOutput},
                        {QString::fromLatin1(ZODivCommandStandardOutputErrorKey), standardOutput}});
}

// The visible push buttons of a dialog, by their titles.
QStringList buttonTitles(QWidget* dialog)
{
    QStringList titles;
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isVisibleTo(dialog))
            titles << button->text();
    titles.sort();
    return titles;
}

QPushButton* buttonTitled(QWidget* dialog, const QString& title)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isVisibleTo(dialog) && button->text() == title)
            return button;
    return nullptr;
}

QString allLabelTexts(QWidget* dialog)
{
    QStringList texts;
    for (QLabel* label : dialog->findChildren<QLabel*>())
        texts << label->text();
    return texts.join(QLatin1Char('\n'));
}

// Runs the inspection once an application-modal dialog is up, from inside its modal loop; counts
// how many came up.
class ModalWatcher {
public:
    explicit ModalWatcher(std::function<void(QWidget* modal)> inspect)
        : m_inspect(std::move(inspect))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last)
                return;
            m_last = modal;
            ++count;
            m_inspect(modal);
        });
        m_timer.start(10);
    }
    int count = 0;

private:
    std::function<void(QWidget*)> m_inspect;
    QTimer m_timer;
    QWidget* m_last = nullptr;
};

class ErrorPresentationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_store.isValid());
        KDCoreDataStoreDefaults::sharedDefaults().setStoreDirectory(m_store.path());
        m_initializer = std::make_unique<VLCoreDataInitializer>();
        ASSERT_TRUE(m_initializer->initialize(nullptr));
        repository = VLGitRepository::repositoryWithFileURL(
            QUrl::fromLocalFile(m_store.filePath(QStringLiteral("project"))),
            *ManagedObjectContext::mainContext());
        auto origin = ManagedObjectContext::mainContext()->insert<VLGitRemote>();
        origin->setName(QStringLiteral("origin"));
        repository->addToMany(QStringLiteral("remotes"), origin);

        window.resize(600, 400);
        window.show();
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return hasWindow ? &window : nullptr; }));
        VLGitErrorController::setRepositoryOpener(
            [this](const auto& opened) { openedRepositories.append(opened); });
        VLGitErrorController::setRemoteConnectionEditor(
            [this](const auto& remote) { editedRemotes.append(remote); });
        VLGitErrorController::setRemotePushURLEditor(
            [this](const auto& remote) { editedPushURLRemotes.append(remote); });
    }

    void TearDown() override
    {
        VLGitActionController::setPresenter(nullptr);
        VLGitErrorController::setRepositoryOpener({});
        VLGitErrorController::setRemoteConnectionEditor({});
        VLGitErrorController::setRemotePushURLEditor({});
        drainMainQueue();
    }

    std::shared_ptr<VLGitErrorController> controller() const
    {
        return VLGitErrorController::sharedControllerForRepository(repository);
    }

    // The one dialogue sheet of the controller, shown.
    VLDialogueWindowController* onlySheet() const
    {
        const auto sheets = controller()->dialogueWindowControllers();
        EXPECT_EQ(sheets.size(), 1);
        return sheets.isEmpty() ? nullptr : sheets.first();
    }

    void endSheet(VLDialogueWindowController* sheet, const QString& button)
    {
        QPushButton* target = buttonTitled(sheet->window(), button);
        ASSERT_TRUE(target) << button.toStdString();
        target->click();
        ASSERT_TRUE(
            pumpMainQueueUntil([this] { return controller()->dialogueWindowControllers().isEmpty(); }));
    }

    std::shared_ptr<VLGitRepository> repository;
    QWidget window;
    bool hasWindow = true;
    QList<std::shared_ptr<VLGitRepository>> openedRepositories;
    QList<std::shared_ptr<VLGitRemote>> editedRemotes;
    QList<std::shared_ptr<VLGitRemote>> editedPushURLRemotes;

private:
    QTemporaryDir m_store;
    std::unique_ptr<VLCoreDataInitializer> m_initializer;
};

} // namespace

TEST_F(ErrorPresentationTest, theSameErrorTwiceGivesTwoAlertsThatGoWhenTheirSheetsEnd)
{
    VLErrorController& errors = VLErrorController::sharedController();
    const ErrorPtr error =
        VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationMergeToolNotConfiguredError);
    errors.presentError(error, &window);
    errors.presentError(error, &window);
    ASSERT_EQ(errors.alerts().size(), 2);
    for (QMessageBox* alert : errors.alerts()) {
        EXPECT_EQ(alert->text(), QStringLiteral("No MergeTool configured"));
        EXPECT_EQ(alert->informativeText(),
                  QStringLiteral("Please configure a MergeTool for use with Velto in the preferences."));
        EXPECT_EQ(alert->windowModality(), Qt::WindowModal);
    }
    for (QMessageBox* alert : errors.alerts())
        alert->button(QMessageBox::Ok)->click();
    EXPECT_TRUE(errors.alerts().isEmpty());
}

TEST_F(ErrorPresentationTest, cancellationsShowNothingInEitherForm)
{
    VLErrorController& errors = VLErrorController::sharedController();
    ModalWatcher watcher([](QWidget* modal) { modal->close(); });
    errors.presentError(VLAppErrors::appCancellationError());
    errors.presentError(VLAppErrors::appCancellationError(), &window);
    EXPECT_TRUE(errors.alerts().isEmpty());
    EXPECT_EQ(watcher.count, 0);
    EXPECT_FALSE(errors.shouldPresentError(VLAppErrors::appCancellationError()));
    // Code 3 of another domain is no cancellation.
    EXPECT_TRUE(errors.shouldPresentError(gitError(VLGitErrorCode::VLGitInvalidGitBinaryError)));
}

TEST_F(ErrorPresentationTest, theApplicationModalAlertWaitsForItsAnswer)
{
    QString shownText;
    ModalWatcher watcher([&](QWidget* modal) {
        shownText = static_cast<QMessageBox*>(modal)->text();
        static_cast<QMessageBox*>(modal)->button(QMessageBox::Ok)->click();
    });
    VLErrorController::sharedController().presentError(
        VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationExportFileExistsError));
    EXPECT_EQ(watcher.count, 1);
    EXPECT_EQ(shownText, QStringLiteral("Could not export items."));
}

TEST_F(ErrorPresentationTest, gitErrorsChooseTheirDialogueByCode)
{
    struct Case {
        const char* what;
        ErrorPtr error;
        bool shown;
        QStringList buttons;
    };
    const QString remoteKey = QString::fromLatin1(VLGitRemoteNameErrorKey);
    const QList<Case> cases = {
        {"parse error", gitError(VLGitErrorCode::VLGitParseError), false, {}},
        {"invalid repository", gitError(VLGitErrorCode::VLGitInvalidRepositoryError), false, {}},
        {"remote repository not found",
         gitError(VLGitErrorCode::VLGitRemoteRepositoryNotFoundError, {{remoteKey, "origin"}}),
         true,
         {"Close", "Edit Remote URL"}},
        {"remote repository not found of a vanished remote",
         gitError(VLGitErrorCode::VLGitRemoteRepositoryNotFoundError, {{remoteKey, "gone"}}),
         true,
         {"Close"}},
        {"connection of a known remote",
         gitError(VLGitErrorCode::VLGitRemoteConnectionError, {{remoteKey, "origin"}}),
         true,
         {"Close", "Edit Connection Settings"}},
        {"authentication of a known remote",
         gitError(VLGitErrorCode::VLGitRemoteAuthenticationError, {{remoteKey, "origin"}}),
         true,
         {"Close", "Edit Connection Settings"}},
        {"connection without remote name",
         gitError(VLGitErrorCode::VLGitRemoteConnectionError),
         true,
         {"Close"}},
        {"connection of a vanished remote",
         gitError(VLGitErrorCode::VLGitRemoteConnectionError, {{remoteKey, "gone"}}),
         true,
         {"Close"}},
        {"merge conflict", gitError(VLGitErrorCode::VLGitMergeConflictError), true, {"Close"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        controller()->presentError(c.error);
        if (!c.shown) {
            EXPECT_TRUE(controller()->dialogueWindowControllers().isEmpty());
            continue;
        }
        VLDialogueWindowController* sheet = onlySheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->window()->windowModality(), Qt::WindowModal);
        EXPECT_EQ(buttonTitles(sheet->window()), c.buttons);
        EXPECT_TRUE(allLabelTexts(sheet->window()).contains(c.error->localizedDescription()));
        endSheet(sheet, QStringLiteral("Close"));
    }
    EXPECT_TRUE(editedRemotes.isEmpty());
}

TEST_F(ErrorPresentationTest, editingConnectionSettingsHandsTheRemoteToTheEditor)
{
    const ErrorPtr error = gitError(VLGitErrorCode::VLGitRemoteConnectionPrivateKeyNotFoundError,
                                    {{QString::fromLatin1(VLGitRemoteNameErrorKey), "origin"}});
    // Escape closes the dialogue and edits nothing.
    controller()->presentError(error);
    VLDialogueWindowController* sheet = onlySheet();
    ASSERT_TRUE(sheet);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(sheet->window(), &escape);
    ASSERT_TRUE(pumpMainQueueUntil([this] { return controller()->dialogueWindowControllers().isEmpty(); }));
    EXPECT_TRUE(editedRemotes.isEmpty());

    controller()->presentError(error);
    sheet = onlySheet();
    ASSERT_TRUE(sheet);
    endSheet(sheet, QStringLiteral("Edit Connection Settings"));
    ASSERT_EQ(editedRemotes.size(), 1);
    EXPECT_EQ(editedRemotes.first(), repository->remoteForName(QStringLiteral("origin")));

    // Without an editor there is nothing to offer.
    VLGitErrorController::setRemoteConnectionEditor({});
    controller()->presentError(gitError(VLGitErrorCode::VLGitRemoteConnectionError,
                                        {{QString::fromLatin1(VLGitRemoteNameErrorKey), "origin"}}));
    sheet = onlySheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(buttonTitles(sheet->window()), QStringList{"Close"});
    endSheet(sheet, QStringLiteral("Close"));
}

// A push that found no repository went to the remote's own push URL where it has one: that URL is
// the one offered for editing, not the fetch URL.
TEST_F(ErrorPresentationTest, aPushThatFoundNoRepositoryOffersToEditThePushURL)
{
    const QString remoteKey = QString::fromLatin1(VLGitRemoteNameErrorKey);
    const QString byPush = QString::fromLatin1(VLGitRemoteNotFoundByPushErrorKey);
    const auto origin = repository->remoteForName(QStringLiteral("origin"));
    origin->setURL(QStringLiteral("https://example.com/shop.git"));
    const struct {
        const char* what;
        QString pushURL;
        bool isPush;
        const char* button;
        bool editsPushURL;
    } cases[] = {
        {"push to a push URL of its own", "https://example.com/gone.git", true, "Edit Push URL", true},
        {"fetch of a remote with a push URL", "https://example.com/gone.git", false, "Edit Remote URL",
         false},
        {"push to the one URL", "", true, "Edit Remote URL", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        origin->setPushURL(c.pushURL);
        editedRemotes.clear();
        editedPushURLRemotes.clear();
        controller()->presentError(gitError(VLGitErrorCode::VLGitRemoteRepositoryNotFoundError,
                                            {{remoteKey, "origin"}, {byPush, c.isPush}}));
        VLDialogueWindowController* sheet = onlySheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(buttonTitles(sheet->window()), (QStringList{"Close", c.button}));
        endSheet(sheet, QString::fromLatin1(c.button));
        EXPECT_EQ(editedPushURLRemotes.size(), c.editsPushURL ? 1 : 0);
        EXPECT_EQ(editedRemotes.size(), c.editsPushURL ? 0 : 1);
    }
}

// Git's lookup of a folder it takes no repository from, as opening it has it.
TEST_F(ErrorPresentationTest, aFolderThatDidNotOpenSaysWhyInASheet)
{
    TemporaryRepository folders;
    const QString theirs = folders.makeRepository(QStringLiteral("theirs"));
    QDir().mkpath(folders.path(QStringLiteral("plain")));
    struct Case {
        QString path;
        bool ownedByAnother;
        QString reason;
        QString gitSays;
    };
    const Case cases[] = {
        {folders.path(QStringLiteral("plain")), false,
         QStringLiteral("“%1” is not a Git repository, nor a folder inside one.")
             .arg(folders.path(QStringLiteral("plain"))),
         QStringLiteral("not a git repository")},
        // git refuses a repository of another user unless safe.directory names it.
        {theirs, true,
         QStringLiteral(
             "Git refuses to open the repository at “%1”.\n\nGit said: detected dubious ownership in "
             "repository at '%1'")
             .arg(theirs),
         QStringLiteral("safe.directory")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        if (c.ownedByAnother)
            qputenv("GIT_TEST_ASSUME_DIFFERENT_OWNER", "1");
        const ZODivRepository lookedUp = ZODivRepository::repositoryWithPath(c.path);
        {
            const GitRunner::MainThreadPermission permission;
            EXPECT_FALSE(lookedUp.isValid());
        }
        qunsetenv("GIT_TEST_ASSUME_DIFFERENT_OWNER");
        controller()->presentUnopenedFolder(c.path, lookedUp.lookupError(), &window);
        VLDialogueWindowController* sheet = onlySheet();
        ASSERT_TRUE(sheet);
        EXPECT_EQ(sheet->window()->windowModality(), Qt::WindowModal);
        const QString shown = allLabelTexts(sheet->window());
        EXPECT_TRUE(shown.contains(QStringLiteral("Can't Open “%1”").arg(QFileInfo(c.path).fileName())))
            << shown.toStdString();
        EXPECT_TRUE(shown.contains(c.reason)) << shown.toStdString();
        const auto* dialogue = static_cast<VLGitErrorViewController*>(sheet->dialogueViewController());
        EXPECT_TRUE(dialogue->gitErrorMessage().contains(c.gitSays))
            << dialogue->gitErrorMessage().toStdString();
        EXPECT_EQ(buttonTitles(sheet->window()), QStringList{"Close"});
        endSheet(sheet, QStringLiteral("Close"));
    }
}

TEST(ErrorPresentation, remoteConnectionErrorsAreRecognisedByCodeAlone)
{
    for (int code : {1000, 1001, 1100, 1101, 1102, 1103, 1104, 1105})
        EXPECT_TRUE(
            VLGitErrorController::isGitRemoteConnectionError(Error(QStringLiteral("OtherDomain"), code)))
            << code;
    for (int code : {1, 11, 1106, 1107, 1111})
        EXPECT_FALSE(VLGitErrorController::isGitRemoteConnectionError(*gitError(VLGitErrorCode(code))))
            << code;
}

TEST(ErrorPresentation, theGitOutputIsTheOwnMessageElseTheCommandsOutput)
{
    const QString messageKey = QString::fromLatin1(VLGitErrorMessageErrorKey);
    const QString underlyingKey = QString::fromLatin1(ErrorUnderlyingErrorKey);
    struct Case {
        const char* what;
        QVariantMap userInfo;
        QString shown;
    };
    const QList<Case> cases = {
        {"own message first",
         {{messageKey, "fatal: own"}, {underlyingKey, variantFromError(underlyingWithOutput("err", "out"))}},
         "fatal: own"},
        {"error output",
         {{underlyingKey, variantFromError(underlyingWithOutput("fatal: err", "out"))}},
         "fatal: err"},
        {"standard output when the rest is empty",
         {{messageKey, ""}, {underlyingKey, variantFromError(underlyingWithOutput("", "only stdout"))}},
         "only stdout"},
        {"nothing at all", {}, "(No error message given)"},
        {"git's output beneath a wrapping error",
         {{underlyingKey, variantFromError(Error::make(QStringLiteral("Wrapping"), 1,
                                                       {{underlyingKey, variantFromError(underlyingWithOutput(
                                                                            "fatal: deep", ""))}}))}},
         "fatal: deep"},
        {"the command's own error",
         {{QString::fromLatin1(ZODivCommandErrorOutputErrorKey), "error: own output"}},
         "error: own output"},
        {"credentials in a URL",
         {{underlyingKey, variantFromError(underlyingWithOutput(
                              QStringLiteral("fatal: unable to access '%1'").arg(SecretURL), ""))}},
         "fatal: unable to access 'https://<redacted>@git.example.com/team/repo.git'"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VLGitErrorViewController::gitErrorMessageFromGitError(
                      *gitError(VLGitErrorCode::VLGitGenericError, c.userInfo)),
                  c.shown)
            << c.what;
}

// Git's lines read whole and clearly: the sheet widens for them, where a long line had wrapped the
// output into a tall thin column, and they are drawn in the text's colour, not a faint grey.
TEST_F(ErrorPresentationTest, theGitOutputShowsEachLineWholeAndReadable)
{
    TemporaryRepository folders;
    folders.makeRepository();
    folders.git({"checkout", "-q", "-b", "other"}, "repo");
    folders.writeFile("repo/a file with a long name of its own.txt", "theirs\n");
    folders.git({"add", "."}, "repo");
    folders.git({"commit", "-q", "-m", "Theirs"}, "repo");
    folders.git({"checkout", "-q", "main"}, "repo");
    folders.writeFile("repo/a file with a long name of its own.txt", "mine\n");
    QProcess checkout;
    checkout.setWorkingDirectory(folders.path("repo"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    checkout.setProcessEnvironment(environment);
    checkout.start(QStringLiteral("git"), {"checkout", "other"});
    ASSERT_TRUE(checkout.waitForFinished(60000));
    ASSERT_NE(checkout.exitCode(), 0);
    const QString output = QString::fromUtf8(checkout.readAllStandardError()).trimmed();
    ASSERT_TRUE(output.contains("would be overwritten")) << output.toStdString();

    controller()->presentError(gitError(
        VLGitErrorCode::VLGitGenericError,
        {{QString::fromLatin1(ErrorUnderlyingErrorKey), variantFromError(underlyingWithOutput(output, ""))}}));
    VLDialogueWindowController* sheet = onlySheet();
    ASSERT_TRUE(sheet);
    auto* dialogue = static_cast<VLGitErrorViewController*>(sheet->dialogueViewController());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(sheet->window()));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const QTextDocument* shown = dialogue->textView()->document();
    ASSERT_EQ(shown->blockCount(), output.count('\n') + 1);
    for (QTextBlock line = shown->begin(); line.isValid(); line = line.next())
        EXPECT_EQ(line.layout()->lineCount(), 1) << line.text().toStdString();
    // Small text, read closely: the contrast of body text, not of text read at a glance.
    EXPECT_GE(TextContrast::ofWidget(dialogue->textView()), 7.0);
    endSheet(sheet, QStringLiteral("Close"));
}

TEST_F(ErrorPresentationTest, theDialogueShowsTheOutputWithoutSecrets)
{
    const ErrorPtr error = gitError(
        VLGitErrorCode::VLGitRemoteSynchronizationError,
        {{QString::fromLatin1(ErrorUnderlyingErrorKey),
          variantFromError(underlyingWithOutput(QStringLiteral("error: %1 refused").arg(SecretURL), ""))}});
    controller()->presentError(error);
    VLDialogueWindowController* sheet = onlySheet();
    ASSERT_TRUE(sheet);
    auto* dialogue = static_cast<VLGitErrorViewController*>(sheet->dialogueViewController());
    EXPECT_TRUE(dialogue->gitErrorMessage().contains(QStringLiteral("git.example.com")));
    EXPECT_FALSE(dialogue->gitErrorMessage().contains(QStringLiteral("s3cr3t")));
    // The output sits in the options area, titled and expanded, framed by its scroll view.
    auto* disclosure = sheet->window()->findChild<QToolButton*>();
    ASSERT_TRUE(disclosure);
    EXPECT_EQ(disclosure->text(), QStringLiteral("Git Error Message"));
    EXPECT_TRUE(disclosure->isChecked());
    EXPECT_TRUE(dialogue->expandedOptionsView());
    EXPECT_TRUE(dialogue->animatesOptionsView()) << "only the first expansion goes unanimated";
    EXPECT_EQ(dialogue->optionsView(), dialogue->scrollView());
    ASSERT_TRUE(dialogue->scrollView());
    EXPECT_EQ(dialogue->scrollView()->widget(), dialogue->textView());
    EXPECT_EQ(dialogue->scrollView()->borderColor(), VLViewStyles::dialogue().gitErrorTextBorderColor);
    EXPECT_TRUE(dialogue->textView()->isReadOnly());
    EXPECT_TRUE(allLabelTexts(sheet->window()).contains(error->localizedFailureReason()));
    endSheet(sheet, QStringLiteral("Close"));
}

TEST(ErrorPresentation, theLoggedErrorKeepsItsShapeButNoSecrets)
{
    const ErrorPtr underlying =
        Error::make(QString::fromLatin1(ZODivErrorDomain), int(ZODivErrorCode::RemoteAuthentication),
                    {{QString::fromLatin1(ZODivCommandErrorOutputErrorKey),
                      QByteArray("fatal: could not read from ") + SecretURL},
                     {QString::fromLatin1(ZODivCommandArgumentsErrorKey),
                      QStringList{"fetch", QString::fromLatin1(SecretURL)}},
                     {QString::fromLatin1(ZODivCommandEnvironmentErrorKey),
                      QVariantMap{{"GIT_TERMINAL_PROMPT", "0"}, {"VELTO_ASKPASS_PASSWORD", "hunter2"}}}});
    const ErrorPtr error =
        gitError(VLGitErrorCode::VLGitRemoteAuthenticationError,
                 {{QString::fromLatin1(ErrorUnderlyingErrorKey), variantFromError(underlying)},
                  {QString::fromLatin1(VLGitRemoteNameErrorKey), "origin"}});
    const QString logged = error->debugDescription();
    for (const char* secret : {"s3cr3t", "hunter2", "alice"})
        EXPECT_FALSE(logged.contains(QLatin1String(secret))) << secret << " in " << logged.toStdString();
    for (const char* kept :
         {"VLGitErrorDomain", "Code=1001", "origin", "git.example.com", "GIT_TERMINAL_PROMPT=0", "fetch"})
        EXPECT_TRUE(logged.contains(QLatin1String(kept))) << kept << " missing in " << logged.toStdString();
}

TEST_F(ErrorPresentationTest, withoutAWindowTheDialogueOffersToOpenTheRepository)
{
    hasWindow = false;
    for (const char* answer : {"Ignore", "Open Repository"}) {
        SCOPED_TRACE(answer);
        QStringList buttons;
        QString labels;
        ModalWatcher watcher([&](QWidget* modal) {
            buttons = buttonTitles(modal);
            labels = allLabelTexts(modal);
            buttonTitled(modal, QString::fromLatin1(answer))->click();
        });
        controller()->presentError(gitError(VLGitErrorCode::VLGitMergeConflictError));
        EXPECT_EQ(watcher.count, 1);
        EXPECT_EQ(buttons, (QStringList{"Ignore", "Open Repository"}));
        EXPECT_TRUE(labels.contains(QStringLiteral("\n\nRepository: project")));
    }
    ASSERT_EQ(openedRepositories.size(), 1);
    EXPECT_EQ(openedRepositories.first(), repository);
}

TEST_F(ErrorPresentationTest, theActionControllerRoutesGitErrorsToTheRepositorysController)
{
    VLGitActionController::sharedControllerForRepository(repository)
        ->presentError(gitError(VLGitErrorCode::VLGitUnknownRevisionError,
                                {{QString::fromLatin1(VLGitRevisionErrorKey), "nope"}}));
    VLDialogueWindowController* sheet = onlySheet();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(
        allLabelTexts(sheet->window()).contains(QStringLiteral("The revision \u201cnope\u201d is unknown.")));
    endSheet(sheet, QStringLiteral("Close"));

    VLGitActionController::sharedControllerForRepository(repository)
        ->presentError(
            VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationDiffToolNotConfiguredError));
    ASSERT_EQ(VLErrorController::sharedController().alerts().size(), 1);
    EXPECT_TRUE(controller()->dialogueWindowControllers().isEmpty());
    VLErrorController::sharedController().alerts().first()->button(QMessageBox::Ok)->click();
}

TEST(ErrorPresentation, theAccessoryShowsOnlyTheCommandsOutputAndFollowsItsError)
{
    VLGitErrorAccessoryViewController accessory;
    EXPECT_TRUE(accessory.gitErrorMessage().isEmpty()) << "no error, no message";
    accessory.setGitError(gitError(VLGitErrorCode::VLGitGenericError,
                                   {{QString::fromLatin1(VLGitErrorMessageErrorKey), "fatal: own"}}));
    EXPECT_EQ(accessory.gitErrorMessage(), QStringLiteral("(No error message given)"))
        << "the error's own message is the dialogue's";

    auto* scrollView = qobject_cast<VLGitErrorScrollView*>(accessory.view());
    ASSERT_TRUE(scrollView);
    ASSERT_TRUE(accessory.textView());
    EXPECT_EQ(accessory.textView()->toPlainText(), QStringLiteral("(No error message given)"));
    accessory.setGitError(gitError(
        VLGitErrorCode::VLGitGenericError,
        {{QString::fromLatin1(ErrorUnderlyingErrorKey),
          variantFromError(underlyingWithOutput(QStringLiteral("fatal: %1 gone").arg(SecretURL), ""))}}));
    EXPECT_EQ(accessory.textView()->toPlainText(),
              QStringLiteral("fatal: https://<redacted>@git.example.com/team/repo.git gone"))
        << "a new error shows at once";
}

// A short message ("“git svn” failed") left the alert as narrow as its words, the output a column
// of two or three words a line: a line of git's output reads on one line.
TEST_F(ErrorPresentationTest, anAlertWithAShortMessageShowsALineOfGitsOutputOnOneLine)
{
    const QString line = QStringLiteral("fatal: could not read from the Subversion repository");
    const ErrorPtr error = VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationExportFileExistsError,
        {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Failed")},
         {QString::fromLatin1(ErrorUnderlyingErrorKey), variantFromError(underlyingWithOutput(line, ""))}});
    VLErrorController::sharedController().presentError(error, &window);
    ASSERT_EQ(VLErrorController::sharedController().alerts().size(), 1);
    QMessageBox* alert = VLErrorController::sharedController().alerts().first();
    auto* output = alert->findChild<VLGitErrorTextView*>();
    ASSERT_TRUE(output);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return output->isVisible(); }));
    drainMainQueue();
    const QTextBlock block = output->document()->firstBlock();
    EXPECT_EQ(block.text(), line);
    ASSERT_TRUE(block.layout());
    EXPECT_EQ(block.layout()->lineCount(), 1) << "the alert is " << alert->width() << " px wide";
    alert->button(QMessageBox::Ok)->click();
    ASSERT_TRUE(pumpMainQueueUntil([] { return VLErrorController::sharedController().alerts().isEmpty(); }));
}

TEST_F(ErrorPresentationTest, anAlertForAnErrorThatGitCausedShowsTheCommandsOutput)
{
    const ErrorPtr withOutput = VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationExportFileExistsError,
        {{QString::fromLatin1(ErrorUnderlyingErrorKey),
          variantFromError(underlyingWithOutput(QStringLiteral("fatal: not a tree object"), ""))}});
    const ErrorPtr withoutOutput =
        VLAppErrors::appErrorWithCode(VLApplicationErrorCode::VLApplicationExportFileExistsError);
    for (const ErrorPtr& error : {withOutput, withoutOutput}) {
        VLErrorController::sharedController().presentError(error, &window);
        ASSERT_EQ(VLErrorController::sharedController().alerts().size(), 1);
        QMessageBox* alert = VLErrorController::sharedController().alerts().first();
        auto* output = alert->findChild<VLGitErrorTextView*>();
        EXPECT_EQ(output != nullptr, error == withOutput);
        if (output) {
            EXPECT_EQ(output->toPlainText(), QStringLiteral("fatal: not a tree object"));
            EXPECT_TRUE(output->isVisibleTo(alert));
        }
        alert->button(QMessageBox::Ok)->click();
        ASSERT_TRUE(
            pumpMainQueueUntil([] { return VLErrorController::sharedController().alerts().isEmpty(); }));
    }
}

TEST_F(ErrorPresentationTest, theGitSVNAlertOffersTheSystemGitOnlyWhenAnotherGitRuns)
{
    ASSERT_TRUE(VLGitBinary::isSystemGitBinaryInstalled());
    VLGitBinaryManager& manager = VLGitBinaryManager::sharedManager();
    const QList<VLGitBinaryPtr> knownBefore = manager.allGitBinaries();
    const VLGitBinaryPtr defaultBefore = manager.defaultGitBinary();
    const std::optional<ZODivBinary> runnerDefaultBefore = ZODivBinary::defaultGitBinary();
    QTemporaryDir folder;
    const QString otherGit = folder.filePath(QStringLiteral("git"));
    ASSERT_TRUE(QFile::link(VLGitBinary::systemGitBinaryFileURL().toLocalFile(), otherGit));
    // Set-up: the default executable is chosen at start-up, where its validation may run git.
    const auto setDefault = [&manager](const VLGitBinaryPtr& binary) {
        const GitRunner::MainThreadPermission gitOnThisThread;
        manager.setDefaultGitBinary(binary);
    };

    struct Case {
        const char* what;
        QString defaultPath;
        QStringList buttons;
        QString shownText;
    };
    const QList<Case> cases = {
        {"another git runs", otherGit, {"Cancel", "Use System Git Binary"}, "the system's Git binary"},
        {"the system's git runs",
         VLGitBinary::systemGitBinaryFileURL().toLocalFile(),
         {"Cancel"},
         "sudo apt install git-svn"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        setDefault(std::make_shared<VLGitBinary>(QUrl::fromLocalFile(c.defaultPath)));
        QStringList buttons;
        QString informative;
        ModalWatcher watcher([&](QWidget* modal) {
            auto* alert = qobject_cast<QMessageBox*>(modal);
            ASSERT_TRUE(alert);
            buttons = buttonTitles(alert);
            informative = alert->informativeText();
            buttonTitled(alert, QStringLiteral("Cancel"))->click();
        });
        controller()->presentError(gitError(VLGitErrorCode::VLGitSVNInstallationError));
        EXPECT_EQ(watcher.count, 1);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_TRUE(informative.contains(c.shownText)) << informative.toStdString();
        EXPECT_FALSE(informative.contains(QStringLiteral("Apple"))) << informative.toStdString();
    }

    // Choosing the system's git makes it the default.
    setDefault(std::make_shared<VLGitBinary>(QUrl::fromLocalFile(otherGit)));
    ModalWatcher chooser(
        [&](QWidget* modal) { buttonTitled(modal, QStringLiteral("Use System Git Binary"))->click(); });
    controller()->presentError(gitError(VLGitErrorCode::VLGitSVNInstallationError));
    EXPECT_EQ(chooser.count, 1);
    EXPECT_TRUE(manager.defaultGitBinary() && manager.defaultGitBinary()->isSystemGitBinary());

    manager.removeAllGitBinaries();
    manager.addGitBinaries(knownBefore);
    setDefault(defaultBefore);
    ZODivBinary::setDefaultGitBinary(runnerDefaultBefore);
}
