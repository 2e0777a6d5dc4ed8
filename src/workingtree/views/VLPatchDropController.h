#pragma once

#include <QObject>

class QMimeData;
class VLMainWindowController;

// Lets a main window take a dragged patch ("com.kadrano.velto.patchFile") anywhere no view takes
// the drop itself, and applies it to the shown repository's working tree as an undoable step.
class VLPatchDropController : public QObject {
public:
    explicit VLPatchDropController(VLMainWindowController& windowController);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool acceptsDrop(const QMimeData* pasteboard) const;

    VLMainWindowController& m_windowController;
};
