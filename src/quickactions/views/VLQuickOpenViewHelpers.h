#pragma once

#include <QIcon>
#include <QString>

class VLQuickOpenItem;

// What a quick-open row shows besides its title.
class VLQuickOpenViewHelpers {
public:
    // The bookmark image for a bookmarked repository, the repository image for another; none for a group.
    static QIcon imageForQuickOpenItem(const VLQuickOpenItem& item);
    // A local folder's path with the home folder as "~", any other address as it stands.
    static QString repositoryLocationForQuickOpenItem(const VLQuickOpenItem& item);
};
