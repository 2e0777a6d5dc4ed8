#pragma once

#include <set>

using VLMergeViewIndexSet = std::set<int>;

// Which sources of the merge view are chosen by the user and which are hinted by the file's
// current content. Choosing a chosen source un-chooses it; without multi-selection a choice
// replaces the one before. Only the owner sets the hints.
class VLMergeViewSelectionController {
public:
    bool allowMultiSelection() const { return m_allowMultiSelection; }
    void setAllowMultiSelection(bool allow) { m_allowMultiSelection = allow; }
    const VLMergeViewIndexSet& selectedIndexes() const { return m_selected; }
    void setSelectedIndexes(VLMergeViewIndexSet indexes) { m_selected = std::move(indexes); }
    const VLMergeViewIndexSet& hintedIndexes() const { return m_hinted; }
    void setHintedIndexes(VLMergeViewIndexSet indexes) { m_hinted = std::move(indexes); }
    bool isSelected(int index) const { return m_selected.count(index) > 0; }

    void addToSelection(int index);
    void removeFromSelection(int index) { m_selected.erase(index); }

private:
    bool m_allowMultiSelection = false;
    VLMergeViewIndexSet m_selected;
    VLMergeViewIndexSet m_hinted;
};
