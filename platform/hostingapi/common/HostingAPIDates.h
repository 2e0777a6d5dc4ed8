#pragma once

#include <QDateTime>
#include <QStringView>

// The dates of service answers. Every service writes them in ISO 8601; a page of comments
// carries two or three each, and Qt's general reader costs more than the rest of a comment.
struct HostingAPIDates {
    // The same date Qt's ISO reader gives ("2024-05-06T08:00:00.000Z", "…:07+02:00"): the shapes
    // services write are read directly, any other text goes to Qt's reader. Invalid when none.
    static QDateTime fromISOString(QStringView text);
};
