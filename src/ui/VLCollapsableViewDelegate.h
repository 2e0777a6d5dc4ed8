#pragma once

class VLCollapsableView;

// Both operations are optional.
class VLCollapsableViewDelegate {
public:
    virtual ~VLCollapsableViewDelegate() = default;
    virtual void collapsableViewDidCollapse(VLCollapsableView&, bool /*animated*/) {}
    virtual void collapsableViewDidExpand(VLCollapsableView&, bool /*animated*/) {}
};
