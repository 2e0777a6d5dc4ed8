#pragma once

struct VLDiffChunkCommand;
class VLDiffItemTableView;

// The host of a working-copy diff table: it applies what the chunk buttons ask for (asking first
// before a discard), clears the chunk's line selection once it goes ahead with a lines command
// (a cancelled discard keeps it), and learns when the rows are current again.
class VLDiffItemTableViewDelegate {
public:
    virtual ~VLDiffItemTableViewDelegate() = default;
    virtual void diffItemTableViewDidRequestChunkCommand(VLDiffItemTableView* view,
                                                         const VLDiffChunkCommand& command) = 0;
    // After every reload, change or failure of the rows.
    virtual void diffItemTableViewDidUpdateItems(VLDiffItemTableView*) {}
};
