#pragma once

class QEvent;
class QTreeView;
class VLRepositorySidebarCellView;
class VLRepositorySidebarDraggingController;
class VLRepositorySidebarOutlineModel;

// Takes the drags over the sidebar's outline that carry rows, commits or stashes: the hovered row
// names the drop's action in a badge (the drag image cannot change once dragging), and a drop
// hands the action to the dragging controller. Patches and files go on to the window.
class VLRepositorySidebarDropHandler {
public:
    VLRepositorySidebarDropHandler(QTreeView& outlineView, VLRepositorySidebarOutlineModel& model,
                                   VLRepositorySidebarCellView& cellView);

    // True when the event was taken; without a dragging controller (no repository) nothing drops.
    bool handleDragEvent(QEvent& event, VLRepositorySidebarDraggingController* draggingController);

private:
    QTreeView& m_outlineView;
    VLRepositorySidebarOutlineModel& m_model;
    VLRepositorySidebarCellView& m_cellView;
};
