/*
 * Report section for one repository, taking over the base constructor and its repository check.
 */
#pragma once

#include "VLGitReportCreator.h"

// {"repository": the record's dictionaryRepresentation}.
class VLGitRepositoryReportCreator : public VLGitReportCreator {
public:
    using VLGitReportCreator::VLGitReportCreator;
    QVariantMap createReport() const override;
};
