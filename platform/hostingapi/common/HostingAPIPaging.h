#pragma once

#include <QString>
#include <QUrl>

// Where the next page of a list is, in whichever form the service tells it.
struct HostingAPIPaging {
    bool hasNextPage = false;
    qint64 nextPageNumber = 0;
    QUrl nextPageURL;
    qint64 nextPageOffset = 0;
    QString continuationToken;
    // The number of the list's last page, when the service tells it with page numbers; 0 when not.
    qint64 lastPageNumber = 0;
};
