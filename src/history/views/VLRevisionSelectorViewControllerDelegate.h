#pragma once

#include <QString>

// Told of the commit chosen in a revision selector.
class VLRevisionSelectorViewControllerDelegate {
public:
    virtual ~VLRevisionSelectorViewControllerDelegate() = default;
    // The chosen commit's full hash.
    virtual void revisionSelectorDidSelectRevision(const QString& revision) = 0;
};
