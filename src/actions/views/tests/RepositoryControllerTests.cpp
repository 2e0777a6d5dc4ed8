/*
 * Tests the repository controller against a real repository on disk: reloading, the description
 * and identity dialogues, undo and redo of both settings, and desktop notifications. Commands end
 * later on the main queue, so a test gives a command, pumps until Git's files and, where it
 * matters, the repository's records hold the expected values, and then drains what is left. The
 * records follow Git only after a reload, so tests that change Git's configuration directly reload
 * before they give a command that depends on it. Presenter, follower and global records are shared
 * between tests and are reset when a test ends.
 */
#include "FakeNotificationService.h"
#include "MainQueuePump.h"
#include "ModelFixture.h"
#include "PrivateSessionBus.h"
#include "RecordingPresenter.h"
#include "VLDialogueWindowController.h"
#include "VLEditRepositoryDescriptionViewController.h"
#include "VLGitGPGConfig.h"
#include "VLGitAction.h"
#include "VLGitActionErrorPresenter.h"
#include "VLGitReloadRepositoryAction.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryController.h"
#include "VLGitUser.h"
#include "VLUndoController.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <gtest/gtest.h>
#include <map>
#include <optional>

namespace {

// Gives each test a new repository with its record, and a visible window for dialogues to attach
// to.
class RepositoryControllerTest : public ModelFixture {
protected:
    void SetUp() override
    {
        ModelFixture::SetUp();
        path = folders.makeRepository();
        repository = makeRecord(QStringLiteral("repo"));
        window.resize(600, 400);
        window.show();
        // The callback answers with the same window whichever repository is asked about.
        VLGitActionController::setPresenter(std::make_shared<VLGitActionErrorPresenter>(
            [this](const std::shared_ptr<VLGitRepository>&) { return &window; }));
    }

    void TearDown() override
    {
        // The presenter's callback captures this fixture, so it has to go before the fixture and
        // its window do.
        VLGitActionController::setPresenter(nullptr);
        ModelFixture::TearDown();
    }

    std::shared_ptr<VLGitRepositoryController> controller() const
    {
        return VLGitRepositoryController::sharedControllerForRepository(repository);
    }

    // Waits for the records to reflect Git again, as they do after every command's reload.
    void reloadAndWait()
    {
        // Set whatever the outcome, as the handler ignores the reload's error; this waits for the
        // end, not for success.
        bool reloaded = false;
        controller()->reloadWithOptions(VLGitReloadRepositoryOptionsAll,
                                        [&](const ErrorPtr&) { reloaded = true; });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return reloaded; }));
        drainMainQueue();
    }

    // "--local" leaves the global configuration out, and the empty default lets Git answer for a
    // key that is not set. An unset key and an empty value thus both come back as an empty string.
    QString configValue(const QString& key) const
    {
        return QString::fromUtf8(folders.git({QStringLiteral("config"), QStringLiteral("--local"),
                                              QStringLiteral("--default="), key},
                                             QStringLiteral("repo")))
            .trimmed();
    }

    // Until Git's configuration and the repository's user record both hold the name and address.
    bool identitySettles(const QString& name, const QString& email)
    {
        // Both sides are needed: the configuration changes first and the record only follows with
        // a reload. A null QString equals an empty one, so passing QString() waits for a value
        // that is not set.
        const bool settled = pumpMainQueueUntil([&] {
            const auto user = repository->user();
            return configValue(QStringLiteral("user.name")) == name &&
                   configValue(QStringLiteral("user.email")) == email && user && user->name() == name &&
                   user->email() == email;
        });
        drainMainQueue();
        // Repeats the comparison so that a timeout reports the values found, not just that waiting
        // failed.
        EXPECT_EQ(configValue(QStringLiteral("user.name")), name);
        EXPECT_EQ(configValue(QStringLiteral("user.email")), email);
        return settled;
    }

    QString storedDescription() const
    {
        QFile file(path + QStringLiteral("/.git/description"));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QStringLiteral("<none>");
    }

    QString path;
    std::shared_ptr<VLGitRepository> repository;
    QWidget window;
};

} // namespace

