#pragma once

#include <QString>

// Told of the file chosen in a file selector.
class VLFileSelectorViewControllerDelegate {
public:
    virtual ~VLFileSelectorViewControllerDelegate() = default;
    // The chosen file's path, relative to the repository's root.
    virtual void fileSelectorDidSelectFile(const QString& filePath) = 0;
};
