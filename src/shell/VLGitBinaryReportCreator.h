#pragma once

#include "VLReportCreation.h"

// The report's "gitBinaries" section: every executable the Git executable manager knows, in its
// order, and which of them is the default. Main thread only.
class VLGitBinaryReportCreator : public VLReportCreation {
public:
    QVariantMap createReport() const override;
};
