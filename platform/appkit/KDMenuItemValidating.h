#pragma once

class QAction;

// Decides, just before a menu shows, whether each of its items is enabled.
class KDMenuItemValidating {
public:
    virtual ~KDMenuItemValidating() = default;
    virtual bool validateMenuItem(QAction* item) = 0;
};
