#pragma once

#include <QString>

// One segment of a sidebar badge: an image, a text, or both.
struct VLSidebarBadgeItem {
    QString imageName;
    QString text;

    bool operator==(const VLSidebarBadgeItem&) const = default;
};
