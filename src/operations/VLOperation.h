#pragma once

#include "KDOperation.h"
#include "OperationQueue.h"
#include "VLOperationDelegate.h"
#include "VLProgress.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <mutex>

// Base of every operation of the system: an identifier, dates, progress, a delegate told of start,
// progress and finish, and a detailed log (written only while detailed logging is on).
class VLOperation : public KDOperation {
public:
    VLOperation();

    virtual QString title() const;
    // The operation's arguments for the activity log.
    virtual QVariantMap parameters() const;

    // A new upper-case UUID string from construction on, so that any thread may read it at once.
    QString identifier() const;
    void setIdentifier(const QString& identifier);

    std::shared_ptr<VLOperationDelegate> delegate() const;
    void setDelegate(const std::weak_ptr<VLOperationDelegate>& delegate);

    QDateTime dateEnqueued() const;
    void setDateEnqueued(const QDateTime& date);
    QDateTime dateStarted() const;
    QDateTime dateFinished() const;

    // A snapshot of the progress.
    VLProgress progress() const;
    // Changes the progress under its lock; call operationDidUpdateProgress afterwards.
    void updateProgress(const std::function<void(VLProgress&)>& change);
    void appendProgressOutput(const QString& string);
    // Appends only while detailed logging is on.
    void appendDetailedProgressOutput(const QString& string);
    void operationDidUpdateProgress();

    // The error to report for the ended operation: its error, or the cancellation error when it
    // was cancelled without one, so that a cancelled operation never reads as a success.
    ErrorPtr outcomeError() const;
    // Sets the completion block to call the handler with outcomeError().
    void setCompletionHandler(std::function<void(const ErrorPtr& error)> handler);

    // The operation's class name as the log shows it.
    static QString className(const KDOperation& operation);

    // How the application's shared queues take an operation: the handler (if any) gets its
    // outcome; running it waits for the end and answers its outcome.
    static void enqueueOperationOnQueue(OperationQueue& queue, const std::shared_ptr<VLOperation>& operation,
                                        std::function<void(const ErrorPtr& error)> completionHandler);
    static bool runOperationOnQueue(OperationQueue& queue, const std::shared_ptr<VLOperation>& operation,
                                    ErrorPtr* error);

protected:
    void operationDidStart() override;
    void operationDidExecute() override;
    void finish() override;
    void finishWithError(ErrorPtr error) override;
    void operationDidFinish() override;

    // Detailed progress in timed steps, written on the operation's thread: the running step's
    // "Time elapsed" line, then the next step's label.
    void beginDetailedProgressStep(const QString& label);
    // The running step's "Time elapsed" line, without its line feed.
    void endDetailedProgressStep();
    // execute passes the date it began at, on its way out.
    void logTimingInfoWithExecutionDate(const QDateTime& executionDate);
    void logFinal();

private:
    mutable std::mutex m_mutex;
    QString m_identifier;
    std::weak_ptr<VLOperationDelegate> m_delegate;
    QDateTime m_dateEnqueued;
    QDateTime m_dateStarted;
    QDateTime m_dateFinished;
    VLProgress m_progress;
    QElapsedTimer m_stepTimer;
};
