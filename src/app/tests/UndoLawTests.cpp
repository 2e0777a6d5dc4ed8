#include "FileTrash.h"
#include "UserDefaults.h"
#include "UserWorkWindowFixture.h"
#include "VLAutoStashDialogueViewController.h"
#include "VLGitActionController.h"
#include "VLGitBranch.h"
#include "VLGitCommitOperation.h"
#include "VLGitRewrite.h"
#include "VLGitStash.h"
#include "VLGitSubmodule.h"
#include "VLGitTag.h"
#include "VLRemotesRepositoryCommands.h"
#include "VLSubmodulesRepositoryCommands.h"
#include "VLTransferRepositoryCommands.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScopeGuard>
#include <QUrl>
#include <algorithm>
#include <functional>
#include <optional>
#include <ostream>

namespace {

// The undo tables' start (staged, changed and untracked work) and the steps their commands share.
class UndoLawFixture : public UserWorkWindowFixture {
public:
    void SetUp() override
    {
        UserWorkWindowFixture::SetUp();
        reappliesChanges = UserDefaults::standardUserDefaults().value(reapplyKey());
        openUserWork();
    }
    void TearDown() override
    {
        // The stash question's box is the user's lasting choice: the next case starts from the same.
        if (reappliesChanges.isValid())
            UserDefaults::standardUserDefaults().setValue(reapplyKey(), reappliesChanges);
        else
            UserDefaults::standardUserDefaults().removeObject(reapplyKey());
        UserWorkWindowFixture::TearDown();
    }
    static QString reapplyKey() { return QString::fromLatin1(VLUserDefaultsAutoStashAlwaysReapplyChanges); }
    static constexpr QByteArrayView laterEdit = "b edited after the command\n";

    // The local changes go to the stash first, as the merge asks.
    void startMerge(const std::function<void()>& start)
    {
        start();
        answer(QStringLiteral("Stash Changes"));
    }
    // Starts a merge of "clash" and waits for its stop at the conflict in c.txt.
    void stopMergingClash()
    {
        startMerge([&] { merging().mergeWithRevision(QStringLiteral("clash"), 0); });
        settle();
        ASSERT_TRUE(pumpMainQueueUntil([&] { return record->workingTree().isMerging(); }));
        settle();
    }

    // "origin", a bare repository holding main.
    void addOrigin()
    {
        const QString remote = folders.makeBareRepository(QStringLiteral("remote.git"));
        git({"push", "-q", remote, "main"});
        git({"remote", "add", "origin", remote});
        git({"fetch", "-q", "origin"});
    }
    // origin as a user keeps it: a second fetch refspec, a push URL, no tags, and two branches
    // tracking it, one of them rebasing.
    void addOriginWithItsSettings()
    {
        addOrigin();
        git({"config", "--add", "remote.origin.fetch",
             "+refs/heads/feature:refs/remotes/origin/feature-copy"});
        git({"config", "remote.origin.pushurl", folders.path(QStringLiteral("remote.git"))});
        git({"config", "remote.origin.tagOpt", "--no-tags"});
        git({"push", "-q", "origin", "feature"});
        git({"fetch", "-q", "origin"});
        git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
        git({"branch", "-q", "--set-upstream-to=origin/feature", "feature"});
        git({"config", "branch.feature.rebase", "true"});
        git({"config", "branch.main.pushRemote", "origin"});
    }
    // origin's main gains e.txt in a commit on top of `base` (main's own commit, or one below it
    // for a pull that merges), already fetched; main tracks origin's main.
    void advanceOrigin(const QString& base)
    {
        addOrigin();
        folders.git({"clone", "-q", folders.path(QStringLiteral("remote.git")), "upstream"});
        folders.git({"reset", "-q", "--hard", base}, QStringLiteral("upstream"));
        folders.writeFile(QStringLiteral("upstream/e.txt"), "e from origin\n");
        folders.commitAll(QStringLiteral("upstream"), QStringLiteral("Origin e"));
        folders.git({"push", "-q", "-f", "origin", "HEAD:main"}, QStringLiteral("upstream"));
        git({"fetch", "-q", "origin"});
        git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
    }
    // The work records "lib", the library as a submodule; origin's main then moves it to the
    // library's next commit, already fetched, and submodules follow each command, as chosen once.
    void advanceOriginMovingLibrary()
    {
        git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", makeLibrary(), "lib"});
        git({"commit", "-qm", "Library", "--", ".gitmodules", "lib"});
        addOrigin();
        folders.writeFile(QStringLiteral("library/next.txt"), "next\n");
        folders.commitAll(QStringLiteral("library"), QStringLiteral("Library next"));
        const QString next =
            QString::fromLatin1(folders.git({"rev-parse", "HEAD"}, QStringLiteral("library"))).trimmed();
        folders.git({"clone", "-q", folders.path(QStringLiteral("remote.git")), "upstream"});
        folders.git({"update-index", "--cacheinfo", QStringLiteral("160000,%1,lib").arg(next)},
                    QStringLiteral("upstream"));
        folders.git({"commit", "-qm", "Move the library"}, QStringLiteral("upstream"));
        folders.git({"push", "-q", "origin", "HEAD:main"}, QStringLiteral("upstream"));
        git({"fetch", "-q", "origin"});
        git({"branch", "-q", "--set-upstream-to=origin/main", "main"});
        UserDefaults::standardUserDefaults().setValue(
            QString::fromLatin1(VLUserDefaultsAlwaysAutoUpdateSubmodules), true);
    }
    void pull()
    {
        startMerge([&] { VLTransferRepositoryCommands::forController(controller()).quickPull(); });
    }
    // The repository's hook `name`, which (after `guard`, a line of shell) waits until the test
    // lets it end: git's command stays under way meanwhile.
    void installWaitingHook(const QString& name, const QString& guard = {})
    {
        const QString hook = path() + QStringLiteral("/.git/hooks/") + name;
        write(QStringLiteral(".git/hooks/") + name,
              QStringLiteral("#!/bin/sh\n%1\ntouch '%2'\nwhile [ ! -e '%3' ]; do sleep 0.05; done\n")
                  .arg(guard, folders.path(QStringLiteral("hook-started")),
                       folders.path(QStringLiteral("hook-may-end")))
                  .toUtf8());
        QFile::setPermissions(hook, QFile::permissions(hook) | QFileDevice::ExeOwner);
    }
    bool waitForHookToStart() const
    {
        return pumpMainQueueUntil([&] { return QFile::exists(folders.path(QStringLiteral("hook-started"))); });
    }
    void letHookEnd() const { folders.writeFile(QStringLiteral("hook-may-end"), ""); }
    // A repository of its own with one commit, to be added as a submodule.
    QString makeLibrary()
    {
        // git clones a submodule from a local path only when the user's configuration allows it.
        folders.git({"config", "--global", "protocol.file.allow", "always"});
        folders.makeRepository(QStringLiteral("library"));
        return folders.path(QStringLiteral("library"));
    }
    void addSubmoduleThroughSheet(const QString& button)
    {
        submodules().addSubmodule();
        answer(button, [this](QDialog* sheet) {
            UndoLawFixture::type(sheet, "remoteURLField", folders.path(QStringLiteral("library")));
            UndoLawFixture::type(sheet, "submodulePathField", QStringLiteral("lib"));
        });
    }
    void addRemoteThroughSheet(const QString& button)
    {
        remotes().addRemote();
        answer(button, [this](QDialog* sheet) {
            UndoLawFixture::type(sheet, "remoteNameField", QStringLiteral("origin"));
            UndoLawFixture::type(sheet, "remoteURLField", folders.path(QStringLiteral("remote.git")));
        });
    }
    // origin's repository, holding main, not yet a remote of the work.
    void makeOriginRepository()
    {
        const QString remote = folders.makeBareRepository(QStringLiteral("remote.git"));
        git({"push", "-q", remote, "main"});
    }
    // Checks out "feature", its stash question answered with the reapply box as given.
    void checkoutFeature(bool reapplies)
    {
        refs().checkoutRevision(QStringLiteral("feature"));
        answer(QStringLiteral("Stash Changes"), [reapplies](QDialog* sheet) {
            UndoLawFixture::check(sheet, "reapplyChangesCheckBox", reapplies);
        });
    }
    // At the stop of the merge of "clash", c.txt resolved and staged.
    void resolveClash()
    {
        stopMergingClash();
        write("c.txt", "c resolved\n");
        git({"add", "c.txt"});
    }
    VLRemotesRepositoryCommands& remotes() const
    {
        return VLRemotesRepositoryCommands::forController(controller());
    }
    VLSubmodulesRepositoryCommands& submodules() const
    {
        return VLSubmodulesRepositoryCommands::forController(controller());
    }

