#pragma once

#include "VLAbstractViewStyles.h"

class VLBlameViewStyles;
class VLBlobTextViewStyles;
class VLDiffImageViewStyles;
class VLDiffViewStyles;
class VLFileStatusViewStyles;
class VLWorkingCopyViewStyles;

// The repository window's styles; the tables of its areas are shared through the registry.
class VLRepositoryViewStyles : public VLAbstractViewStyles {
public:
    VLFileStatusViewStyles& fileStatus() const;
    // Defined by the diff area's views (VLRepositoryViewStyles+Diff.cpp), which own the table.
    VLDiffViewStyles& diff() const;
    // Defined by the diff area's views too (VLRepositoryViewStyles+DiffImage.cpp).
    VLDiffImageViewStyles& diffImage() const;
    // Defined by the working copy's views (VLRepositoryViewStyles+WorkingCopy.cpp).
    VLWorkingCopyViewStyles& workingCopy() const;
    // Defined by the file views (VLRepositoryViewStyles+FileViews.cpp).
    VLBlameViewStyles& blame() const;
    VLBlobTextViewStyles& blobText() const;
};
