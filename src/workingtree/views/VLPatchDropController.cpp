/*
 * Watches a main window's events so that a patch can be dropped on it, and hands the dropped bytes
 * to the commands of the repository the window has at that moment. Drag moves and the drop pass
 * the same acceptsDrop test, so a repository that stops qualifying during the drag is noticed at
 * the drop.
 */
#include "VLPatchDropController.h"

#include "VLGitApplyPatchActionValidator.h"
#include "VLGitRepository.h"
#include "VLMainWindowController.h"
#include "VLPasteboardItem.h"
#include "VLPatchFilePasteboardItem.h"
#include "VLWorkingTreeRepositoryCommands.h"

#include <QDropEvent>
#include <QMainWindow>
#include <QMimeData>

VLPatchDropController::VLPatchDropController(VLMainWindowController& windowController)
    : QObject(&windowController)
    , m_windowController(windowController)
{
    QWidget* window = windowController.window();
    // Without this Qt sends the window no drag or drop events, and the filter would have nothing
    // to see.
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

bool VLPatchDropController::acceptsDrop(const QMimeData* pasteboard) const
{
    const std::shared_ptr<VLGitRepository> repository = m_windowController.repository();
    // The order matters: the validator is made only once there is a repository to give it.
    return pasteboard && repository &&
           pasteboard->hasFormat(QString::fromLatin1(VLPatchFilePasteboardType)) &&
           VLGitApplyPatchActionValidator(repository).validateBefore(nullptr);
}

bool VLPatchDropController::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both events.
        auto* drag = static_cast<QDragMoveEvent*>(event);
        if (!acceptsDrop(drag->mimeData()))
            return false;
        // Set to copy whatever action the source proposed, and then accepted as set.
        drag->setDropAction(Qt::CopyAction);
        drag->accept();
        return true;
    }
    case QEvent::Drop: {
        auto* drop = static_cast<QDropEvent*>(event);
        if (!acceptsDrop(drop->mimeData()))
            return false;
        // acceptsDrop looked at the format alone. The contents are read here for the first time,
        // so an empty or oversized patch is turned down only at the drop.
        const std::optional<VLPatchFilePasteboardItem> item =
            VLPatchFilePasteboardItem::patchFilePasteboardItemWithPasteboardItem(*drop->mimeData());
        if (!item)
            return false;
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        VLWorkingTreeRepositoryCommands::forRepository(m_windowController.repository())
            .applyPatch(item->patchData(), 0);
        return true;
    }
    default:
        return QObject::eventFilter(watched, event);
    }
}
