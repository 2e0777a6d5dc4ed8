#pragma once

#include <QList>
#include <QUrl>

// "Open With › Other…": lets the user choose an application's desktop entry, then opens the files in
// it through the open-file controller. Main thread only.
class VLApplicationChooser {
public:
    static void openFilesInChosenApplication(const QList<QUrl>& fileURLs);
};
