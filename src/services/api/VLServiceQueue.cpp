#include "VLServiceQueue.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLServiceActivityManager.h"
#include "VLServiceOperation.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <chrono>
#include <vector>

// The queue's side of every operation's reports: snapshots are taken on the reporting thread and
// applied on the main one, in the order they came. An operation's end (and its acceptance on a
// worker) goes to the main queue at once, with every report still waiting; its start and progress
// lines, and an acceptance on the main thread, wait for the next of those or for the main thread's
// look at the waiting reports, every TickInterval while any operation is unfinished. So a short
// operation (a check of one request) wakes the main thread once, at its end, instead of once a
// report while its request is under way; the record of a long one follows it by a tick at most. An
// end is still applied before any block posted after it was made.
class VLServiceQueueDelegate : public VLOperationDelegate,
                               public std::enable_shared_from_this<VLServiceQueueDelegate> {
public:
    static constexpr std::chrono::milliseconds TickInterval{50};

    explicit VLServiceQueueDelegate(VLServiceQueue& queue)
        : m_queue(queue)
    {
    }

    void operationDidStart(VLOperation& operation) override
    {
        postActivityInfo(static_cast<VLServiceOperation&>(operation), Report::Waits);
    }
    void operationDidUpdateProgress(VLOperation& operation, const VLProgress& progress) override
    {
        report(
            [progress, identifier = operation.identifier()] {
                VLServiceActivityManager::sharedManager().updateProgress(progress, identifier);
            },
            Report::Waits);
    }
    void operationDidFinish(VLOperation& operation) override
    {
        const auto& serviceOperation = static_cast<VLServiceOperation&>(operation);
        postActivityInfo(serviceOperation, Report::Finished);
        m_queue.operationDidFinish(serviceOperation);
    }

    enum class Report { Accepted, Waits, Finished };
    void postActivityInfo(const VLServiceOperation& operation, Report kind)
    {
        auto apply = [info = VLServiceActivityInfo::serviceActivityInfoWithServiceOperation(operation),
                      finished = kind == Report::Finished] {
            auto& manager = VLServiceActivityManager::sharedManager();
            if (finished)
                manager.finishServiceActivityWithServiceActivityInfo(info);
            else
                manager.createOrUpdateServiceActivityWithServiceActivityInfo(info);
        };
        if (kind == Report::Accepted)
            reportAcceptance(std::move(apply));
        else
            report(std::move(apply), kind);
    }

private:
    void report(std::function<void()> apply, Report kind)
    {
        {
            const std::lock_guard lock(m_reportsMutex);
            m_reports.push_back(std::move(apply));
            // A block on its way takes this one too.
            if (kind == Report::Waits || std::exchange(m_sending, true))
                return;
        }
        MainQueue::async([self = shared_from_this()] { self->applyReports(); });
    }
    // On the main thread an acceptance waits for the tick, which it starts: the worker woken for the
    // operation takes its processor meanwhile.
    void reportAcceptance(std::function<void()> apply)
    {
        if (!MainQueue::isMainThread()) {
            report(std::move(apply), Report::Accepted);
            return;
        }
        {
            const std::lock_guard lock(m_reportsMutex);
            m_reports.push_back(std::move(apply));
        }
        startTick();
    }

    // Main thread.
    void applyReports()
    {
        std::vector<std::function<void()>> reports;
        {
            const std::lock_guard lock(m_reportsMutex);
            reports.swap(m_reports);
            m_sending = false;
        }
        for (const std::function<void()>& apply : reports)
            apply();
        if (m_queue.registeredOperationCount() == 0) {
            if (m_tick)
                m_tick->stop();
        } else {
            startTick();
        }
    }

    // Main thread.
    void startTick()
    {
        if (!m_tick) {
            m_tick = new QTimer(QCoreApplication::instance());
            m_tick->setInterval(TickInterval);
            QObject::connect(m_tick, &QTimer::timeout, [self = shared_from_this()] { self->applyReports(); });
        }
        if (!m_tick->isActive())
            m_tick->start();
    }

    VLServiceQueue& m_queue;
    std::mutex m_reportsMutex;
    std::vector<std::function<void()>> m_reports;
    // A block that applies the reports is on the main queue.
    bool m_sending = false;
    // The application's child, made on the main thread at the first report.
    QPointer<QTimer> m_tick;
};

VLServiceQueue::VLServiceQueue()
    : m_queue(QStringLiteral("Services.BackgroundQueue"), MaxConcurrentOperationCount)
    , m_delegate(std::make_shared<VLServiceQueueDelegate>(*this))
{
}

VLServiceQueue& VLServiceQueue::sharedQueue()
{
    static VLServiceQueue queue;
    return queue;
}

void VLServiceQueue::enqueueOperation(const std::shared_ptr<VLServiceOperation>& operation,
                                      CompletionHandler completionHandler)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return;
    // The record exists, without a start date, from the moment the operation is accepted.
    m_delegate->postActivityInfo(*operation, VLServiceQueueDelegate::Report::Accepted);
    operation->setDelegate(m_delegate);
    {
        std::lock_guard lock(m_registryMutex);
        m_operationManager.addOperation(operation);
    }
    VLOperation::enqueueOperationOnQueue(m_queue, operation, std::move(completionHandler));
}

bool VLServiceQueue::runOperation(const std::shared_ptr<VLServiceOperation>& operation, ErrorPtr* error)
{
    enqueueOperation(operation, nullptr);
    operation->waitUntilFinished();
    if (const ErrorPtr failure = operation->outcomeError()) {
        setError(error, failure);
        return false;
    }
    return true;
}

std::shared_ptr<VLServiceOperation> VLServiceQueue::operationForIdentifier(const QString& identifier) const
{
    std::lock_guard lock(m_registryMutex);
    return m_operationManager.operationForIdentifier(identifier);
}

int VLServiceQueue::registeredOperationCount() const
{
    std::lock_guard lock(m_registryMutex);
    return int(m_operationManager.operations().size());
}

QList<std::shared_ptr<VLServiceOperation>> VLServiceQueue::registeredOperations() const
{
    std::lock_guard lock(m_registryMutex);
    return m_operationManager.operations();
}

void VLServiceQueue::operationDidFinish(const VLServiceOperation& operation)
{
    std::lock_guard lock(m_registryMutex);
    m_operationManager.removeOperation(operation);
}
