#pragma once

// Base of the per-area style tables. The registry loads a table when it makes it and again
// whenever the appearance changes.
class VLAbstractViewStyles {
public:
    virtual ~VLAbstractViewStyles() = default;
    virtual void loadViewStyles() {}
    void resetViewStyles() { loadViewStyles(); }
};
