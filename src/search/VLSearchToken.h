#pragma once

#include <QString>

// One search of a scope: the text the user typed under a filter. Identified, so that saving the
// field's text again updates the same token.
struct VLSearchToken {
    QString identifier;
    QString filterName;
    QString searchText;

    bool operator==(const VLSearchToken& other) const = default;
};