TEST_F(RepositoryControllerTest, oneControllerPerRepository)
{
    EXPECT_EQ(controller(), VLGitRepositoryController::sharedControllerForRepository(repository));
    // The base class has a shared controller of its own for the same repository; the cast only
    // makes the two pointers comparable.
    EXPECT_NE(std::static_pointer_cast<VLGitActionController>(controller()),
              VLGitActionController::sharedControllerForRepository(repository));
}

TEST_F(RepositoryControllerTest, reloadingCallsTheHandlerOnceAfterTheReload)
{
    // Covers a reload of nothing, of a single option and of everything, since the handler must be
    // called even when there is nothing to reload.
    for (qint64 options : {qint64(0), qint64(1), VLGitReloadRepositoryOptionsAll}) {
        int calls = 0;
        ErrorPtr reported;
        controller()->reloadWithOptions(options, [&](const ErrorPtr& error) {
            ++calls;
            reported = error;
        });
        ASSERT_TRUE(pumpMainQueueUntil([&] { return calls > 0; })) << options;
        // Waiting ends at the first call; draining gives a second one the chance to show up before
        // the count is compared with 1.
        drainMainQueue();
        EXPECT_EQ(calls, 1) << options;
        EXPECT_FALSE(reported) << options;
    }
}

TEST_F(RepositoryControllerTest, aReloadThatSucceededHandsItsOptionsToTheFollowerBeforeTheHandler)
{
    QList<qint64> followed;
    // Reloads that commands of an earlier test queued may still end meanwhile, for their own records.
    VLGitReloadRepositoryAction::setFollower([&](const std::shared_ptr<VLGitRepository>& reloaded, qint64 options) {
        // The follower is shared by all reloads, so those of other repositories are left out by
        // their record's identifier.
        if (reloaded->objectID() == repository->objectID())
            followed.append(options);
    });
    // The follower refers to locals of this test, so it has to be removed even when an assertion
    // returns early.
    const auto restore = qScopeGuard([] { VLGitReloadRepositoryAction::setFollower({}); });
    // Holds how many reloads had been followed when the handler ran. Empty means that the handler
    // has not run; 0 would mean that it ran before the follower, and 1 is the order wanted.
    std::optional<qsizetype> followedBeforeHandler;
    controller()->reloadWithOptions(qint64(VLGitReloadRepositoryOption::Remotes),
                                    [&](const ErrorPtr&) { followedBeforeHandler = followed.size(); });
    ASSERT_TRUE(pumpMainQueueUntil([&] { return followedBeforeHandler.has_value(); }));
    EXPECT_EQ(followed, QList<qint64>{qint64(VLGitReloadRepositoryOption::Remotes)});
    EXPECT_EQ(*followedBeforeHandler, 1);
}

TEST_F(RepositoryControllerTest, theDescriptionDialogueStoresWhatTheUserTyped)
{
    // Without a window the controller returns before it makes a dialogue.
    controller()->editRepositoryDescriptionInWindow(nullptr);
    EXPECT_FALSE(controller()->dialogueWindowController());

    controller()->editRepositoryDescription();
    VLDialogueWindowController* sheet = controller()->dialogueWindowController();
    ASSERT_TRUE(sheet);
    // Fields are found by their object names, so renaming one in the dialogue breaks this lookup.
    auto* field = sheet->window()->findChild<QLineEdit*>(QStringLiteral("descriptionField"));
    ASSERT_TRUE(field);
    field->setText(QStringLiteral("Our shared tools"));
    sheet->dialogueViewController()->submitButton()->click();

    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // Trimmed because the description is stored with a line end after it.
        return storedDescription().trimmed() == QLatin1String("Our shared tools");
    })) << storedDescription().toStdString();
}

TEST_F(RepositoryControllerTest, anEmptyDescriptionIsStoredEmpty)
{
    // The repository's queue writes the two in the order given.
    controller()->setRepositoryDescription(QStringLiteral("first"));
    // A null QString still fills the optional parameter, so this asks for an empty description,
    // not for none.
    controller()->setRepositoryDescription(QString());
    EXPECT_TRUE(pumpMainQueueUntil([&] { return storedDescription().isEmpty(); }))
        << storedDescription().toStdString();
}

