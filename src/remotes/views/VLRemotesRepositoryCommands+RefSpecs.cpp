/*
 * Adds, edits and deletes refspecs in one of a remote's lists, and sets whether the remote is left
 * out of "Fetch All". The sheet and the delete alert both end in changeRefSpec, where a pair of
 * old and new text says what happens: an empty old text adds, an empty new text deletes, and two
 * texts replace. The type picks the wording and also decides whether the change gets an undo step.
 * Undoing a refspec change runs the same action with the two texts swapped.
 */
#include "VLRemotesRepositoryCommands.h"

#include "VLAddOrEditRefSpecViewController.h"
#include "VLConfirmationAlert.h"
#include "VLGitChangeRefSpecAction.h"
#include "VLGitRefSpec.h"
#include "VLGitRemote.h"
#include "VLGitSetRemoteFetchModeAction.h"

#include <QCoreApplication>

namespace {

QString text(const char* source)
{
    return QCoreApplication::translate("VLRemotesRepositoryCommands", source);
}

// The words of each list's sheets and alert.
struct RefSpecTexts {
    QString addTitle, addMessage, addButton;
    QString editTitle, editMessage, editButton;
    QString deleteTitle;
};

// Gives the wording for one list. The two Git lists spell out their texts, while the three SVN
// lists share a pattern filled in with the kind of path.
RefSpecTexts textsForType(VLGitRefSpecType type)
{
    // The kind is translated on its own and then put into the translated sentence: "Trunk" gives
    // "Add SVN Trunk Configuration". The button and delete texts are passed in whole because they
    // do not all follow one pattern, such as "Add SVN Branch Refspec" beside "Update SVN Branches
    // Refspec".
    const auto svn = [](const char* kind, const char* addButton, const char* editButton,
                        const char* deleteTitle) {
        return RefSpecTexts{
            text("Add SVN %1 Configuration").arg(text(kind)),
            text("Defines which local Git reference should map to the SVN “%1” path.").arg(text(kind)),
            text(addButton),
            text("Edit SVN %1 Configuration").arg(text(kind)),
            text("Updates which local Git reference should map to the SVN “%1” path.").arg(text(kind)),
            text(editButton),
            text(deleteTitle)};
    };
    switch (type) {
    case VLGitRefSpecType::Fetch:
        return {text("Add Fetch Refspec"),
                text("Adds a custom refspec that is used on Fetch."),
                text("Add Fetch Refspec"),
                text("Edit Fetch Refspec"),
                text("Updates the refspec with a new value."),
                text("Update Fetch Refspec"),
                text("Delete Fetch Refspec")};
    case VLGitRefSpecType::Push:
        return {text("Add Push Refspec"),
                text("Adds a custom refspec that is used on Push."),
                text("Add Push Refspec"),
                text("Edit Push Refspec"),
                text("Updates the refspec with a new value."),
                text("Update Push Refspec"),
                text("Delete Push Refspec")};
    case VLGitRefSpecType::SVNFetch:
        return svn("Trunk", "Add SVN Trunk Refspec", "Update SVN Trunk Refspec", "Delete SVN Trunk Refspec");
    case VLGitRefSpecType::SVNBranches:
        return svn("Branches", "Add SVN Branch Refspec", "Update SVN Branches Refspec",
                   "Delete SVN Branches Refspec");
    case VLGitRefSpecType::SVNTags:
        return svn("Tags", "Add SVN Tags Refspec", "Update SVN Tags Refspec", "Delete SVN Tags Refspec");
    }
    // Reached only by a value outside the cases above; all texts are then empty.
    return {};
}

// The undo step's name, for the lists of Git remotes; git-svn's mappings keep no undo step.
QString undoNameFor(VLGitRefSpecType type, const QString& oldRefSpec, const QString& newRefSpec)
{
    if (type != VLGitRefSpecType::Fetch && type != VLGitRefSpecType::Push)
        return {};
    // The old text is tested first. An empty old text and a new one for the fetch list give "Add
    // Fetch Refspec"; the reverse gives "Delete Fetch Refspec"; two texts give "Update Fetch
    // Refspec".
    const QString verb = oldRefSpec.isEmpty()   ? QStringLiteral("Add")
                         : newRefSpec.isEmpty() ? QStringLiteral("Delete")
                                                : QStringLiteral("Update");
    return QStringLiteral("%1 %2 Refspec")
        .arg(verb, type == VLGitRefSpecType::Fetch ? QStringLiteral("Fetch") : QStringLiteral("Push"));
}

} // namespace

void VLRemotesRepositoryCommands::addRefSpecForRemote(const std::shared_ptr<VLGitRemote>& remote,
                                                      VLGitRefSpecType type)
{
    // The empty refspec is what makes the shared sheet an add sheet, and it later reaches
    // changeRefSpec as the empty old text.
    editRefSpecForRemote(remote, type, QString());
}