    void stashC()
    {
        write("c.txt", "c stashed\n");
        git({"stash", "push", "-q", "-m", "saved c", "--", "c.txt"});
    }
    // "saved c" below a newer stash, so that the commands act on a stash that is not the newest.
    void stashCBelowANewerStash()
    {
        stashC();
        write("c.txt", "c stashed again\n");
        git({"stash", "push", "-q", "-m", "saved c again", "--", "c.txt"});
    }
    std::shared_ptr<VLGitStash> olderStash() const { return record->allStashesSortedByIndex().value(1); }
    static void check(QDialog* dialog, const char* box, bool checked = true)
    {
        auto* checkBox = dialog->findChild<QCheckBox*>(QString::fromLatin1(box));
        ASSERT_TRUE(checkBox) << box;
        checkBox->setChecked(checked);
    }
    static void type(QDialog* dialog, const char* field, const QString& text)
    {
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(field));
        ASSERT_TRUE(edit) << field;
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // As `fingerprint`, the newest stash taken by its trees alone when the case stashes the same
    // work again: a new auto-stash differs from the first only in its time.
    RepositoryFingerprint fingerprintStashedAgain(bool stashesAgain) const
    {
        RepositoryFingerprint taken = fingerprint();
        if (stashesAgain && !taken.stashes.isEmpty()) {
            const QString trees =
                QString::fromLatin1(git({"rev-parse", "refs/stash^{tree}", "refs/stash^2^{tree}"}));
            taken.refs.insert(QStringLiteral("refs/stash"), trees);
            taken.stashes.first() = trees;
        }
        return taken;
    }

    // The repository's own configuration (remotes, upstreams, submodules), one "key=value" a line in
    // git's order within each key: a section that came back at the end is the same configuration.
    std::string configuration() const
    {
        QStringList entries =
            QString::fromUtf8(git({"config", "--local", "--list", "-z"})).split(QChar(0), Qt::SkipEmptyParts);
        entries.replaceInStrings(QStringLiteral("\n"), QStringLiteral("="));
        std::stable_sort(entries.begin(), entries.end(), [](const QString& one, const QString& other) {
            return one.section(QLatin1Char('='), 0, 0) < other.section(QLatin1Char('='), 0, 0);
        });
        return entries.join(QLatin1Char('\n')).toStdString();
    }

private:
    QVariant reappliesChanges;
};

class UndoLaw;

// A command that registers an undo, driven as the user does; `prepare` brings what the command needs
// beyond the fixture's start (through git or the window), before the start is taken.
struct UndoCase {
    const char* name;
    std::function<void(UndoLawFixture&)> command;
    std::function<void(UndoLawFixture&)> prepare = {};
    // Its undo or redo stashes the local changes again, as the command did (answered as then).
    bool stashesAgain = false;
};

void PrintTo(const UndoCase& undoCase, std::ostream* out)
{
    *out << undoCase.name;
}

// Every undoable command, from a start holding staged, changed and untracked work: its undo brings
// the repository back to the start exactly, or refuses with a message and leaves it as it is; its
// redo brings back exactly what the command made. An edit of the user's made between command and
// undo is kept, or the undo refuses, naming the file, and stays.
class UndoLaw : public UndoLawFixture, public ::testing::WithParamInterface<UndoCase> {
public:
    RepositoryFingerprint comparable() const { return fingerprintStashedAgain(GetParam().stashesAgain); }

