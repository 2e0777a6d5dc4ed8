#pragma once

#include "VLGitReportCreator.h"

// {"submodules": one {"path", "name", "url"} per submodule record}.
class VLGitSubmoduleReportCreator : public VLGitReportCreator {
public:
    using VLGitReportCreator::VLGitReportCreator;
    QVariantMap createReport() const override;
};
