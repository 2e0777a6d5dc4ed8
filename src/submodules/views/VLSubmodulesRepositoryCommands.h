#pragma once

#include "VLGitRemoteConnection.h"
#include "VLGitSubmoduleConfigOperation.h"
#include "VLGitSubmoduleInfo.h"
#include "VLKeptBackup.h"
#include "VLRepositoryCommands.h"

#include <QList>
#include <memory>

class VLGitSubmodule;

// The submodules area's repository commands: add (asking to reuse a Git directory that an earlier
// submodule of that name left behind), initialise, update, delete (with backups that its undo
// restores), move, rename, repair and synchronise. The dialogues open only on a repository window.
class VLSubmodulesRepositoryCommands : public VLRepositoryCommands<VLSubmodulesRepositoryCommands> {
public:
    using VLRepositoryCommands::VLRepositoryCommands;

    void addSubmodule();
    // The undo step "Add Submodule" deletes the submodule with its Git directory; the redo adds it
    // again as it was added.
    void addSubmoduleWithConnection(const VLGitRemoteConnectionPtr& connection, const QString& path,
                                    qint64 options);
    // Asks first, then initialises.
    void initSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule);
    void initSubmoduleWithoutDialogue(const std::shared_ptr<VLGitSubmodule>& submodule);
    // Asks which (the given one, else the first by name, or all) and whether nested submodules are
    // updated too, then updates.
    void updateSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule);
    // `VLGitUpdateSubmoduleOption...` bits; it is initialised first when it is not yet. Commits of
    // the submodule that no ref there holds are named first, with a new branch offered to keep
    // them; Undo checks the submodule out again where it was.
    void updateSubmoduleWithOptions(const std::shared_ptr<VLGitSubmodule>& submodule, quint64 options);
    // Those of the list an update would change, each its own action; the others are left alone.
    void updateSubmodulesWithOptions(const QList<std::shared_ptr<VLGitSubmodule>>& submodules,
                                     quint64 options);
    void updateAllSubmodulesWithOptions(quint64 options);
    // Recursive unless the user turned it off in the update dialogue.
    static quint64 userDefaultSubmoduleOptions();

    // Asks how, then deletes.
    void deleteSubmodules(const QList<std::shared_ptr<VLGitSubmodule>>& submodules);
    // `VLGitDeleteSubmoduleOption...` bits. Backs up the folders (and, with
    // VLGitDeleteSubmoduleOptionRemoveGitDirectory, the Git directories) first unless they are
    // kept; a failed backup is presented and nothing is deleted.
    void deleteSubmodulesWithOptions(const QList<std::shared_ptr<VLGitSubmodule>>& submodules,
                                     quint64 options);
    void moveSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule);
    // `VLGitMoveSubmoduleOption...` bits.
    void moveSubmoduleWithName(const QString& name, const QString& path, const QString& newPath,
                               qint64 options);
    void renameSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule);
    void renameSubmoduleWithName(const QString& name, const QString& newName);
    void showRestoreSubmoduleDialogueForSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule);
    // No undo: it only brings back what git expects to be there.
    void restoreSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule);
    void synchronizeSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule);
    // No undo: the URL it replaces is .gitmodules's own.
    void synchronizeSubmoduleWithoutDialogue(const std::shared_ptr<VLGitSubmodule>& submodule);

    // Value 0 removes the option from that file; the undo puts back what the file held. `onFailed`
    // runs once git refused the change and its error was presented.
    void setSubmoduleOption(const std::shared_ptr<VLGitSubmodule>& submodule, VLGitSubmoduleOption option,
                            VLGitSubmoduleConfigType configType, qint64 value,
                            std::function<void()> onFailed = {});
    void setSubmoduleOptionWithName(const QString& name, VLGitSubmoduleConfigType configType,
                                    VLGitSubmoduleOption option, qint64 value,
                                    std::function<void()> onFailed = {});
    void editRemoteURLForSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule,
                                   VLGitSubmoduleConfigType configType);
    // None removes the URL from that file; the undo gives the file back its current URL (or none).
    void setSubmoduleURLWithName(const QString& name, VLGitSubmoduleConfigType configType,
                                 const std::optional<QString>& url, const std::optional<QString>& currentURL);
    // Asks which (the given one, else the first by name, or all) and whether to prune, then fetches.
    void fetchSubmodule(const std::shared_ptr<VLGitSubmodule>& submodule);
    // `VLGitFetchOption...` bits. No undo: a fetch changes no checkout.
    void fetchSubmoduleWithOptions(const std::shared_ptr<VLGitSubmodule>& submodule, quint64 options);
    // The checked-out submodules of the list, each its own action; the others cannot be fetched.
    void fetchSubmodulesWithOptions(const QList<std::shared_ptr<VLGitSubmodule>>& submodules,
                                    quint64 options);
    void fetchAllSubmodulesWithOptions(quint64 options);
    // A branch by its name, anything else detached; the undo goes back to the branch or commit of
    // the submodule's HEAD.
    void checkoutSubmoduleRevision(const std::shared_ptr<VLGitSubmodule>& submodule, const QString& revision);
    void checkoutSubmoduleRevision(const std::shared_ptr<VLGitRepository>& submoduleRepository,
                                   const QString& revision, const QString& currentRevision);

private:
    // An undo step "Update Submodule" when there is a previous revision to check out again.
    void performUpdateSubmodule(const VLGitSubmoduleInfo& info, quint64 options,
                                const std::weak_ptr<VLGitRepository>& submoduleRepository,
                                const QString& previousRevision);
    void performDeleteSubmodulesWithInfos(const QList<VLGitSubmoduleInfo>& infos, quint64 options);
    void performDeleteSubmodulesWithInfos(const QList<VLGitSubmoduleInfo>& infos, quint64 options,
                                          const VLKeptBackupPtr& gitBackup,
                                          const VLKeptBackupPtr& workingDirectoryBackup);
    // Backs the files up off the main thread; `then` runs on the main thread with the backup (none
    // for no files) while the controller lives. A failure is presented instead.
    void backUp(const QList<QUrl>& fileURLs,
                std::function<void(VLSubmodulesRepositoryCommands&, VLKeptBackupPtr)> then);

    std::shared_ptr<VLUndoAction> registerAddSubmoduleUndo(const VLGitRemoteConnectionPtr& connection,
                                                           const QString& path, qint64 options);
    void undoAddSubmoduleWithConnection(const VLGitRemoteConnectionPtr& connection, const QString& path,
                                        qint64 options);
    // After git found the Git directory of an earlier submodule of that name: the user may reuse it.
    void askToReuseGitDirectory(const ErrorPtr& error, const VLGitRemoteConnectionPtr& connection,
                                const QString& path);
    // Presents why when it is not moved.
    bool trashSubmoduleGitDirectory(const QString& name);
};
