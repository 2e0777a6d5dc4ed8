/*
 * Adds identity, dates, progress, a delegate and a detailed log to the base operation. The start
 * and finish hooks stamp the dates and tell the delegate, while operationDidExecute and the two
 * finish overrides write the log before they pass control to KDOperation. m_mutex guards
 * identifier, delegate, dates and progress; it is released before a delegate is called, so that
 * the delegate can use the locking getters. m_stepTimer is outside that lock and belongs to the
 * thread that runs the steps.
 */
#include "VLOperation.h"

#include "Assert.h"
#include "ClassName.h"
#include "KDStringAdditions.h"
#include "VLAppErrors.h"
#include "VLHelpers.h"
#include "VLLog.h"

#include <QStringList>
#include <typeinfo>

namespace {

const QString SignpostName = QStringLiteral("Operation");

} // namespace

VLOperation::VLOperation()
    : m_identifier(KDUUIDString())
{
}

QString VLOperation::title() const
{
    return {};
}

QVariantMap VLOperation::parameters() const
{
    return {};
}

QString VLOperation::identifier() const
{
    std::lock_guard lock(m_mutex);
    return m_identifier;
}

void VLOperation::setIdentifier(const QString& identifier)
{
    std::lock_guard lock(m_mutex);
    m_identifier = identifier;
}

std::shared_ptr<VLOperationDelegate> VLOperation::delegate() const
{
    std::lock_guard lock(m_mutex);
    return m_delegate.lock();
}

void VLOperation::setDelegate(const std::weak_ptr<VLOperationDelegate>& delegate)
{
    std::lock_guard lock(m_mutex);
    m_delegate = delegate;
}

QDateTime VLOperation::dateEnqueued() const
{
    std::lock_guard lock(m_mutex);
    return m_dateEnqueued;
}

void VLOperation::setDateEnqueued(const QDateTime& date)
{
    std::lock_guard lock(m_mutex);
    m_dateEnqueued = date;
}

QDateTime VLOperation::dateStarted() const
{
    std::lock_guard lock(m_mutex);
    return m_dateStarted;
}

QDateTime VLOperation::dateFinished() const
{
    std::lock_guard lock(m_mutex);
    return m_dateFinished;
}

VLProgress VLOperation::progress() const
{
    std::lock_guard lock(m_mutex);
    return m_progress;
}

void VLOperation::updateProgress(const std::function<void(VLProgress&)>& change)
{
    std::lock_guard lock(m_mutex);
    // Runs with the mutex held, and std::mutex is not recursive: the change must not call
    // progress(), identifier() or another locking member of this operation, or it would deadlock.
    change(m_progress);
}

void VLOperation::appendProgressOutput(const QString& string)
{
    updateProgress([&](VLProgress& progress) { progress.appendOutputString(string); });
    // Comes after updateProgress has released the lock, because progress() takes it again to make
    // the delegate's copy.
    operationDidUpdateProgress();
}

void VLOperation::appendDetailedProgressOutput(const QString& string)
{
    if (VLLog::isDetailedLoggingEnabled())
        appendProgressOutput(string);
}

void VLOperation::operationDidUpdateProgress()
{
    // The shared pointer keeps the delegate alive for the length of the call, even if its owner
    // lets go of it meanwhile.
    if (const auto delegate = this->delegate())
        delegate->operationDidUpdateProgress(*this, progress());
}

ErrorPtr VLOperation::outcomeError() const
{
    // An error wins over cancellation, so an operation that failed and was also cancelled still
    // reports the failure.
    if (ErrorPtr failure = error())
        return failure;
    return isCancelled() ? VLAppErrors::appCancellationError() : ErrorPtr();
}

void VLOperation::setCompletionHandler(std::function<void(const ErrorPtr& error)> handler)
{
    // Weak: the operation must not own itself through its own completion block.
    const std::weak_ptr<KDOperation> weakSelf = weak_from_this();
    setCompletionBlock([weakSelf, handler = std::move(handler)] {
        // If the operation is already gone its outcome cannot be read; the handler then gets the
        // cancellation error, since a null one would read as success.
        const auto self = std::static_pointer_cast<VLOperation>(weakSelf.lock());
        handler(self ? self->outcomeError() : VLAppErrors::appCancellationError());
    });
}

QString VLOperation::className(const KDOperation& operation)
{
    return demangledClassName(typeid(operation));
}

