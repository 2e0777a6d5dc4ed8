#include "VLWorkingCopyOutlineView.h"

VLWorkingCopyOutlineView::VLWorkingCopyOutlineView(QWidget* parent)
    : QTreeView(parent)
{
}

void VLWorkingCopyOutlineView::disableIndentation()
{
    if (isIndentationDisabled())
        return;
    m_originalIndentationPerLevel = indentation();
    setIndentation(0);
    setRootIsDecorated(false);
}

void VLWorkingCopyOutlineView::enableIndentation()
{
    if (!isIndentationDisabled())
        return;
    setIndentation(m_originalIndentationPerLevel);
    setRootIsDecorated(true);
}
