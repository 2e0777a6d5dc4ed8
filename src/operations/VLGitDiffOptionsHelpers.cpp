#include "VLGitDiffOptionsHelpers.h"

#include "VLGitDiffOptionsToZODivDiffOptionsTransformer.h"

QVariantMap
VLGitDiffOptionsHelpers::gitDiffOptionsFromDiffOptions(const std::shared_ptr<const VLGitDiffOptions>& options)
{
    // A function-local static is initialised exactly once, thread-safely.
    static const VLGitDiffOptionsToZODivDiffOptionsTransformer transformer;
    return transformer.transformedValue(options);
}
