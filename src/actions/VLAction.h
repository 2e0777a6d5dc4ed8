#pragma once

#include "Error.h"
#include "VLActionNotificationDelegate.h"

#include <QDateTime>
#include <QString>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>

// One user command. It validates itself, runs its main and ends exactly once, on the main thread,
// with actionDidFinish or actionDidFailWithError; the completion handler then runs once with the
// action's error (null on success). Actions do no Git work themselves: main asks managers.
class VLAction : public std::enable_shared_from_this<VLAction> {
public:
    using CompletionHandler = std::function<void(const ErrorPtr& error)>;

    VLAction();
    virtual ~VLAction();
    VLAction(const VLAction&) = delete;
    VLAction& operator=(const VLAction&) = delete;

    // Starts the life cycle; the action manager calls it.
    virtual void performActionWithCompletionHandler(CompletionHandler completionHandler);
    void performAction();
    // Starts the action and waits for its end, serving the main queue meanwhile when called there.
    bool performAction(ErrorPtr* error);
    // Returns only once the action has ended.
    void waitUntilFinished();

    virtual bool validate(ErrorPtr* error);

    bool autovalidates() const { return m_autovalidates; }
    void setAutovalidates(bool autovalidates) { m_autovalidates = autovalidates; }
    bool isFinished() const;
    const QString& identifier() const { return m_identifier; }
    const ErrorPtr& error() const { return m_error; }
    void setError(const ErrorPtr& error) { m_error = error; }
    std::shared_ptr<VLActionNotificationDelegate> notificationDelegate() const
    {
        return m_notificationDelegate.lock();
    }
    void setNotificationDelegate(const std::weak_ptr<VLActionNotificationDelegate>& delegate);
    const QDateTime& startedDate() const { return m_startedDate; }
    const QString& logString() const { return m_logString; }

    void appendToLog(const QString& string);
    void appendToDetailedLog(const QString& string);
    void logToConsole() const;

    // The dynamic class name, as logs and signposts show it.
    QString className() const;

protected:
    virtual void main();
    virtual void actionDidFinish();
    virtual void actionDidFailWithError(const ErrorPtr& error);
    virtual void finalizeAction();

    // For starts and ends that replace the base's. The handler runs at most once however often
    // the action ends; marking it finished releases waitUntilFinished.
    void setCompletionHandler(CompletionHandler completionHandler)
    {
        m_completionHandler = std::move(completionHandler);
    }
    void callCompletionHandler();
    void markFinished();

private:
    bool m_autovalidates = true;
    QString m_identifier;
    ErrorPtr m_error;
    std::weak_ptr<VLActionNotificationDelegate> m_notificationDelegate;
    CompletionHandler m_completionHandler;
    QDateTime m_startedDate;
    QString m_logString;

    mutable std::mutex m_finishedMutex;
    std::condition_variable m_finishedCondition;
    bool m_finished = false;
};
