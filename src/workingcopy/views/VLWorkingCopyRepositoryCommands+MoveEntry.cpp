#include "VLWorkingCopyRepositoryCommands.h"

#include "KDFileDialog.h"
#include "VLAppErrors.h"
#include "VLGitMoveEntryAction.h"
#include "VLGitRepository.h"
#include "VLGitWorkingTree.h"
#include "VLWorkingCopySubmoduleCommands.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

std::optional<QByteArray>
VLWorkingCopyRepositoryCommands::workingTreeRelativePath(const QString& absoluteFilePath) const
{
    // Compared as the file system resolves them, so that a link cannot lead outside; the file
    // itself need not exist yet.
    const QString root = QFileInfo(repository()->fileURL().toLocalFile()).canonicalFilePath();
    const QFileInfo destination(absoluteFilePath);
    const QString folder = QFileInfo(destination.absolutePath()).canonicalFilePath();
    if (root.isEmpty() || folder.isEmpty() || destination.fileName().isEmpty())
        return std::nullopt;
    const QString resolved = folder + QLatin1Char('/') + destination.fileName();
    if (!resolved.startsWith(root + QLatin1Char('/')))
        return std::nullopt;
    const QString relative = resolved.mid(root.size() + 1);
    if (relative == QLatin1String(".git") || relative.startsWith(QLatin1String(".git/")))
        return std::nullopt;
    return QFile::encodeName(relative);
}

void VLWorkingCopyRepositoryCommands::moveEntry(const VLGitWorkingTreeEntry& entry)
{
    QWidget* window = repositoryWindow();
    if (!window)
        return;
    // A submodule moves through its own dialogue, which also rewrites its configuration.
    if (entry.isSubmodule())
        if (const auto submodule = repository()->submoduleForPath(entry.path());
            submodule && VLWorkingCopySubmoduleCommands::performCommand(
                             repository(), QStringLiteral("moveSubmodule:"), submodule))
            return;
    auto* panel = new KDFileDialog(window, QCoreApplication::translate("VLGitRepositoryController", "Move"),
                                   QFileInfo(entry.absoluteFilePath()).absolutePath());
    panel->setAttribute(Qt::WA_DeleteOnClose);
    panel->setAcceptMode(QFileDialog::AcceptSave);
    panel->setOption(QFileDialog::DontUseNativeDialog);
    panel->selectFile(entry.fileName());
    panel->setWindowModality(Qt::WindowModal);
    const auto weakSelf = weakController();
    QObject::connect(panel, &QFileDialog::fileSelected, panel, [weakSelf, entry](const QString& path) {
        if (const auto self = lockCommands(weakSelf))
            self->moveEntry(entry, path);
    });
    panel->open();
}

void VLWorkingCopyRepositoryCommands::moveEntry(const VLGitWorkingTreeEntry& entry,
                                                const QString& destinationFilePath)
{
    const std::optional<QByteArray> destination = workingTreeRelativePath(destinationFilePath);
    if (!destination) {
        presentError(VLAppErrors::appValidationErrorWithTitle(
            QCoreApplication::translate("VLGitRepositoryController", "Can't Move “%1”")
                .arg(QString::fromUtf8(entry.filePath())),
            QCoreApplication::translate("VLGitRepositoryController",
                                        "A file can only be moved to a place inside the working copy.")));
        return;
    }
    // Saved under its own name, the file stays where it is: git would refuse it as a move into itself.
    if (*destination == entry.filePath())
        return;
    // The save panel has already asked before an existing file is replaced. A tracked file already
    // deleted from disk is replaced too: its entry in the index goes.
    const QFileInfo destinationFile(destinationFilePath);
    if (destinationFile.exists() || destinationFile.isSymLink() ||
        repository()->workingTree().workingTreeEntryForPath(*destination))
        replaceFileWithEntry(entry, *destination);
    else
        performMoveEntryAction(entry, *destination, true);
}

void VLWorkingCopyRepositoryCommands::replaceFileWithEntry(const VLGitWorkingTreeEntry& entry,
                                                           const QByteArray& destinationFilePath)
{
    // A move back would leave the replaced file deleted, its changes lost: the undo puts both
    // files, and what the index held for them, back from a snapshot taken before.
    const VLGitWorkingTreeEntry replaced(entry.repositoryDescriptor(), destinationFilePath);
    auto action = std::make_shared<VLGitMoveEntryAction>(repository());
    action->setEntry(entry);
    action->setDestinationFilePath(destinationFilePath);
    action->setOptions(1);
    action->setUndoAction(workingTree().registerSnapshotUndo(
        {entry, replaced}, false,
        QCoreApplication::translate("VLGitRepositoryController", "Move Working Tree Entry"),
        onCommands([entry, destinationFilePath](VLWorkingCopyRepositoryCommands& commands) {
            commands.replaceFileWithEntry(entry, destinationFilePath);
        })));
    performUndoableAction(action);
}

void VLWorkingCopyRepositoryCommands::performMoveEntryAction(const VLGitWorkingTreeEntry& entry,
                                                             const QByteArray& destinationFilePath,
                                                             bool replacesDestination)
{
    auto action = std::make_shared<VLGitMoveEntryAction>(repository());
    action->setEntry(entry);
    action->setDestinationFilePath(destinationFilePath);
    action->setOptions(replacesDestination ? 1 : 0);
    const auto undoAction =
        registerMoveEntryUndo(entry.repositoryDescriptor(), destinationFilePath, entry.filePath());
    action->setUndoAction(undoAction);
    // An undo never moves over a file made at the old place since: git refuses, and the step that
    // asked comes back, to be tried once the way is clear.
    const auto weakSelf = weakController();
    performUndoableAction(action, {},
                          [weakSelf, undoAction, descriptor = entry.repositoryDescriptor(),
                           from = entry.filePath(), to = destinationFilePath] {
                              if (const auto self = lockCommands(weakSelf);
                                  self && undoAction && undoAction->isUndoing())
                                  self->registerMoveEntryUndo(descriptor, from, to);
                          });
}

std::shared_ptr<VLUndoAction> VLWorkingCopyRepositoryCommands::registerMoveEntryUndo(
    const std::shared_ptr<const VLGitRepositoryDescriptor>& descriptor, const QByteArray& from,
    const QByteArray& to)
{
    // Undo and redo find the entry again at the path where it is by then, exactly as spelt; when
    // the status has not been loaded since, the path alone is enough for git to move it.
    auto undoAction = registerUndo([descriptor, from, to](VLWorkingCopyRepositoryCommands& commands) {
        const auto moved = commands.repository()->workingTree().workingTreeEntryForPath(from);
        commands.performMoveEntryAction(moved.value_or(VLGitWorkingTreeEntry(descriptor, from)), to, false);
    });
    setUndoActionName(QCoreApplication::translate("VLGitRepositoryController", "Move Working Tree Entry"));
    return undoAction;
}
