/*
 * Drives the life cycle of one user command from start through validation and main to a single
 * closing path. Success and failure both lead to finalizeAction, which calls the handler, writes
 * the log and only then marks the action finished. The error is shared state that the handler and
 * the waiting performAction read, while a mutex and condition guard the finished flag for waiters
 * on other threads.
 */
#include "VLAction.h"

#include "Assert.h"
#include "ClassName.h"
#include "VLAppErrors.h"
#include "VLLog.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QUuid>

namespace {
constexpr char SignpostName[] = "User Action";
}

VLAction::VLAction()
    : m_identifier(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper())
{
}

VLAction::~VLAction() = default;

void VLAction::performActionWithCompletionHandler(CompletionHandler completionHandler)
{
    VLLog::signpostBegin(VLLog::Category::Action, QString::fromLatin1(SignpostName), quintptr(this),
                         className());
    // Stored before validation, because a refusal already ends the action and reports through this
    // handler.
    m_completionHandler = std::move(completionHandler);
    if (m_autovalidates) {
        ErrorPtr validationError;
        if (!validate(&validationError)) {
            // A refusal must never look like success to the caller.
            actionDidFailWithError(
                validationError ? validationError : VLAppErrors::appValidationErrorWithMessage(std::nullopt));
            return;
        }
    }
    m_startedDate = QDateTime::currentDateTime();
    appendToDetailedLog(QStringLiteral("Name: %1").arg(className()));
    main();
}

void VLAction::performAction()
{
    performActionWithCompletionHandler(nullptr);
}

bool VLAction::performAction(ErrorPtr* error)
{
    performAction();
    waitUntilFinished();
    // The leading :: selects the free function; without it the name would resolve to the member
    // setError, which takes one argument.
    if (m_error) {
        ::setError(error, m_error);
        return false;
    }
    return true;
}

void VLAction::waitUntilFinished()
{
    if (MainQueue::isMainThread()) {
        // Every end arrives through an event of the main thread, so waiting for events cannot miss it.
        while (!isFinished())
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        return;
    }
    // The predicate is checked before sleeping, so an action that ended earlier does not block,
    // and a spurious wake-up goes back to waiting.
    std::unique_lock lock(m_finishedMutex);
    m_finishedCondition.wait(lock, [this] { return m_finished; });
}

bool VLAction::validate(ErrorPtr*)
{
    return true;
}

bool VLAction::isFinished() const
{
    std::lock_guard lock(m_finishedMutex);
    return m_finished;
}

void VLAction::setNotificationDelegate(const std::weak_ptr<VLActionNotificationDelegate>& delegate)
{
    m_notificationDelegate = delegate;
}

void VLAction::appendToLog(const QString& string)
{
    m_logString += string + QLatin1Char('\n');
}

void VLAction::appendToDetailedLog(const QString& string)
{
    if (VLLog::isDetailedLoggingEnabled())
        appendToLog(string);
}

void VLAction::logToConsole() const
{
    if (!m_logString.isEmpty())
        VLLog::write(VLLog::Category::Action, m_logString);
}

QString VLAction::className() const
{
    return demangledClassName(typeid(*this));
}

void VLAction::main()
{
    VL_ABSTRACT_METHOD("main");
}

void VLAction::actionDidFinish()
{
    VL_ASSERT_MAIN_THREAD();
    finalizeAction();
}

void VLAction::actionDidFailWithError(const ErrorPtr& error)
{
    VL_ASSERT_MAIN_THREAD();
    // Set before finalizeAction, which passes m_error to the handler.
    m_error = error;
    finalizeAction();
}

void VLAction::finalizeAction()
{
    VLLog::signpostEnd(VLLog::Category::Action, QString::fromLatin1(SignpostName), quintptr(this),
                       className());
    // The handler goes first and markFinished last, so a waiter on another thread resumes only
    // after the handler has returned and the log is written.
    callCompletionHandler();
    // An action that failed validation never started; its time is counted from now.
    const QDateTime started = m_startedDate.isValid() ? m_startedDate : QDateTime::currentDateTime();
    // Milliseconds become seconds with six decimals: 1500 ms is logged as 1.500000.
    appendToDetailedLog(QStringLiteral("\nTime executing: %1")
                            .arg(double(started.msecsTo(QDateTime::currentDateTime())) / 1000.0, 0, 'f', 6));
    logToConsole();
    markFinished();
}

void VLAction::callCompletionHandler()
{
    // The member is emptied before the call, so an end triggered from inside the handler finds
    // nothing to run. It also breaks the ownership cycle when the handler captures the action.
    if (auto handler = std::exchange(m_completionHandler, nullptr))
        handler(m_error);
}

void VLAction::markFinished()
{
    {
        std::lock_guard lock(m_finishedMutex);
        m_finished = true;
    }
    m_finishedCondition.notify_all();
    // A main-thread waiter sleeps in processEvents, not on the condition, so notify_all cannot
    // reach it; the wake-up makes it test isFinished again.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(QCoreApplication::instance()->thread()))
        dispatcher->wakeUp();
}