void VLRemotesRepositoryCommands::editRefSpecForRemote(const std::shared_ptr<VLGitRemote>& remote,
                                                       VLGitRefSpecType type, const QString& refSpec)
{
    if (!remote)
        return;
    const RefSpecTexts texts = textsForType(type);
    const bool edits = !refSpec.isEmpty();
    // The submit handler keeps the remote alive through its shared pointer and has its own copy of
    // the old refspec, because it takes the snapshot only on submit.
    showSheet(
        [&] {
            auto dialogue = std::make_unique<VLAddOrEditRefSpecViewController>(type, refSpec);
            dialogue->setMessageTitle(edits ? texts.editTitle : texts.addTitle);
            dialogue->setMessageText(edits ? texts.editMessage : texts.addMessage);
            dialogue->setSubmitButtonTitle(edits ? texts.editButton : texts.addButton);
            return dialogue;
        },
        [remote, type, refSpec](VLRemotesRepositoryCommands& self,
                                VLAddOrEditRefSpecViewController& dialogue) {
            // The remote as it is when the user submits.
            self.changeRefSpec(VLGitRemoteInfo::remoteInfoWithRemote(*remote), type, refSpec,
                               dialogue.renderedRefSpecString());
        });
}

void VLRemotesRepositoryCommands::confirmDeleteRefSpecForRemote(const std::shared_ptr<VLGitRemote>& remote,
                                                                VLGitRefSpecType type, const QString& refSpec)
{
    QWidget* window = repositoryWindow();
    // An empty refspec has to stop here: as the old text in changeRefSpec it would mean an
    // addition, not a deletion.
    if (!remote || refSpec.isEmpty() || !window)
        return;
    const QString title = textsForType(type).deleteTitle;
    const std::weak_ptr<VLGitRepositoryController> controller = weakController();
    VLConfirmationAlert::present(
        window, title, text("Do you really want to delete this Refspec “%1”?").arg(refSpec), title,
        [controller, remote, type, refSpec](bool confirmed) {
            // The snapshot is taken after the user confirms, not when the alert opens. The empty
            // new text makes this a deletion.
            if (const auto commands = lockCommands(controller); commands && confirmed)
                commands->changeRefSpec(VLGitRemoteInfo::remoteInfoWithRemote(*remote), type, refSpec,
                                        QString());
        });
}

void VLRemotesRepositoryCommands::changeRefSpec(const VLGitRemoteInfo& remoteInfo, VLGitRefSpecType type,
                                                const QString& oldRefSpec, const QString& newRefSpec)
{
    auto action =
        std::make_shared<VLGitChangeRefSpecAction>(repository(), remoteInfo, type, oldRefSpec, newRefSpec);
    const QString undoName = undoNameFor(type, oldRefSpec, newRefSpec);
    // An empty name is the sign that this list keeps no undo step. The branch returns before
    // registerUndo, so nothing is left on the undo stack for an SVN mapping.
    if (undoName.isEmpty()) {
        performActionWithDidPerform(action);
        return;
    }
    // The undo and the redo both work from the remoteInfo given to this call; neither takes a new
    // snapshot.
    action->setUndoAction(registerUndo([remoteInfo, type, oldRefSpec,
                                        newRefSpec](VLRemotesRepositoryCommands& commands) {
        commands.registerUndo([remoteInfo, type, oldRefSpec, newRefSpec](VLRemotesRepositoryCommands& redo) {
            redo.changeRefSpec(remoteInfo, type, oldRefSpec, newRefSpec);
        });
        // Old and new trade places. An addition ("", X) is undone as (X, ""), a deletion, and an
        // edit (A, B) as (B, A).
        commands.performSilently(std::make_shared<VLGitChangeRefSpecAction>(commands.repository(), remoteInfo,
                                                                            type, newRefSpec, oldRefSpec));
    }));
    setUndoActionName(undoName);
    performUndoableAction(action);
}

// The undo does not read an earlier setting but writes the opposite of the new value: setting true
// is undone by setting false. It therefore relies on callers passing a value that differs from the
// current one.
void VLRemotesRepositoryCommands::setSkipsFetchAll(bool skipsFetchAll, const VLGitRemoteInfo& remoteInfo,
                                                   std::function<void()> onFailed)
{
    auto action = std::make_shared<VLGitSetRemoteFetchModeAction>(repository(), remoteInfo, skipsFetchAll);
    action->setUndoAction(registerUndo([skipsFetchAll, remoteInfo](VLRemotesRepositoryCommands& commands) {
        // The redo leaves out onFailed, so that callback serves only the first run, started by the
        // caller.
        commands.registerUndo([skipsFetchAll, remoteInfo](VLRemotesRepositoryCommands& redo) {
            redo.setSkipsFetchAll(skipsFetchAll, remoteInfo);
        });
        commands.performSilently(std::make_shared<VLGitSetRemoteFetchModeAction>(commands.repository(),
                                                                                 remoteInfo, !skipsFetchAll));
    }));
    setUndoActionName(QStringLiteral("Set Fetch All Option"));
    performUndoableAction(action, {}, std::move(onFailed));
}