// The undo of an edited description gives the file back exactly as it was: git's placeholder,
// the user's own bytes, or no file at all; the redo's undo too.
TEST_F(RepositoryControllerTest, undoingAnEditedDescriptionGivesTheFileBackAsItWas)
{
    QFile file(path + QStringLiteral("/.git/description"));
    // Gives no value for a missing file and an empty array for an empty one, so the comparisons
    // below can tell the two apart.
    const auto contents = [&]() -> std::optional<QByteArray> {
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray bytes = file.readAll();
        file.close();
        return bytes;
    };
    const std::optional<QByteArray> placeholder = contents();
    ASSERT_TRUE(placeholder && placeholder->startsWith("Unnamed repository")) << "no placeholder of git's";
    VLUndoController* undo = controller()->undoController();
    // The second start has a Windows line end and an extra empty line, which would be lost if undo
    // restored a trimmed or normalised text. The third stands for no file at all.
    for (const std::optional<QByteArray>& start :
         {placeholder, std::optional<QByteArray>("Our tools\r\n\n"), std::optional<QByteArray>()}) {
        if (start) {
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(*start);
            file.close();
        } else {
            file.remove();
        }
        // The start was written behind the controller's back, so the records have to catch up
        // before the command is given.
        reloadAndWait();
        controller()->setRepositoryDescription(QStringLiteral("tools"));
        // The command adds the line end: "tools" is stored as "tools\n".
        ASSERT_TRUE(pumpMainQueueUntil([&] { return contents() == QByteArray("tools\n"); }));
        undo->undo();
        // Compares byte for byte. In the third round both sides must be without a value, so undo
        // has to remove the file rather than leave it empty.
        EXPECT_TRUE(pumpMainQueueUntil([&] { return contents() == start; }))
            << contents().value_or("<none>").toStdString();
        undo->redo();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return contents() == QByteArray("tools\n"); }));
        // A second undo shows that the redo remembered the same start, and not something it read
        // after the first undo.
        undo->undo();
        EXPECT_TRUE(pumpMainQueueUntil([&] { return contents() == start; }))
            << contents().value_or("<none>").toStdString();
        drainMainQueue();
    }
}

TEST_F(RepositoryControllerTest, identityCommandsWriteTheRepositorysGitConfiguration)
{
    using Values = std::map<QString, QString>;
    // The commands end on the main queue: pump until the configuration holds what is expected.
    const auto reaches = [this](const Values& expected) {
        // Declared outside the condition so that the values read last can still be reported when
        // waiting times out.
        Values actual;
        const bool reached = pumpMainQueueUntil([&] {
            for (const auto& [key, value] : expected)
                actual[key] =
                    QString::fromUtf8(folders.git({QStringLiteral("config"), QStringLiteral("--local"),
                                                   QStringLiteral("--default="), key},
                                                  QStringLiteral("repo")))
                        .trimmed();
            // The loop fills in exactly the expected keys, so comparing the maps compares their
            // values.
            return actual == expected;
        });
        drainMainQueue();
        for (const auto& [key, value] : expected)
            EXPECT_EQ(actual[key], value) << key.toStdString();
        return reached;
    };

    controller()->setRepositoryUserName(QStringLiteral("Ada Example"), QStringLiteral("ada@example.org"));
    controller()->setGPGSigningEnabled(true);
    // The signing key has not been set yet and reads as an empty string.
    EXPECT_TRUE(reaches({{"user.name", "Ada Example"},
                         {"user.email", "ada@example.org"},
                         {"user.signingkey", ""},
                         {"commit.gpgsign", "true"}}));

    // Only what is given changes.
    controller()->setGPGKeyWithFingerprint(QStringLiteral("0123456789ABCDEF"));
    // No value for the name means leaving it alone: "Ada Example" stays while the address changes
    // from example.org to example.com.
    controller()->setRepositoryUserName(std::nullopt, QStringLiteral("ada@example.com"));
    controller()->setGPGSigningEnabled(false);
    // Turning signing off does not take the key away.
    EXPECT_TRUE(reaches({{"user.name", "Ada Example"},
                         {"user.email", "ada@example.com"},
                         {"user.signingkey", "0123456789ABCDEF"},
                         {"commit.gpgsign", "false"}}));
}

