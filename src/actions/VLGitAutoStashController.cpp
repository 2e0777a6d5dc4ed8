#include "VLGitAutoStashController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLGitContextManager.h"
#include "VLGitErrors.h"
#include "VLGitRefsManaging.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryOperation.h"
#include "VLGitRepositoryQueue.h"
#include "ZODivStashCommands.h"

#include <atomic>

namespace {

// Reads whether tracked files have changes, after the working-tree writes enqueued before it.
class CheckLocalChangesOperation : public VLGitRepositoryOperation {
public:
    CheckLocalChangesOperation(const std::shared_ptr<VLGitRepository>& repository,
                               std::shared_ptr<std::atomic<bool>> needsAutoStash)
        : VLGitRepositoryOperation(VLGitContextManager::sharedManager().backgroundContext(), repository)
        , m_needsAutoStash(std::move(needsAutoStash))
    {
    }

    QString title() const override { return QStringLiteral("Check Local Changes"); }
    VLGitRepositoryOperationType type() const override { return VLGitRepositoryOperationType::Stashes; }
    QStringList groups() const override
    {
        return {QString::fromLatin1(VLGitOperationGroupStashes),
                QString::fromLatin1(VLGitOperationGroupWorkingTree)};
    }

protected:
    void execute() override
    {
        ErrorPtr error;
        const auto changed = ZODivStashCommands::hasLocalChanges(gitRepository(), &error);
        if (!changed)
            finishWithError(std::move(error));
        else
            *m_needsAutoStash = *changed;
    }

private:
    const std::shared_ptr<std::atomic<bool>> m_needsAutoStash;
};

bool hasCode(const ErrorPtr& error, VLGitErrorCode code)
{
    return error && error->is(QString::fromLatin1(VLGitErrorDomain), int(code));
}

} // namespace

VLGitAutoStashController::VLGitAutoStashController(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
    , m_refs(VLGitRefsManaging::refsForRepository(repository))
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

VLGitAutoStashController::~VLGitAutoStashController() = default;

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

std::function<void(const ErrorPtr&)> VLGitAutoStashController::mainThreadHandler(
    std::function<void(VLGitAutoStashController&, const ErrorPtr&)> handler)
{
    const std::weak_ptr<VLGitAutoStashController> weakSelf = weak_from_this();
    return [weakSelf, handler = std::move(handler)](const ErrorPtr& error) {
        MainQueue::async([weakSelf, handler, error] {
            if (const auto self = weakSelf.lock())
                handler(*self, error);
        });
    };
}

void VLGitAutoStashController::checkNeedsAutoStash(
    std::function<void(bool needsAutoStash, const ErrorPtr& error)> completionHandler)
{
    const auto needs = std::make_shared<std::atomic<bool>>(false);
    VLGitRepositoryQueue::sharedQueueForRepository(m_repository)
        ->enqueueOperation(std::make_shared<CheckLocalChangesOperation>(m_repository, needs),
                           mainThreadHandler([needs, completionHandler = std::move(completionHandler)](
                                                 VLGitAutoStashController&, const ErrorPtr& error) {
                               completionHandler(!error && *needs, error);
                           }));
}

void VLGitAutoStashController::saveAutoStashWithUserMessage(const QString& userMessage)
{
    VL_ASSERT_MAIN_THREAD();
    m_lastAutoStashMessage = autoStashMessage(QDateTime::currentDateTime(), userMessage);
    const auto created = std::make_shared<std::optional<VLGitStashInfo>>();
    const auto handler = mainThreadHandler([created](VLGitAutoStashController& self, const ErrorPtr& error) {
        // Nothing to save is no failure: there is then nothing to apply.
        if (error && !hasCode(error, VLGitErrorCode::VLGitSaveStashNoChangesError)) {
            self.m_error = error;
            if (self.m_delegate)
                self.m_delegate->autoStashControllerDidFailToSaveStash(self, error);
            return;
        }
        self.m_stashInfo = *created;
        self.m_autoStashing = created->has_value();
        if (self.m_delegate)
            self.m_delegate->autoStashControllerDidSaveStash(self);
    });
    if (!m_refs) {
        VL_ASSERT(false, QStringLiteral("The refs area is installed before anything is stashed."));
        handler(VLGitErrors::appGitErrorWithCode(VLGitErrorCode::VLGitGenericError));
        return;
    }
    m_refs->saveStashWithMessage(
        m_lastAutoStashMessage,
        [created, handler](const std::optional<VLGitStashInfo>& info, const ErrorPtr& error) {
            *created = info;
            handler(error);
        });
}

void VLGitAutoStashController::applyAutoStash()
{
    VL_ASSERT_MAIN_THREAD();
    if (!m_autoStashing || !m_stashInfo) {
        if (m_delegate)
            m_delegate->autoStashControllerDidApplyStash(*this);
        return;
    }
    // A saved stash came through the refs, so they are there.
    m_refs->popStash(*m_stashInfo,
                     mainThreadHandler([](VLGitAutoStashController& self, const ErrorPtr& error) {
                         // A stash dropped meanwhile by the user is left dropped.
                         if (error && !hasCode(error, VLGitErrorCode::VLGitUnknownRevisionError)) {
                             self.m_error = error;
                             if (self.m_delegate)
                                 self.m_delegate->autoStashControllerDidFailToApplyStash(self, error);
                             return;
                         }
                         self.m_autoStashing = false;
                         self.m_stashInfo.reset();
                         if (self.m_delegate)
                             self.m_delegate->autoStashControllerDidApplyStash(self);
                     }));
}
