#pragma once

#include "LoadThemesOperation.h"

// Makes the themes folder ready and loads it, on the theme queue: the folder itself, old theme
// files converted (before the built-ins are judged, so that an old file of a built-in's name is
// converted rather than written over), and a readable file of each of the six built-ins, an
// unreadable one kept aside first. A folder where all is in place is read and nothing is written.
// Fails at the first write that failed; the themes are then not loaded.
class PrepareThemesFolderOperation : public LoadThemesOperation {
public:
    explicit PrepareThemesFolderOperation(QUrl url);

    // Read once the operation has finished.
    int writtenFileCount() const { return m_writtenFileCount; }

protected:
    void execute() override;

private:
    int m_writtenFileCount = 0;
};
