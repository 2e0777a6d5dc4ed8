#pragma once

#include "VLReportCreation.h"

#include <memory>

class VLGitRepository;

// Base of the report sections that describe one repository.
class VLGitReportCreator : public VLReportCreation {
public:
    explicit VLGitReportCreator(std::shared_ptr<VLGitRepository> repository);

    const std::shared_ptr<VLGitRepository>& repository() const { return m_repository; }
    QVariantMap createReport() const override;

private:
    std::shared_ptr<VLGitRepository> m_repository;
};