    // Runs the case's preparation and command; false when either already failed the test.
    bool runCommand(RepositoryFingerprint* start, std::string* startConfiguration = nullptr)
    {
        const UndoCase& undoCase = GetParam();
        if (undoCase.prepare) {
            undoCase.prepare(*this);
            settle();
        }
        *start = comparable();
        if (startConfiguration)
            *startConfiguration = configuration();
        undoCase.command(*this);
        settle();
        const QString alert = takeAlertText(100);
        EXPECT_TRUE(alert.isEmpty()) << "the command failed: " << alert.toStdString();
        return !HasFailure();
    }
};

QString differences(const RepositoryFingerprint& from, const RepositoryFingerprint& to)
{
    return from.differences(to).join(QLatin1Char('\n'));
}

const UndoCase undoCases[] = {
    {"Stage", [](UndoLawFixture& t) { t.workingCopy().stageEntries({t.entry("b.txt")}); }},
    {"Unstage",
     [](UndoLawFixture& t) {
         t.workingCopy().unstageEntries({t.entry(VLGitWorkingTreeEntryCategory::Staged, "a.txt")});
     }},
    {"StageAll", [](UndoLawFixture& t) { t.workingCopy().stageAllEntries(); }},
    {"UnstageAll", [](UndoLawFixture& t) { t.workingCopy().unstageAllEntries(); }},
    {"Discard",
     [](UndoLawFixture& t) {
         t.workingCopy().discardLocalChangesForEntries({t.entry("b.txt")});
         t.answer(QStringLiteral("Discard Changes"));
     }},
    // A staged rename and a file made executable: the discard takes both names, or the mode, back.
    {"DiscardARename",
     [](UndoLawFixture& t) {
         t.workingCopy().discardLocalChangesForEntries({t.entry("renamed c.txt")});
         t.answer(QStringLiteral("Discard Changes"));
     },
     [](UndoLawFixture& t) {
         t.git({"mv", "c.txt", "renamed c.txt"});
     }},
    {"DiscardAModeChange",
     [](UndoLawFixture& t) {
         t.workingCopy().discardLocalChangesForEntries({t.entry("c.txt")});
         t.answer(QStringLiteral("Discard Changes"));
     },
     [](UndoLawFixture& t) {
         const QString file = t.path() + QStringLiteral("/c.txt");
         QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::ExeOwner);
     }},
    {"Remove", [](UndoLawFixture& t) { t.workingCopy().removeEntries({t.entry("notes.txt")}); }},
    {"RemoveAPrivateFile", [](UndoLawFixture& t) { t.workingCopy().removeEntries({t.entry("notes.txt")}); },
     [](UndoLawFixture& t) {
         QFile::setPermissions(t.path() + QStringLiteral("/notes.txt"),
                               QFileDevice::ReadOwner | QFileDevice::WriteOwner);
     }},
    {"Move",
     [](UndoLawFixture& t) {
         t.workingCopy().moveEntry(t.entry("b.txt"), t.path() + QStringLiteral("/moved.txt"));
     }},
    {"SaveStash",
     [](UndoLawFixture& t) {
         t.refs().saveStash();
         t.answer(QStringLiteral("Save Stash"), [](QDialog* sheet) {
             UndoLawFixture::type(sheet, "messageField", QStringLiteral("work in progress"));
         });
     }},
    // The staged change kept in the index is the stash's own, and in the way of its apply.
    {"SaveStashWithUntrackedFilesKeepingTheIndex",
     [](UndoLawFixture& t) {
         t.refs().saveStash();
         t.answer(QStringLiteral("Save Stash"), [](QDialog* sheet) {
             UndoLawFixture::check(sheet, "includeUntrackedCheckBox");
             UndoLawFixture::check(sheet, "keepIndexCheckBox");
         });
     }},
    {"ApplyStash",
     [](UndoLawFixture& t) {
         t.refs().applyStash(t.record->lastStash());
         t.answer(QStringLiteral("Apply Stash"));
     },
     [](UndoLawFixture& t) { t.stashC(); }},
    {"PopStash",
     [](UndoLawFixture& t) {
         t.refs().applyStash(t.record->lastStash());
         t.answer(QStringLiteral("Apply Stash"),
                  [](QDialog* sheet) { UndoLawFixture::check(sheet, "deleteStashCheckBox"); });
     },
     [](UndoLawFixture& t) { t.stashC(); }},
    {"DropStash",
     [](UndoLawFixture& t) {
         t.refs().deleteStashes({t.record->lastStash()});
         t.answer(QStringLiteral("Delete Stash"));
     },
     [](UndoLawFixture& t) { t.stashC(); }},
    // git stores a stash back only on top; the undo puts it back where it was in the list.
    {"PopAnOlderStash",
     [](UndoLawFixture& t) {
         t.refs().applyStash(t.olderStash());
         t.answer(QStringLiteral("Apply Stash"),
                  [](QDialog* sheet) { UndoLawFixture::check(sheet, "deleteStashCheckBox"); });
     },
     [](UndoLawFixture& t) { t.stashCBelowANewerStash(); }},
    {"DropAnOlderStash",
     [](UndoLawFixture& t) {
         t.refs().deleteStashes({t.olderStash()});
         t.answer(QStringLiteral("Delete Stash"));
     },
     [](UndoLawFixture& t) { t.stashCBelowANewerStash(); }},
    {"Commit", [](UndoLawFixture& t) { t.workingCopy().commitWithMessage(QStringLiteral("Commit a"), 0); }},
    {"Amend",
     [](UndoLawFixture& t) {
         t.workingCopy().commitWithMessage(QStringLiteral("Third and a"), VLGitCommitOptionAmend);
     }},
    {"Reword",
     [](UndoLawFixture& t) {
         t.workingCopy().performEditCommitMessage(t.hashOf(QStringLiteral("HEAD~1")),
                                                  QStringLiteral("Second, reworded"));
     }},
    {"Squash",
     [](UndoLawFixture& t) {
         t.rewriting().squashRevisions(
             {t.hashOf(QStringLiteral("HEAD")), t.hashOf(QStringLiteral("HEAD~1"))});
         t.answer(QStringLiteral("Squash Revision"));
     }},
    {"Fixup",
     [](UndoLawFixture& t) {
         t.rewriting().fixupRevisions({t.hashOf(QStringLiteral("HEAD")), t.hashOf(QStringLiteral("HEAD~1"))});
         t.answer(QStringLiteral("Fixup Revision"));
     }},
    {"MoveCommit",
     [](UndoLawFixture& t) {
         t.rewriting().rewriteRevisions({VLGitRewriteKind::Move,
                                         {t.hashOf(QStringLiteral("HEAD"))},
                                         t.hashOf(QStringLiteral("HEAD~1")),
                                         true});
         t.answer(QStringLiteral("Move Revision"));
     }},
    {"DeleteCommit",
     [](UndoLawFixture& t) {
         t.rewriting().rewriteRevisions({VLGitRewriteKind::Delete, {t.hashOf(QStringLiteral("HEAD"))}, {}});
         t.answer(QStringLiteral("Delete Revision"));
     }},
    {"Reset",
     [](UndoLawFixture& t) {
         t.rewriting().resetToRevision(t.hashOf(QStringLiteral("HEAD~1")));
         t.answer(QStringLiteral("Reset"));
     }},
    {
        "Merge",
        [](UndoLawFixture& t) {
            t.startMerge([&] { t.merging().mergeWithRevision(QStringLiteral("feature"), 0); });
        },
    },
    {
        "Rebase",
        [](UndoLawFixture& t) {
            t.startMerge([&] { t.merging().rebaseWithRevision(QStringLiteral("feature"), 0); });
        },
    },
    {"CherryPick",
     [](UndoLawFixture& t) {
         t.startMerge([&] { t.merging().cherryPickRevisions({t.hashOf(QStringLiteral("feature"))}, 0, 0); });
     }},
    {"CherryPickWithoutCommitting",
     [](UndoLawFixture& t) {
         t.startMerge([&] { t.merging().cherryPickRevisions({t.hashOf(QStringLiteral("feature"))}, 0, 1); });
     }},
    {"Revert",
     [](UndoLawFixture& t) {
         t.startMerge([&] { t.merging().revertRevisions({t.hashOf(QStringLiteral("HEAD"))}, 0, 0); });
     }},
    {"AbortMerge", [](UndoLawFixture& t) { t.merging().abortMerge(); },
     [](UndoLawFixture& t) { t.stopMergingClash(); }, true},
    {"ContinueMerge", [](UndoLawFixture& t) { t.merging().continueMerge(); },
     [](UndoLawFixture& t) { t.resolveClash(); }, true},
    {"EditCommitStop",
     [](UndoLawFixture& t) {
         t.rewriting().rewriteRevisions({VLGitRewriteKind::Edit, {t.hashOf(QStringLiteral("HEAD~1"))}, {}});
     }},
    {"Resolve",
     [](UndoLawFixture& t) {
         t.workingCopy().resolveConflictedEntries({t.entry(VLGitWorkingTreeEntryCategory::Unmerged, "c.txt")},
                                                  1);
     },
     [](UndoLawFixture& t) {
         t.stopMergingClash();
         t.write("c.txt", "c resolved\n");
     }},
    {"CreateBranch",
     [](UndoLawFixture& t) {
         t.refs().createNewBranch();
         t.answer(QStringLiteral("Create Branch"), [](QDialog* sheet) {
             UndoLawFixture::type(sheet, "refNameField", QStringLiteral("topic"));
         });
     }},
    {"RenameBranch",
     [](UndoLawFixture& t) {
         t.refs().renameBranch(t.record->branchForRefName(QStringLiteral("feature")));
         t.answer(QStringLiteral("Rename"), [](QDialog* sheet) {
             UndoLawFixture::type(sheet, "newNameField", QStringLiteral("renamed"));
         });
     }},
    {"DeleteBranch",
     [](UndoLawFixture& t) {
         t.refs().deleteBranches({t.record->branchForRefName(QStringLiteral("feature"))});
         t.answer(QStringLiteral("Delete Branch"));
         t.answer(QStringLiteral("Delete"));
     }},
    {"CreateTag",
     [](UndoLawFixture& t) {
         t.refs().createNewTagFromRevision();
         t.answer(QStringLiteral("Create Tag"), [](QDialog* sheet) {
             UndoLawFixture::type(sheet, "refNameField", QStringLiteral("v1"));
             QTest::keyClicks(sheet->findChild<QPlainTextEdit*>("messageField"), "Release");
         });
     }},
    {"DeleteTag",
     [](UndoLawFixture& t) {
         t.refs().deleteTags({t.record->tagForRefName(QStringLiteral("v0"))});
         t.answer(QStringLiteral("Delete Tag"));
     },
     [](UndoLawFixture& t) {
         t.git({"tag", "-a", "v0", "-m", "Zero", "HEAD~1"});
     }},
    {"RenameRemote",
     [](UndoLawFixture& t) {
         t.remotes().renameRemote(t.record->remoteForName(QStringLiteral("origin")));
         t.answer(QStringLiteral("Rename"), [](QDialog* sheet) {
             UndoLawFixture::type(sheet, "remoteNameField", QStringLiteral("upstream"));
         });
     },
     [](UndoLawFixture& t) { t.addOrigin(); }},
    {"DeleteSubmodule",
     [](UndoLawFixture& t) {
         t.submodules().deleteSubmodules({t.record->submoduleForPath(QStringLiteral("lib"))});
         t.answer(QStringLiteral("Delete Submodule"));
     },
     [](UndoLawFixture& t) {
         t.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", t.makeLibrary(), "lib"});
         t.git({"commit", "-qm", "Library", "--", ".gitmodules", "lib"});
     }},
    {"AddRemote", [](UndoLawFixture& t) { t.addRemoteThroughSheet(QStringLiteral("Add Remote")); },
     [](UndoLawFixture& t) { t.makeOriginRepository(); }},
    {"DeleteRemote",
     [](UndoLawFixture& t) {
         t.remotes().deleteRemotes({t.record->remoteForName(QStringLiteral("origin"))});
         t.answer(QStringLiteral("Delete Remote"));
     },
     [](UndoLawFixture& t) { t.addOrigin(); }},
    {"RenameRemoteWithItsSettings",
     [](UndoLawFixture& t) {
         t.remotes().renameRemote(t.record->remoteForName(QStringLiteral("origin")));
         t.answer(QStringLiteral("Rename"), [](QDialog* sheet) {
             UndoLawFixture::type(sheet, "remoteNameField", QStringLiteral("upstream"));
         });
     },
     [](UndoLawFixture& t) { t.addOriginWithItsSettings(); }},
    {"DeleteRemoteWithItsSettings",
     [](UndoLawFixture& t) {
         t.remotes().deleteRemotes({t.record->remoteForName(QStringLiteral("origin"))});
         t.answer(QStringLiteral("Delete Remote"));
     },
     [](UndoLawFixture& t) { t.addOriginWithItsSettings(); }},
    {"AddSubmodule", [](UndoLawFixture& t) { t.addSubmoduleThroughSheet(QStringLiteral("Add Submodule")); },
     [](UndoLawFixture& t) { t.makeLibrary(); }},
    {"CheckoutReapplyingTheAutoStash", [](UndoLawFixture& t) { t.checkoutFeature(true); }, {}, true},
    {"CheckoutKeepingTheAutoStash", [](UndoLawFixture& t) { t.checkoutFeature(false); }, {}, true},
    {"PullFastForward", [](UndoLawFixture& t) { t.pull(); },
     [](UndoLawFixture& t) { t.advanceOrigin(QStringLiteral("main")); }},
    {"PullMerge", [](UndoLawFixture& t) { t.pull(); },
     [](UndoLawFixture& t) { t.advanceOrigin(QStringLiteral("main~1")); }},
    // The pull updated the submodule it moved: its undo and redo take the submodule along.
    {"PullMovingASubmodule", [](UndoLawFixture& t) { t.pull(); },
     [](UndoLawFixture& t) { t.advanceOriginMovingLibrary(); }},
};

} // namespace

