/*
 * Toggles an index: adding 2 to {1} gives {1, 2} with multi-selection, otherwise {2}.
 */
#include "VLMergeViewSelectionController.h"

void VLMergeViewSelectionController::addToSelection(int index)
{
    if (isSelected(index))
        m_selected.erase(index);
    else if (m_allowMultiSelection)
        m_selected.insert(index);
    else
        m_selected = {index};
}
