#include "VLGitAutoStashController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitContextManager.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryOperation.h"
#include "VLGitRepositoryQueue.h"
#include "ZODivStashCommands.h"

#include <atomic>

namespace {

class AutoStashOperation : public VLGitRepositoryOperation {
public:
    AutoStashOperation(const std::shared_ptr<VLGitRepository>& repository, QString title,
                       std::function<ErrorPtr(const ZODivRepository&)> work)
        : VLGitRepositoryOperation(VLGitContextManager::sharedManager().backgroundContext(), repository)
        , m_title(std::move(title))
        , m_work(std::move(work))
    {
    }

    QString title() const override { return m_title; }
    VLGitRepositoryOperationType type() const override { return VLGitRepositoryOperationType::Stashes; }
    bool isWriteOperation() const override { return true; }
    QStringList groups() const override
    {
        return {QString::fromLatin1(VLGitOperationGroupStashes),
                QString::fromLatin1(VLGitOperationGroupWorkingTree)};
    }

protected:
    void execute() override
    {
        if (ErrorPtr error = m_work(gitRepository()))
            finishWithError(std::move(error));
    }

private:
    const QString m_title;
    const std::function<ErrorPtr(const ZODivRepository&)> m_work;
};

bool isNoChangesError(const ErrorPtr& error)
{
    return error && error->is(QString::fromLatin1(VLGitErrorDomain),
                              int(VLGitErrorCode::VLGitSaveStashNoChangesError));
}

} // namespace

VLGitAutoStashController::VLGitAutoStashController(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

QString VLGitAutoStashController::autoStashMessage(const QDateTime& date, const QString& userMessage)
{
    const int offset = date.offsetFromUtc();
    const QString zone = QStringLiteral("%1%2%3")
                             .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                             .arg(qAbs(offset) / 3600, 2, 10, QLatin1Char('0'))
                             .arg(qAbs(offset) % 3600 / 60, 2, 10, QLatin1Char('0'));
    const QString stashMessage = QStringLiteral("Velto Auto-Stash: %1 %2")
                                     .arg(date.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")), zone);
    if (userMessage.trimmed().isEmpty())
        return stashMessage;
    return QStringLiteral("%1 – %2").arg(stashMessage, userMessage);
}

void VLGitAutoStashController::checkNeedsAutoStash(
    std::function<void(bool needsAutoStash, const ErrorPtr& error)> completionHandler)
{
    const auto needs = std::make_shared<std::atomic<bool>>(false);
    enqueue(
        QStringLiteral("Check Local Changes"),
        [needs](const ZODivRepository& repository) -> ErrorPtr {
            ErrorPtr error;
            const auto changed = ZODivStashCommands::hasLocalChanges(repository, &error);
            *needs = changed.value_or(false);
            return changed ? nullptr : error;
        },
        [needs, completionHandler = std::move(completionHandler)](VLGitAutoStashController&,
                                                                  const ErrorPtr& error) {
            completionHandler(!error && *needs, error);
        });
}

void VLGitAutoStashController::saveAutoStashWithUserMessage(const QString& userMessage)
{
    VL_ASSERT_MAIN_THREAD();
    m_lastAutoStashMessage = autoStashMessage(QDateTime::currentDateTime(), userMessage);
    const auto saved = std::make_shared<std::atomic<bool>>(false);
    enqueue(
        QStringLiteral("Save Auto-Stash"),
        [message = m_lastAutoStashMessage, saved](const ZODivRepository& repository) -> ErrorPtr {
            ErrorPtr error;
            const auto changed = ZODivStashCommands::hasLocalChanges(repository, &error);
            if (!changed)
                return error;
            if (!*changed)
                return nullptr;
            if (!ZODivStashCommands::saveStash(repository, message, &error))
                return error;
            *saved = true;
            return nullptr;
        },
        [saved](VLGitAutoStashController& self, const ErrorPtr& error) {
            if (error && !isNoChangesError(error)) {
                self.m_error = error;
                if (self.m_delegate)
                    self.m_delegate->autoStashControllerDidFailToSaveStash(self, error);
                return;
            }
            self.m_autoStashing = *saved;
            if (self.m_delegate)
                self.m_delegate->autoStashControllerDidSaveStash(self);
        });
}

void VLGitAutoStashController::applyAutoStash()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_autoStashing) {
        if (m_delegate)
            m_delegate->autoStashControllerDidApplyStash(*this);
        return;
    }
    enqueue(
        QStringLiteral("Apply Auto-Stash"),
        [message = m_lastAutoStashMessage](const ZODivRepository& repository) -> ErrorPtr {
            ErrorPtr error;
            const auto stashes = ZODivStashCommands::stashList(repository, &error);
            if (!stashes)
                return error;
            // Someone else's newer stash is left alone, and so is ours beneath it.
            if (stashes->isEmpty() || stashes->first().userMessage != message)
                return nullptr;
            return ZODivStashCommands::popStash(repository, stashes->first().index, &error) ? nullptr : error;
        },
        [](VLGitAutoStashController& self, const ErrorPtr& error) {
            if (error) {
                self.m_error = error;
                if (self.m_delegate)
                    self.m_delegate->autoStashControllerDidFailToApplyStash(self, error);
                return;
            }
            self.m_autoStashing = false;
            if (self.m_delegate)
                self.m_delegate->autoStashControllerDidApplyStash(self);
        });
}

void VLGitAutoStashController::enqueue(
    const QString& title, Work work, std::function<void(VLGitAutoStashController&, const ErrorPtr&)> handler)
{
    const auto operation = std::make_shared<AutoStashOperation>(m_repository, title, std::move(work));
    const std::weak_ptr<VLGitAutoStashController> weakSelf = weak_from_this();
    VLGitRepositoryQueue::sharedQueueForRepository(m_repository)
        ->enqueueOperation(operation, [weakSelf, handler = std::move(handler)](const ErrorPtr& error) {
            MainQueue::async([weakSelf, handler, error] {
                if (const auto self = weakSelf.lock())
                    handler(*self, error);
            });
        });
}
