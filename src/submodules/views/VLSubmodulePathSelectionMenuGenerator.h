#pragma once

#include "VLMenuGenerator.h"

#include <QUrl>

// The menu of the destination pop-up: the chosen folder by name with its icon ("None Selected"
// without one), a separator and "Select Destination…". No item acts by itself: choosing any of
// them opens the folder panel.
class VLSubmodulePathSelectionMenuGenerator : public VLMenuGenerator {
    Q_OBJECT
public:
    void setDestinationURL(const QUrl& destinationURL) { m_destinationURL = destinationURL; }

protected:
    void makeMenuItems() override;

private:
    QUrl m_destinationURL;
};