void VLOperation::operationDidStart()
{
    {
        // The inner block ends the lock before the logging and the delegate call below, which both
        // take it again.
        std::lock_guard lock(m_mutex);
        m_dateStarted = QDateTime::currentDateTimeUtc();
    }
    // The block is built only for the log, so not at all while the log is off.
    if (VLLog::isDetailedLoggingEnabled()) {
        // Name and address identify the interval, so logFinal has to end it with the same pair.
        VLLog::signpostBegin(VLLog::Category::Operation, SignpostName, quintptr(this), className(*this));
        appendDetailedProgressOutput(QStringLiteral("Name: %1").arg(className(*this)));
        const QList<KDOperationPtr> dependencies = this->dependencies();
        if (!dependencies.isEmpty()) {
            QStringList names;
            for (const KDOperationPtr& dependency : dependencies)
                names.append(className(*dependency));
            appendDetailedProgressOutput(
                QStringLiteral("Dependencies: %1").arg(names.join(QStringLiteral(", "))));
        }
        appendDetailedProgressOutput(QString(""));
    }
    if (const auto delegate = this->delegate())
        delegate->operationDidStart(*this);
}

void VLOperation::operationDidExecute()
{
    logFinal();
    KDOperation::operationDidExecute();
}

void VLOperation::finish()
{
    logFinal();
    KDOperation::finish();
}

void VLOperation::finishWithError(ErrorPtr error)
{
    logFinal();
    KDOperation::finishWithError(std::move(error));
}

void VLOperation::operationDidFinish()
{
    {
        std::lock_guard lock(m_mutex);
        // Stamped before the delegate is told, so that dateFinished() already answers inside its
        // callback.
        m_dateFinished = QDateTime::currentDateTimeUtc();
    }
    if (const auto delegate = this->delegate())
        delegate->operationDidFinish(*this);
}

void VLOperation::beginDetailedProgressStep(const QString& label)
{
    // The first step finds the timer invalid and writes no time. From the second on, this closes
    // the step before; the line's own line feed and the one that joins outputs leave a blank line
    // ahead of the label.
    if (m_stepTimer.isValid())
        appendDetailedProgressOutput(VLHelpers::timeElapsedLine(m_stepTimer));
    appendDetailedProgressOutput(label);
    m_stepTimer.start();
}

void VLOperation::endDetailedProgressStep()
{
    if (m_stepTimer.isValid())
        appendDetailedProgressOutput(VLHelpers::timeElapsedLine(m_stepTimer).chopped(1));
    // Makes the next beginDetailedProgressStep start afresh, instead of counting the pause since
    // this step as its time.
    m_stepTimer.invalidate();
}

void VLOperation::logTimingInfoWithExecutionDate(const QDateTime& executionDate)
{
    const QDateTime now = QDateTime::currentDateTime();
    // Enqueued at second 0, begun at 2 and now at 5 gives 2.000000 waiting and 3.000000 executing.
    // That one date is in UTC and the other local does no harm, as msecsTo compares instants.
    const double waiting = double(dateEnqueued().msecsTo(executionDate)) / 1000.0;
    const double executing = double(executionDate.msecsTo(now)) / 1000.0;
    appendDetailedProgressOutput(QStringLiteral("\nTime executing: %1").arg(executing, 0, 'f', 6));
    appendDetailedProgressOutput(QStringLiteral("Time waiting: %1").arg(waiting, 0, 'f', 6));
}

void VLOperation::logFinal()
{
    if (!VLLog::isDetailedLoggingEnabled())
        return;
    VLLog::signpostEnd(VLLog::Category::Operation, SignpostName, quintptr(this), className(*this));
    const QString output = progress().output();
    if (!output.isEmpty())
        VLLog::write(VLLog::Category::Operation, output);
}

void VLOperation::enqueueOperationOnQueue(OperationQueue& queue,
                                          const std::shared_ptr<VLOperation>& operation,
                                          std::function<void(const ErrorPtr& error)> completionHandler)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return;
    // Set before the operation enters the queue, where a worker may finish it at once. A null
    // handler leaves a completion block set earlier in place.
    if (completionHandler)
        operation->setCompletionHandler(std::move(completionHandler));
    // Also set before the add, so that the waiting time has its starting point when execution
    // begins.
    operation->setDateEnqueued(QDateTime::currentDateTimeUtc());
    queue.addOperation(operation);
}

bool VLOperation::runOperationOnQueue(OperationQueue& queue, const std::shared_ptr<VLOperation>& operation,
                                      ErrorPtr* error)
{
    VL_PARAMETER_ASSERT(operation != nullptr, "operation");
    if (!operation)
        return false;
    enqueueOperationOnQueue(queue, operation, nullptr);
    // Blocks the calling thread; the outcome is read only after the end, when error and
    // cancellation are settled.
    operation->waitUntilFinished();
    const ErrorPtr failure = operation->outcomeError();
    ::setError(error, failure);
    return failure == nullptr;
}
