#pragma once

#include <QVariantMap>
#include <memory>

class VLGitDiffOptions;

class VLGitDiffOptionsHelpers {
public:
    // Through the one shared transformer, made once even when the first calls arrive together.
    static QVariantMap gitDiffOptionsFromDiffOptions(const std::shared_ptr<const VLGitDiffOptions>& options);
};
