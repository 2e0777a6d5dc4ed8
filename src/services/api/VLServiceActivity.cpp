#include "VLServiceActivity.h"

#include "Assert.h"
#include "MainQueue.h"
#include "ManagedObjectContext.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServiceRepository.h"

VLServiceActivity::VLServiceActivity(QString identifier)
    : m_identifier(std::move(identifier))
{
}

void VLServiceActivity::updateWithServiceActivityInfo(const VLServiceActivityInfo& info)
{
    VL_ASSERT_MAIN_THREAD();
    m_name = info.name;
    m_operationClassName = info.operationClassName;
    m_isUpdatePullRequestsOperation = info.isUpdatePullRequestsOperation;
    m_status = info.status;
    // Kept as UTC instants: the list sorts and times every record at each update, and a local
    // time asks the time zone (a stat of its file) at each comparison.
    m_dateStarted = info.dateStarted.toUTC();
    m_dateFinished = info.dateFinished.toUTC();
    m_parameters = info.parameters;
    m_error = info.error;
    ManagedObjectContext& context = *ManagedObjectContext::mainContext();
    if (!info.serviceAccountID.isNull()) {
        const auto account = std::dynamic_pointer_cast<VLServiceAccount>(
            context.existingObjectWithID(info.serviceAccountID, nullptr));
        const auto service = account ? account->service() : nullptr;
        // Held while the run lasts: the context keeps records weakly, so each of its updates read
        // the account and its service back from the store. Held records take the merged saves,
        // and a deleted account is not found again.
        m_runningServiceAccount = isRunning() ? account : nullptr;
        m_runningService = isRunning() ? service : nullptr;
        m_serviceIdentifier = service ? service->uuid() : QString();
        m_serviceType = service ? quint64(service->type()) : 0;
        m_serviceName = service ? service->name() : QString();
        if (service) {
            const QUrl webURL = service->webURL(); // read once: each read parses the stored text
            const QUrl url = webURL.isEmpty() ? service->apiURL() : webURL;
            m_serviceHostname = url.host().remove(QStringLiteral("www."));
        } else {
            m_serviceHostname.clear();
        }
        m_serviceAccountIdentifier = account ? account->uuid() : QString();
        m_serviceAccountUsername = account ? account->username() : QString();
    }
    if (!info.serviceRepositoryID.isNull()) {
        const auto repository = std::dynamic_pointer_cast<VLServiceRepository>(
            context.existingObjectWithID(info.serviceRepositoryID, nullptr));
        m_serviceRepositoryIdentifier = repository ? repository->repositoryID() : QString();
    }
}

void VLServiceActivity::updateProgress(const VLProgress& progress)
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_progress)
        m_progress.emplace();
    m_progress->setValue(progress.value());
    m_progress->setOutput(progress.output());
}

double VLServiceActivity::timeElapsed() const
{
    if (!m_dateStarted.isValid())
        return 0;
    const QDateTime end = m_dateFinished.isValid() ? m_dateFinished : QDateTime::currentDateTimeUtc();
    return double(m_dateStarted.msecsTo(end)) / 1000.0;
}