TEST_F(RepositoryControllerTest, theIdentityDialogueSubmitsOnlyANameAndAnAddress)
{
    // As with the description, no window means no dialogue.
    controller()->editRepositoryUserInWindow(nullptr);
    EXPECT_FALSE(controller()->dialogueWindowController());

    controller()->editRepositoryUser();
    VLDialogueWindowController* sheet = controller()->dialogueWindowController();
    ASSERT_TRUE(sheet);
    auto* name = sheet->window()->findChild<QLineEdit*>(QStringLiteral("userNameField"));
    auto* email = sheet->window()->findChild<QLineEdit*>(QStringLiteral("userEmailField"));
    ASSERT_TRUE(name && email);
    // It says the identity is this repository's alone, and where the global one is set.
    const auto* message = sheet->window()->findChild<QLabel*>(QStringLiteral("messageText"));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->text(), "Enter name and email address that shall only be valid for this repository.\n\n"
                               "You can enter global values for name and email in the preferences dialog.");
    QPushButton* submit = sheet->dialogueViewController()->submitButton();

    struct Case {
        const char* name;
        const char* email;
        bool enabled;
    };
    // Spaces and tabs alone count as empty. The row that can be submitted has to stay last,
    // because the click after the loop submits what that row left in the fields.
    const Case cases[] = {
        {"", "", false},
        {"Ada", "", false},
        {"", "ada@example.org", false},
        {"  ", "ada@example.org", false},
        {"Ada", " \t", false},
        {" Ada Example ", " ada@example.org ", true},
    };
    for (const Case& c : cases) {
        name->setText(QString::fromUtf8(c.name));
        email->setText(QString::fromUtf8(c.email));
        EXPECT_EQ(submit->isEnabled(), c.enabled) << c.name << " / " << c.email;
    }

    submit->click();
    ASSERT_TRUE(pumpMainQueueUntil([&] {
        // Git exits with an error for a key that is not set, so status 0 means that the address
        // has been written.
        return folders.gitStatus({QStringLiteral("config"), QStringLiteral("user.email")},
                                 QStringLiteral("repo")) == 0;
    }));
    drainMainQueue();
    EXPECT_EQ(folders.git({QStringLiteral("config"), QStringLiteral("user.name")}, QStringLiteral("repo"))
                  .trimmed(),
              "Ada Example");
    EXPECT_EQ(folders.git({QStringLiteral("config"), QStringLiteral("user.email")}, QStringLiteral("repo"))
                  .trimmed(),
              "ada@example.org");
}

TEST_F(RepositoryControllerTest, anIdentityChangeIsUndoneAndRedoneInGitsConfiguration)
{
    // Set through Git directly, so the controller has no undo step for it and learns of it only by
    // the reload below.
    folders.git({QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("Old Name")},
                QStringLiteral("repo"));
    reloadAndWait();
    VLUndoController* undo = controller()->undoController();
    ASSERT_TRUE(undo);

    controller()->setRepositoryUserName(QStringLiteral("Ada Example"), QStringLiteral("ada@example.org"));
    ASSERT_TRUE(identitySettles(QStringLiteral("Ada Example"), QStringLiteral("ada@example.org")));
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Edit Committer Identity");

    // The address was not set before: undoing takes it out again.
    undo->undo();
    // The old name comes back, while the address, which had no value before, must be gone from the
    // configuration.
    ASSERT_TRUE(identitySettles(QStringLiteral("Old Name"), QString()));
    // The name written through Git left no step, so the identity change was the only one.
    EXPECT_FALSE(undo->canUndo());
    EXPECT_EQ(undo->redoMenuItemTitle(), "Redo Edit Committer Identity");
    undo->redo();
    ASSERT_TRUE(identitySettles(QStringLiteral("Ada Example"), QStringLiteral("ada@example.org")));

    // Setting only the address takes back only the address.
    controller()->setRepositoryUserName(std::nullopt, QStringLiteral("ada@example.com"));
    ASSERT_TRUE(identitySettles(QStringLiteral("Ada Example"), QStringLiteral("ada@example.com")));
    // Changing the name outside the application shows what undo touches: if it restored the whole
    // identity, "Ada Example" would overwrite this value.
    folders.git({QStringLiteral("config"), QStringLiteral("user.name"), QStringLiteral("Set Elsewhere")},
                QStringLiteral("repo"));
    undo->undo();
    ASSERT_TRUE(identitySettles(QStringLiteral("Set Elsewhere"), QStringLiteral("ada@example.org")));
}

