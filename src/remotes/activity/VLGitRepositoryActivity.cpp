/*
 * Holds the latest snapshot of one run beside its progress, which arrives separately and which a
 * new snapshot leaves untouched.
 */
#include "VLGitRepositoryActivity.h"

#include "VLGitRepository.h"

#include "ManagedObjectContext.h"

VLGitRepositoryActivity::VLGitRepositoryActivity(QString identifier)
    : m_identifier(std::move(identifier))
{
    m_info.identifier = m_identifier;
}

std::shared_ptr<VLGitRepository> VLGitRepositoryActivity::repository() const
{
    const auto context = ManagedObjectContext::mainContext();
    if (!context || m_info.repositoryID.isNull())
        return nullptr;
    return VLGitRepository::repositoryWithID(m_info.repositoryID, *context, nullptr);
}

double VLGitRepositoryActivity::timeElapsed(const Clock& now) const
{
    if (!m_info.dateStarted.isValid())
        return 0;
    const QDateTime end = m_info.dateFinished.isValid() ? m_info.dateFinished : now();
    // Milliseconds to seconds: a start at 12:00:00.000 and a finish at 12:00:01.500 give 1500 ms,
    // so 1.5.
    return double(m_info.dateStarted.msecsTo(end)) / 1000.0;
}

void VLGitRepositoryActivity::updateWithInfo(const VLGitRepositoryActivityInfo& info)
{
    m_info = info;
    // The run keeps the identifier it was made with, whatever the snapshot carried.
    m_info.identifier = m_identifier;
}

void VLGitRepositoryActivity::updateProgress(const VLProgress& progress)
{
    // Made once and then kept, since the floor on the value lives in this object.
    if (!m_progress)
        m_progress.emplace();
    m_progress->setValue(progress.value());
    m_progress->setOutput(progress.output());
}
