/*
 * Holds the repository that a report section describes and asserts that there is one; concrete
 * sections must override createReport.
 */
#include "VLGitReportCreator.h"

#include "Assert.h"
#include "VLGitRepository.h"

VLGitReportCreator::VLGitReportCreator(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository, "repository");
}

QVariantMap VLGitReportCreator::createReport() const
{
    VL_ABSTRACT_METHOD("createReport");
    return {};
}