TEST_P(UndoLaw, undoBringsBackTheStartOrRefusesAndRedoBringsBackTheCommandsResult)
{
    RepositoryFingerprint start;
    std::string startConfiguration;
    if (!runCommand(&start, &startConfiguration))
        return;
    const RepositoryFingerprint after = comparable();
    const std::string afterConfiguration = configuration();
    ASSERT_TRUE(after != start || afterConfiguration != startConfiguration) << "the command changed nothing";
    const QString title = undoTitle();
    ASSERT_TRUE(edit("undo:")) << "nothing to undo";
    settle();
    const QString refusal = takeAlertText(100);
    if (!refusal.isEmpty()) {
        EXPECT_EQ(comparable(), after) << "a refused " << title.toStdString() << " changed "
                                       << differences(after, comparable()).toStdString();
        return;
    }
    const RepositoryFingerprint undone = comparable();
    EXPECT_EQ(undone, start) << title.toStdString() << " left " << differences(start, undone).toStdString();
    EXPECT_EQ(configuration(), startConfiguration) << title.toStdString() << " left the configuration";
    ASSERT_TRUE(edit("redo:")) << "nothing to redo";
    settle();
    const QString redoAlert = takeAlertText(100);
    EXPECT_TRUE(redoAlert.isEmpty()) << redoAlert.toStdString();
    EXPECT_EQ(comparable(), after) << "the redo left " << differences(after, comparable()).toStdString();
    EXPECT_EQ(configuration(), afterConfiguration) << "the redo left the configuration";
    // The redo's own step takes the command back as the first undo did, under the same title.
    EXPECT_EQ(undoTitle(), title);
    ASSERT_TRUE(edit("undo:")) << "the redo left nothing to undo";
    settle();
    const QString secondRefusal = takeAlertText(100);
    EXPECT_TRUE(secondRefusal.isEmpty()) << secondRefusal.toStdString();
    EXPECT_EQ(comparable(), start) << "undone again, " << title.toStdString() << " left "
                                   << differences(start, comparable()).toStdString();
    EXPECT_EQ(configuration(), startConfiguration)
        << "undone again, " << title.toStdString() << " left the configuration";
}

