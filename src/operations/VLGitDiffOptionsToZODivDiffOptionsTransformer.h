#pragma once

#include <QVariantMap>
#include <memory>

class VLGitDiffOptions;

// Turns diff options into the option map of the Git layer's diff commands; one way only. Holds
// no state, so one instance serves every thread.
class VLGitDiffOptionsToZODivDiffOptionsTransformer {
public:
    QVariantMap transformedValue(const std::shared_ptr<const VLGitDiffOptions>& options) const;
};