// A repository without an identity of its own takes the global one; undoing one set for it leaves
// it so, rather than writing the global identity into its configuration.
TEST_F(RepositoryControllerTest, undoingAnIdentityLeavesTheGlobalOneToARepositoryWithoutItsOwn)
{
    // The starting point the test needs: a name in the repository's own configuration would hide
    // the global one.
    ASSERT_EQ(configValue(QStringLiteral("user.name")), "");
    folders.git({QStringLiteral("config"), QStringLiteral("--global"), QStringLiteral("user.name"),
                 QStringLiteral("Grace Global")});
    folders.git({QStringLiteral("config"), QStringLiteral("--global"), QStringLiteral("user.email"),
                 QStringLiteral("grace@example.com")});
    // The application keeps the global identity in a record as well, so the test sets the same
    // values there as in Git's global configuration.
    const auto global = VLGitUser::gitUserWithManagedObjectContext(mainContext());
    global->setName(QStringLiteral("Grace Global"));
    global->setEmail(QStringLiteral("grace@example.com"));
    VLGitUser::setGlobalUser(global);
    // The global user is shared state; the guard clears it even when an assertion ends the test
    // early.
    const auto forget = qScopeGuard([] { VLGitUser::setGlobalUser(nullptr); });
    reloadAndWait();
    ASSERT_EQ(repository->user()->name(), "Grace Global");

    controller()->setRepositoryUserName(QStringLiteral("Ada Example"), QStringLiteral("ada@example.org"));
    ASSERT_TRUE(identitySettles(QStringLiteral("Ada Example"), QStringLiteral("ada@example.org")));
    controller()->undoController()->undo();
    // The record shows the global address again while the repository's own configuration is empty,
    // so the identity is inherited and was not copied.
    EXPECT_TRUE(pumpMainQueueUntil([&] {
        return configValue(QStringLiteral("user.email")).isEmpty() &&
               repository->user()->email() == QLatin1String("grace@example.com");
    }));
    EXPECT_EQ(configValue(QStringLiteral("user.name")), "");
    EXPECT_EQ(configValue(QStringLiteral("user.email")), "");
    EXPECT_EQ(repository->user()->name(), "Grace Global");
}

// A keyless identity stops signing in the repository; undoing it gives back the repository's own
// "commit.gpgsign" as it was: unset where the global setting signed, "true" where it was its own.
TEST_F(RepositoryControllerTest, undoingAKeylessIdentityGivesBackTheRepositorysOwnSigningSetting)
{
    // The repository setting is both what a round starts with and what undo must bring back; empty
    // means not set.
    struct Case {
        bool globalSigns;
        QString repositorySetting;
    };
    for (const Case& c : {Case{true, QString()}, Case{false, QStringLiteral("true")}}) {
        SCOPED_TRACE(c.globalSigns ? "signed by the global setting" : "signed by its own");
        // Runs at the end of each round, also when an assertion returns early. The status is
        // ignored because Git reports an error when the key is not set, as in the second round.
        const auto unsetGlobal = qScopeGuard([&] {
            folders.gitStatus({QStringLiteral("config"), QStringLiteral("--global"),
                               QStringLiteral("--unset-all"), QStringLiteral("commit.gpgsign")});
            VLGitGPGConfig::setGlobalConfig(nullptr);
        });
        // A global configuration record is set in both rounds, but only the first one turns
        // signing on in it.
        const auto global = VLGitGPGConfig::createWithManagedObjectContext(mainContext());
        if (c.globalSigns) {
            folders.git({QStringLiteral("config"), QStringLiteral("--global"),
                         QStringLiteral("commit.gpgsign"), QStringLiteral("true")});
            global->updateWithGitConfigValues({{QStringLiteral("commit.gpgsign"), QStringLiteral("true")}});
        }
        VLGitGPGConfig::setGlobalConfig(global);
        if (!c.repositorySetting.isEmpty())
            folders.git({QStringLiteral("config"), QStringLiteral("commit.gpgsign"), c.repositorySetting},
                        QStringLiteral("repo"));
        reloadAndWait();
        // Both rounds start with signing on, the first through the global setting and the second
        // through the repository's own.
        ASSERT_TRUE(repository->gpgConfig() && repository->gpgConfig()->isSigningEnabled());

        // The empty key makes this identity keyless, which turns signing off for the repository.
        controller()->setRepositoryUserName(QStringLiteral("Ada"), QStringLiteral("ada@example.org"),
                                            QString());
        // Undo is given only after both Git and the record show signing off, so the wait after it
        // cannot be met by the old state.
        ASSERT_TRUE(pumpMainQueueUntil([&] {
            return configValue(QStringLiteral("commit.gpgsign")) == QLatin1String("false") &&
                   !repository->gpgConfig()->isSigningEnabled();
        }));
        controller()->undoController()->undo();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return repository->gpgConfig()->isSigningEnabled(); }));
        drainMainQueue();
        // The effective state is the same in both rounds, so the stored value decides: nothing in
        // the first, "true" in the second. Writing "true" in both would sign as before but fail
        // here.
        EXPECT_EQ(configValue(QStringLiteral("commit.gpgsign")), c.repositorySetting);
        // Removes the repository's own setting so that it does not carry over into the next round.
        folders.gitStatus(
            {QStringLiteral("config"), QStringLiteral("--unset-all"), QStringLiteral("commit.gpgsign")},
            QStringLiteral("repo"));
    }
}

