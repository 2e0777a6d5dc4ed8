#pragma once

#include "VLAddCustomIgnorePatternViewController.h"

// The same for the repository's local exclude file.
class VLAddCustomExcludePatternViewController : public VLAddCustomIgnorePatternViewController {
    Q_OBJECT
public:
    explicit VLAddCustomExcludePatternViewController(QObject* parent = nullptr);
};