TEST_P(UndoLaw, anEditMadeAfterTheCommandIsKeptByItsUndoOrTheUndoRefuses)
{
    RepositoryFingerprint start;
    if (!runCommand(&start))
        return;
    write("b.txt", QByteArray(laterEdit.data(), laterEdit.size()));
    settle();
    const RepositoryFingerprint edited = fingerprint();
    const QString title = undoTitle();
    ASSERT_TRUE(edit("undo:")) << "nothing to undo";
    settle();
    const QString refusal = takeAlertText(100);
    if (!refusal.isEmpty()) {
        EXPECT_TRUE(refusal.contains(QLatin1String("b.txt")))
            << "the refusal names no file: " << refusal.toStdString();
        EXPECT_FALSE(refusal.startsWith(QStringLiteral("\u201cgit ")))
            << "the refusal opens with git's words, not with what happened: " << refusal.toStdString();
        EXPECT_EQ(fingerprint(), edited)
            << "a refused undo changed " << differences(edited, fingerprint()).toStdString();
        EXPECT_EQ(undoTitle(), title) << "the refused undo stays for when the way is clear";
        return;
    }
    QFile file(folders.path(QStringLiteral("work/b.txt")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "the edited file is gone";
    EXPECT_EQ(file.readAll(), QByteArray(laterEdit.data(), laterEdit.size()));
}

// A commit made in a terminal on top of what the command left is the user's: the undo keeps it on
// a branch, or refuses, changes nothing and stays; the same goes for the redo.
TEST_P(UndoLaw, aCommitMadeInATerminalAfterTheCommandIsKeptByItsUndoOrTheUndoRefuses)
{
    RepositoryFingerprint start;
    if (!runCommand(&start))
        return;
    if (!fingerprint().operationsInProgress.isEmpty())
        GTEST_SKIP() << "a commit in a terminal would conclude the process the command left";
    git({"commit", "-q", "--allow-empty", "-m", "Made in a terminal"});
    const QString outside = hashOf(QStringLiteral("HEAD"));
    settle();
    const RepositoryFingerprint made = fingerprint();
    const QString title = undoTitle();
    ASSERT_TRUE(edit("undo:")) << "nothing to undo";
    settle();
    const QString refusal = takeAlertText(100);
    if (!refusal.isEmpty()) {
        EXPECT_EQ(fingerprint(), made) << "a refused " << title.toStdString() << " changed "
                                       << differences(made, fingerprint()).toStdString();
        EXPECT_EQ(undoTitle(), title) << "the refused undo stays for when HEAD is back";
        EXPECT_FALSE(refusal.contains(QLatin1String("Can't execute Git command")))
            << "Velto's own refusal reads as a failed git command: " << refusal.toStdString();
        return;
    }
    EXPECT_FALSE(git({"for-each-ref", "--contains", outside, "refs/heads"}).isEmpty())
        << title.toStdString() << " left the terminal's commit on no branch";
    if (!edit("redo:"))
        return;
    settle();
    takeAlertText(100);
    EXPECT_FALSE(git({"for-each-ref", "--contains", outside, "refs/heads"}).isEmpty())
        << "its redo left the terminal's commit on no branch";
}

INSTANTIATE_TEST_SUITE_P(Commands, UndoLaw, ::testing::ValuesIn(undoCases),
                         [](const ::testing::TestParamInfo<UndoCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// A command that asks a sheet first, opened as the user does: `prepare` as for the undo table.
struct SheetCase {
    const char* name;
    std::function<void(UndoLawFixture&)> open;
    std::function<void(UndoLawFixture&)> prepare = {};
    const char* cancelButton = "Cancel";
};

void PrintTo(const SheetCase& sheetCase, std::ostream* out)
{
    *out << sheetCase.name;
}

class CancelledSheet : public UndoLawFixture, public ::testing::WithParamInterface<SheetCase> {};

const SheetCase sheetCases[] = {
    {"Discard", [](UndoLawFixture& t) { t.workingCopy().discardLocalChangesForEntries({t.entry("b.txt")}); }},
    {"SaveStash", [](UndoLawFixture& t) { t.refs().saveStash(); }},
    {"ApplyStash", [](UndoLawFixture& t) { t.refs().applyStash(t.record->lastStash()); },
     [](UndoLawFixture& t) { t.stashC(); }},
    {"DropStash", [](UndoLawFixture& t) { t.refs().deleteStashes({t.record->lastStash()}); },
     [](UndoLawFixture& t) { t.stashC(); }},
    {"Squash",
     [](UndoLawFixture& t) {
         t.rewriting().squashRevisions(
             {t.hashOf(QStringLiteral("HEAD")), t.hashOf(QStringLiteral("HEAD~1"))});
     }},
    {"DeleteCommit",
     [](UndoLawFixture& t) {
         t.rewriting().rewriteRevisions({VLGitRewriteKind::Delete, {t.hashOf(QStringLiteral("HEAD"))}, {}});
     }},
    {"Reset", [](UndoLawFixture& t) { t.rewriting().resetToRevision(t.hashOf(QStringLiteral("HEAD~1"))); }},
    {"CreateBranch", [](UndoLawFixture& t) { t.refs().createNewBranch(); }},
    {"RenameBranch",
     [](UndoLawFixture& t) { t.refs().renameBranch(t.record->branchForRefName(QStringLiteral("feature"))); }},
    {"DeleteBranch",
     [](UndoLawFixture& t) {
         t.refs().deleteBranches({t.record->branchForRefName(QStringLiteral("feature"))});
     }},
    {"CreateTag", [](UndoLawFixture& t) { t.refs().createNewTagFromRevision(); }},
    {"DeleteTag",
     [](UndoLawFixture& t) { t.refs().deleteTags({t.record->tagForRefName(QStringLiteral("v0"))}); },
     [](UndoLawFixture& t) {
         t.git({"tag", "-a", "v0", "-m", "Zero", "HEAD~1"});
     }},
    {"AddRemote", [](UndoLawFixture& t) { t.addRemoteThroughSheet(QStringLiteral("Cancel")); },
     [](UndoLawFixture& t) { t.makeOriginRepository(); }, nullptr},
    {"RenameRemote",
     [](UndoLawFixture& t) { t.remotes().renameRemote(t.record->remoteForName(QStringLiteral("origin"))); },
     [](UndoLawFixture& t) { t.addOrigin(); }},
    {"DeleteRemote",
     [](UndoLawFixture& t) {
         t.remotes().deleteRemotes({t.record->remoteForName(QStringLiteral("origin"))});
     },
     [](UndoLawFixture& t) { t.addOrigin(); }},
    {"AddSubmodule", [](UndoLawFixture& t) { t.addSubmoduleThroughSheet(QStringLiteral("Cancel")); },
     [](UndoLawFixture& t) { t.makeLibrary(); }, nullptr},
    {"DeleteSubmodule",
     [](UndoLawFixture& t) {
         t.submodules().deleteSubmodules({t.record->submoduleForPath(QStringLiteral("lib"))});
     },
     [](UndoLawFixture& t) {
         t.git({"-c", "protocol.file.allow=always", "submodule", "add", "-q", t.makeLibrary(), "lib"});
         t.git({"commit", "-qm", "Library", "--", ".gitmodules", "lib"});
     }},
    // The stash question of a command that meets local changes: its Abort is the cancel.
    {"MergeStashQuestion",
     [](UndoLawFixture& t) { t.merging().mergeWithRevision(QStringLiteral("feature"), 0); },
     {},
     "Abort"},
    {"CheckoutStashQuestion",
     [](UndoLawFixture& t) { t.refs().checkoutRevision(QStringLiteral("feature")); },
     {},
     "Abort"},
};

} // namespace

// Cancelling the sheet a command asks first changes nothing and leaves nothing to undo.
TEST_P(CancelledSheet, leavesTheRepositoryAsItWasAndRegistersNoUndo)
{
    if (GetParam().prepare) {
        GetParam().prepare(*this);
        settle();
    }
    const RepositoryFingerprint start = fingerprint();
    const QString title = undoTitle();
    GetParam().open(*this);
    if (GetParam().cancelButton)
        answer(QString::fromLatin1(GetParam().cancelButton));
    ASSERT_FALSE(HasFatalFailure());
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(fingerprint(), start) << differences(start, fingerprint()).toStdString();
    EXPECT_EQ(undoTitle(), title);
}

INSTANTIATE_TEST_SUITE_P(Commands, CancelledSheet, ::testing::ValuesIn(sheetCases),
                         [](const ::testing::TestParamInfo<SheetCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// What became of the Trash's copy of a file moved there, before the move is undone.
struct TrashCase {
    const char* name;
    std::function<void(UndoLawFixture&, const QString& trash)> meanwhile;
    // The Trash's b.txt after the undo; none when the undo took it out or it was emptied.
    std::optional<QByteArray> keptInTrash;
};

void PrintTo(const TrashCase& trashCase, std::ostream* out)
{
    *out << trashCase.name;
}

class TrashedFileUndo : public UndoLawFixture, public ::testing::WithParamInterface<TrashCase> {};

void emptyTrash(const QString& trash)
{
    QFile::remove(trash + QStringLiteral("/files/b.txt"));
    QFile::remove(trash + QStringLiteral("/info/b.txt.trashinfo"));
}

const TrashCase trashCases[] = {
    {"LeftAsItWas", [](UndoLawFixture&, const QString&) {}, std::nullopt},
    {"Emptied", [](UndoLawFixture&, const QString& trash) { emptyTrash(trash); }, std::nullopt},
    // Another folder's b.txt took the entry's name: it is no copy of the one brought back.
    {"EmptiedAndTheNameTakenByAnotherFile",
     [](UndoLawFixture& t, const QString& trash) {
         emptyTrash(trash);
         t.folders.writeFile(QStringLiteral("elsewhere/b.txt"), "b changed\n");
         ASSERT_TRUE(
             FileTrash::moveToTrash(QFile::encodeName(t.folders.path(QStringLiteral("elsewhere/b.txt")))));
     },
     QByteArray("b changed\n")},
};

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Undo of Move to Trash puts the file back as a desktop's put-back would, out of the Trash; a Trash
// emptied meanwhile loses nothing, and an entry the Trash gave another file stays.
TEST_P(TrashedFileUndo, undoTakesTheFileOutOfTheTrashAndRedoMovesItThereAgain)
{
    const QString trash = storeDirectory() + QStringLiteral("/Trash");
    workingCopy().removeEntries({entry("b.txt")});
    settle();
    ASSERT_EQ(contentsOf(trash + QStringLiteral("/files/b.txt")), "b changed\n");
    ASSERT_FALSE(QFile::exists(path() + QStringLiteral("/b.txt")));
    GetParam().meanwhile(*this, trash);
    ASSERT_FALSE(HasFatalFailure());

    ASSERT_TRUE(edit("undo:"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(contentsOf(path() + QStringLiteral("/b.txt")), "b changed\n");
    if (GetParam().keptInTrash) {
        EXPECT_EQ(contentsOf(trash + QStringLiteral("/files/b.txt")), *GetParam().keptInTrash);
        EXPECT_TRUE(QFile::exists(trash + QStringLiteral("/info/b.txt.trashinfo")));
    } else {
        EXPECT_FALSE(QFile::exists(trash + QStringLiteral("/files/b.txt")));
        EXPECT_FALSE(QFile::exists(trash + QStringLiteral("/info/b.txt.trashinfo")));
    }

    ASSERT_TRUE(edit("redo:"));
    settle();
    EXPECT_FALSE(QFile::exists(path() + QStringLiteral("/b.txt")));
    const QStringList trashed = QDir(trash + QStringLiteral("/files")).entryList(QDir::Files);
    EXPECT_EQ(trashed.size(), GetParam().keptInTrash ? 2 : 1) << trashed.join(u' ').toStdString();
    for (const QString& name : trashed)
        EXPECT_EQ(contentsOf(trash + QStringLiteral("/files/") + name), "b changed\n") << name.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Trash, TrashedFileUndo, ::testing::ValuesIn(trashCases),
                         [](const ::testing::TestParamInfo<TrashCase>& info) {
                             return std::string(info.param.name);
                         });

namespace {

// The undo table's start and helpers, for the unhappy ends of a single command.
class PullUndo : public UndoLawFixture {};

} // namespace

// The pull brought e.txt and the user changed it since: taking the branch back would overwrite
// that change, so the undo refuses, says why and leaves everything as it is.
TEST_F(PullUndo, refusesWhenTheUserChangedAFileThePullBrought)
{
    advanceOrigin(QStringLiteral("main"));
    settle();
    pull();
    settle();
    ASSERT_EQ(takeAlertText(100), QString());
    ASSERT_EQ(undoTitle(), QStringLiteral("Undo Pull"));
    write("e.txt", "e changed by the user\n");
    settle();
    const RepositoryFingerprint edited = fingerprint();
    ASSERT_TRUE(edit("undo:"));
    settle();
    const QString refusal = takeAlertText(30000);
    EXPECT_TRUE(refusal.contains(QLatin1String("e.txt"))) << refusal.toStdString();
    EXPECT_EQ(fingerprint(), edited) << differences(edited, fingerprint()).toStdString();
    EXPECT_EQ(undoTitle(), QStringLiteral("Undo Pull")) << "the undo stays for when the way is clear";
}

// With rebase.updateRefs set, git's rebase would take "part", a branch on main's own commits,
// along onto the rebased commits; the pull moves only main, and its undo puts main back alone.
TEST_F(PullUndo, aRebasingPullAndItsUndoMoveOnlyTheCheckedOutBranch)
{
    const QString rebaseKey = QString::fromLatin1(VLUserDefaultsDialogueOptionPullUseRebase);
    const QVariant usedRebase = UserDefaults::standardUserDefaults().value(rebaseKey);
    UserDefaults::standardUserDefaults().setValue(rebaseKey, true);
    const auto restore = qScopeGuard([&] {
        if (usedRebase.isValid())
            UserDefaults::standardUserDefaults().setValue(rebaseKey, usedRebase);
        else
            UserDefaults::standardUserDefaults().removeObject(rebaseKey);
    });
    git({"config", "rebase.updateRefs", "true"});
    advanceOrigin(QStringLiteral("main"));
    // Two commits of main's own, "part" at the first; the user's changes stay where they are.
    for (const char* name : {"f.txt", "g.txt"}) {
        write(QString::fromLatin1(name), "mine\n");
        git({"add", name});
        git({"commit", "-qm", QStringLiteral("Mine %1").arg(QString::fromLatin1(name)), "--", name});
    }
    git({"branch", "part", "main~1"});
    const QString part = hashOf(QStringLiteral("part"));
    const QString main = hashOf(QStringLiteral("main"));
    settle();
    pull();
    settle();
    ASSERT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(hashOf(QStringLiteral("main~2")), hashOf(QStringLiteral("origin/main"))) << "rebased";
    EXPECT_EQ(hashOf(QStringLiteral("part")), part);
    ASSERT_EQ(undoTitle(), QStringLiteral("Undo Pull"));
    ASSERT_TRUE(edit("undo:"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(hashOf(QStringLiteral("main")), main);
    EXPECT_EQ(hashOf(QStringLiteral("part")), part);
}

namespace {

class RemoveUndo : public UndoLawFixture {};

} // namespace

// A file made again where a removed one stood is the user's: the undo refuses to put the removed
// file over it, names it and stays.
TEST_F(RemoveUndo, refusesToPutTheRemovedFileOverOneMadeThereSince)
{
    workingCopy().removeEntries({entry("notes.txt")});
    settle();
    ASSERT_EQ(takeAlertText(100), QString());
    ASSERT_EQ(undoTitle(), QStringLiteral("Undo Delete Entries"));
    write("notes.txt", "new notes\n");
    settle();
    const RepositoryFingerprint edited = fingerprint();
    ASSERT_TRUE(edit("undo:"));
    settle();
    const QString refusal = takeAlertText(30000);
    EXPECT_TRUE(refusal.contains(QLatin1String("notes.txt"))) << refusal.toStdString();
    EXPECT_EQ(fingerprint(), edited) << differences(edited, fingerprint()).toStdString();
    EXPECT_EQ(undoTitle(), QStringLiteral("Undo Delete Entries"));
}

namespace {

class CommitUndo : public UndoLawFixture {};

} // namespace

// While git still commits (here its pre-commit hook waits), Edit ▸ Undo is off: the commit's step
// knows its commit only once git made it. Chosen then, it stopped Velto.
TEST_F(CommitUndo, isOffWhileGitStillCommitsAndUndoesTheCommitOnceItIsMade)
{
    installWaitingHook(QStringLiteral("pre-commit"));
    const QString start = hashOf(QStringLiteral("HEAD"));

    workingCopy().commitWithMessage(QStringLiteral("Commit a"), 0);
    ASSERT_TRUE(waitForHookToStart());
    EXPECT_FALSE(edit("undo:")) << "Undo was offered while git committed";
    letHookEnd();
    settle();
    ASSERT_NE(hashOf(QStringLiteral("HEAD")), start);
    ASSERT_EQ(undoTitle(), QStringLiteral("Undo Commit"));

    ASSERT_TRUE(edit("undo:"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(hashOf(QStringLiteral("HEAD")), start);
    EXPECT_EQ(git({"diff", "--cached", "--name-only"}), "a.txt\n");
}

namespace {

// A command whose git waits until the test lets it end (`prepare` sets up where it waits), with the
// title of the undo it leaves.
struct WaitingCommandCase {
    const char* name;
    const char* undoTitle;
    std::function<void(UndoLawFixture&)> prepare;
    std::function<void(UndoLawFixture&)> run;
};

void PrintTo(const WaitingCommandCase& command, std::ostream* os)
{
    *os << command.name;
}

class WaitingCommandUndo : public UndoLawFixture, public ::testing::WithParamInterface<WaitingCommandCase> {};

void waitInRefTransactions(UndoLawFixture& t)
{
    t.installWaitingHook(QStringLiteral("reference-transaction"), QStringLiteral("[ \"$1\" = prepared ] || exit 0"));
}

const WaitingCommandCase waitingCommandCases[] = {
    {"CreateTag", "Undo Create Tag", waitInRefTransactions,
     [](UndoLawFixture& t) {
         t.refs().createTagWithName(QStringLiteral("v1"), t.hashOf(QStringLiteral("HEAD")),
                                    QStringLiteral("Release"), false, {}, {});
     }},
    {"DeleteBranch", "Undo Delete Branch", waitInRefTransactions,
     [](UndoLawFixture& t) { t.refs().deleteBranchesWithRefNames({QStringLiteral("feature")}, true, false); }},
    // git writes c.txt of the stash through a filter that waits.
    {"ApplyStash", "Undo Apply Stash",
     [](UndoLawFixture& t) {
         t.stashC();
         t.write(".git/info/attributes", "c.txt filter=waiting\n");
         t.installWaitingHook(QStringLiteral("waiting-filter"));
         t.git({"config", "filter.waiting.smudge", "sh .git/hooks/waiting-filter && cat"});
     },
     [](UndoLawFixture& t) {
         t.refs().applyStashWithInfo(VLGitStashInfo::stashInfoWithStash(*t.record->lastStash()), 0);
     }},
};

} // namespace

// While git still makes the change, Edit ▸ Undo is off: the step learns what to take back only once
// git made it. Chosen then, it did nothing and was gone, and the change stayed without an undo.
TEST_P(WaitingCommandUndo, isOffUntilGitMadeTheChangeAndThenTakesItBack)
{
    GetParam().prepare(*this);
    settle();
    const RepositoryFingerprint start = fingerprint();

    GetParam().run(*this);
    ASSERT_TRUE(waitForHookToStart());
    EXPECT_FALSE(edit("undo:")) << "Undo was offered while git made the change";
    letHookEnd();
    settle();
    ASSERT_NE(fingerprint(), start);
    ASSERT_EQ(undoTitle().toStdString(), GetParam().undoTitle);

    ASSERT_TRUE(edit("undo:"));
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(fingerprint(), start) << differences(start, fingerprint()).toStdString();
}

INSTANTIATE_TEST_SUITE_P(Commands, WaitingCommandUndo, ::testing::ValuesIn(waitingCommandCases),
                         [](const ::testing::TestParamInfo<WaitingCommandCase>& info) {
                             return std::string(info.param.name);
                         });

// A refused undo changes nothing, the Edit menu included: the step undone before it can still be
// redone.
// A terminal points the added remote elsewhere: the remote is the user's now. The undo refuses,
// naming the URL, changes nothing and stays; once the URL is back, it deletes the remote.
TEST_F(UndoLawFixture, undoingAnAddedRemoteATerminalPointedElsewhereRefusesUntilItsURLIsBack)
{
    makeOriginRepository();
    const std::string start = configuration();
    addRemoteThroughSheet(QStringLiteral("Add Remote"));
    settle();
    ASSERT_EQ(takeAlertText(100), QString());
    const QString other = folders.makeBareRepository(QStringLiteral("other.git"));
    git({"remote", "set-url", "origin", other});
    settle();
    const std::string changed = configuration();

    ASSERT_TRUE(edit("undo:"));
    settle();
    const QString refusal = takeAlertText(30000);
    EXPECT_TRUE(refusal.contains(
        QStringLiteral("The remote “origin” was changed after it was added: its URL is now ") + other))
        << refusal.toStdString();
    EXPECT_EQ(configuration(), changed);
    EXPECT_EQ(undoTitle(), QStringLiteral("Undo Add Remote"));
    EXPECT_FALSE(edit("redo:")) << "a redo of the refused undo is offered";

    git({"remote", "set-url", "origin", folders.path(QStringLiteral("remote.git"))});
    settle();
    ASSERT_TRUE(edit("undo:")) << "the refused undo is gone";
    settle();
    EXPECT_EQ(takeAlertText(100), QString());
    EXPECT_EQ(configuration(), start);
}

TEST_F(UndoLawFixture, anUndoRefusedOverALaterEditKeepsTheRedoBeyondIt)
{
    checkoutFeature(true);
    settle();
    refs().createTagWithName(QStringLiteral("kept"), QStringLiteral("refs/heads/feature"), {}, false, {}, {});
    settle();
    ASSERT_EQ(undoTitle().toStdString(), "Undo Create Tag");
    ASSERT_TRUE(edit("undo:"));
    settle();
    const QString redo = undoController().redoMenuItemTitle();
    ASSERT_EQ(redo.toStdString(), "Redo Create Tag");
    write("b.txt", QByteArray(laterEdit.data(), laterEdit.size()));
    settle();
    const RepositoryFingerprint edited = fingerprint();
    const QString undo = undoTitle();

    ASSERT_TRUE(edit("undo:"));
    settle();
    const QString refusal = takeAlertText(30000);
    EXPECT_TRUE(refusal.contains(QLatin1String("b.txt"))) << refusal.toStdString();
    EXPECT_EQ(fingerprint(), edited) << differences(edited, fingerprint()).toStdString();
    EXPECT_EQ(undoTitle(), undo);
    EXPECT_EQ(undoController().redoMenuItemTitle().toStdString(), redo.toStdString());
}