TEST_F(RepositoryControllerTest, anUndoGivenBeforeTheCommandEndedStillRedoesWhatItSet)
{
    reloadAndWait();
    VLUndoController* undo = controller()->undoController();
    controller()->setRepositoryUserName(QStringLiteral("Ada"), QStringLiteral("ada@example.org"));
    controller()->setRepositoryDescription(QStringLiteral("tools"));
    // Neither command has written anything yet, and the records still hold the old values.
    undo->undo();
    // Steps are undone last first: the description, then the identity. The redos bring them back
    // the other way round, and must take their values from the commands, as the records do not
    // hold them yet.
    undo->undo();
    undo->redo();
    undo->redo();
    ASSERT_TRUE(identitySettles(QStringLiteral("Ada"), QStringLiteral("ada@example.org")));
    EXPECT_TRUE(pumpMainQueueUntil([&] { return storedDescription().trimmed() == QLatin1String("tools"); }))
        << storedDescription().toStdString();
}

TEST_F(RepositoryControllerTest, descriptionChangesAreUndoneOneByOne)
{
    reloadAndWait();
    VLUndoController* undo = controller()->undoController();
    const auto settles = [&](const QString& description) {
        const bool settled = pumpMainQueueUntil([&] {
            // Waits for the record as well as the file, so that the next change starts from the
            // description just stored.
            return storedDescription().trimmed() == description &&
                   repository->userDescription().trimmed() == description;
        });
        drainMainQueue();
        EXPECT_EQ(storedDescription().trimmed(), description);
        return settled;
    };
    controller()->setRepositoryDescription(QStringLiteral("first"));
    ASSERT_TRUE(settles(QStringLiteral("first")));
    controller()->setRepositoryDescription(QStringLiteral("second"));
    ASSERT_TRUE(settles(QStringLiteral("second")));
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Edit User Description");

    undo->undo();
    ASSERT_TRUE(settles(QStringLiteral("first")));
    EXPECT_EQ(undo->redoMenuItemTitle(), "Redo Edit User Description");
    undo->redo();
    ASSERT_TRUE(settles(QStringLiteral("second")));
    // Takes back the second change again. The step for "first" remains, so the title still offers
    // to undo a description.
    undo->undo();
    ASSERT_TRUE(settles(QStringLiteral("first")));
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Edit User Description");
}

TEST_F(RepositoryControllerTest, aFailedIdentityChangeLosesItsUndoStepUnlessItWasARedo)
{
    // Replaces the window presenter of the fixture, so that the expected failures are collected
    // instead of shown.
    const auto presenter = std::make_shared<RecordingPresenter>();
    VLGitActionController::setPresenter(presenter);
    VLUndoController* undo = controller()->undoController();
    // Git refuses to write a configuration that another writer holds locked.
    QFile lock(path + QStringLiteral("/.git/config.lock"));
    // Runs a command while the lock file exists, waits for one more error than before, and removes
    // the lock so that later commands can write.
    const auto failsWhileLocked = [&](const std::function<void()>& command) {
        ASSERT_TRUE(lock.open(QIODevice::WriteOnly));
        lock.close();
        const qsizetype before = presenter->errors.size();
        command();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return presenter->errors.size() > before; }));
        drainMainQueue();
        ASSERT_TRUE(lock.remove());
    };

    // A first attempt that fails has changed nothing, so there must be nothing to undo.
    failsWhileLocked([&] { controller()->setRepositoryUserName(QStringLiteral("Ada"), std::nullopt); });
    EXPECT_FALSE(undo->canUndo());

    controller()->setRepositoryUserName(QStringLiteral("Ada"), QStringLiteral("ada@example.org"));
    ASSERT_TRUE(identitySettles(QStringLiteral("Ada"), QStringLiteral("ada@example.org")));
    undo->undo();
    ASSERT_TRUE(identitySettles(QString(), QString()));
    // The redo has moved its step back to the undo side by the time it fails, and the step stays
    // there, unlike that of a new command.
    failsWhileLocked([&] { undo->redo(); });
    EXPECT_TRUE(undo->canUndo());
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Edit Committer Identity");

    // A failed description change keeps its step.
    while (undo->canUndo())
        undo->undo();
    // A folder in the place of the description file makes writing the file fail.
    QFile::remove(path + QStringLiteral("/.git/description"));
    ASSERT_TRUE(QDir(path).mkpath(QStringLiteral(".git/description")));
    const qsizetype before = presenter->errors.size();
    controller()->setRepositoryDescription(QStringLiteral("unwritable"));
    ASSERT_TRUE(pumpMainQueueUntil([&] { return presenter->errors.size() > before; }));
    EXPECT_EQ(undo->undoMenuItemTitle(), "Undo Edit User Description");
}

namespace {

// Reports its result as a user notification, as fetch and push do.
class NotifyingAction : public VLGitAction {
public:
    using VLGitAction::VLGitAction;

protected:
    // Finishes straight after handing over the notification, so the test depends on no Git
    // command.
    void main() override
    {
        deliverUserNotificationWithTitle(QStringLiteral("Fetched"), QStringLiteral("origin"),
                                         QStringLiteral("3 new commits"));
        actionDidFinish();
    }
};

// Adds nothing but a suite name, by which the filter below picks the tests that need a bus of
// their own.
class RepositoryControllerOnPrivateBus : public RepositoryControllerTest {};

} // namespace

// Starts the suite above on a private session bus and passes if it passes there; its output is
// shown on failure. Without the tool that provides the bus, the test is skipped.
TEST(RepositoryControllerNotifications, actionResultsReachTheDesktopsNotificationService)
{
    if (!PrivateSessionBus::isAvailable())
        GTEST_SKIP() << "dbus-run-session is not installed";
    QByteArray output;
    EXPECT_TRUE(PrivateSessionBus::runTestsOnPrivateBus(QStringLiteral("RepositoryControllerOnPrivateBus.*"),
                                                        &output))
        << output.constData();
}

TEST_F(RepositoryControllerOnPrivateBus, postsTheNotificationOfAnActionItPerforms)
{
    RUN_ONLY_ON_PRIVATE_BUS();
    FakeNotificationService service;
    // The fake has to own the service before the action runs, or the notification would not reach
    // it.
    ASSERT_TRUE(service.registerOnSessionBus());
    const auto action = std::make_shared<NotifyingAction>(repository);
    controller()->performAction(action);
    ASSERT_TRUE(pumpMainQueueUntil([&] { return !service.received().isEmpty(); }, 30000));
    // The test never sets a delegate, so this shows that performing the action made the controller
    // its delegate.
    EXPECT_EQ(action->notificationDelegate(),
              std::static_pointer_cast<VLActionNotificationDelegate>(controller()));
    EXPECT_EQ(service.received()[0].summary, QStringLiteral("Fetched"));
    // The subtitle and the text are joined by a line break to form the body.
    EXPECT_EQ(service.received()[0].body, QStringLiteral("origin\n3 new commits"));
}
