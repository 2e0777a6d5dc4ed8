#include "VLGitComposeCommitController.h"

#include "Assert.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "VLBackgroundSession.h"
#include "VLBackgroundTask.h"
#include "VLCommitMessage.h"
#include "VLCommitMessageDraft.h"
#include "VLGPGKey.h"
#include "VLGitBranch.h"
#include "VLGitCommit.h"
#include "VLGitCommitActionValidator.h"
#include "VLGitCommitOperation.h"
#include "VLGitHistoryManager.h"
#include "VLGitMergeProcessInfo.h"
#include "VLGitMergeProcessInfoManager.h"
#include "VLGitMergeStatus.h"
#include "VLGitRepository.h"
#include "VLGitUser.h"
#include "VLGitWorkingTree.h"
#include "ZODivActor.h"
#include "ZODivConfig.h"
#include "ZODivMergeManager.h"
#include "ZODivRepository.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSet>
#include <QTextBoundaryFinder>

namespace {

QString headCommitHash(const VLGitRepository& repository)
{
    const auto head = repository.headBranch();
    return head ? head->commitHash() : QString();
}

QString normalizedMessage(const QString& message)
{
    return VLCommitMessage::commitMessageWithMessage(message).message();
}

// The commits whose undo this process saw put their messages back into the draft.
QSet<QString>& undoneCommitHashes()
{
    static QSet<QString> hashes;
    return hashes;
}

// Shared by every composer, so that one that goes while a template is read never waits for it (a
// wait on the main thread serves its events, which would reach the half-destroyed view around it);
// the answer it would have had is dropped.
OperationQueue& templateQueue()
{
    static const std::unique_ptr<OperationQueue> queue =
        OperationQueue::serialQueue(QStringLiteral("ComposeCommitController.TemplateQueue"));
    return *queue;
}

// Serial, so that the message typed last is the one git keeps.
OperationQueue& preparedMessageQueue()
{
    static const std::unique_ptr<OperationQueue> queue =
        OperationQueue::serialQueue(QStringLiteral("ComposeCommitController.PreparedMessageQueue"));
    return *queue;
}

// The text commit.template names, as git's editor would start with it: the commit hands git the
// message as it is (which keeps comment lines), so the comment lines the cleanup mode of an
// edited message strips are left out here. Empty when none is set or the file cannot be read.
QString commitTemplateText(const ZODivRepository& repository)
{
    const ZODivConfig config = ZODivConfig::configWithRepository(repository);
    QString path = config.valueForKey(QStringLiteral("commit.template"), nullptr).value_or(QString());
    if (path.isEmpty())
        return {};
    if (path == QLatin1String("~") || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    QFile file(QDir(repository.workingTreeDirectoryPath()).absoluteFilePath(path));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString text = QString::fromUtf8(file.readAll());
    const QString cleanup =
        config.valueForKey(QStringLiteral("commit.cleanup"), nullptr).value_or(QString()).toLower();
    if (!cleanup.isEmpty() && cleanup != QLatin1String("default") && cleanup != QLatin1String("strip"))
        return text;
    const QString commentChar =
        config.valueForKey(QStringLiteral("core.commentChar"), nullptr).value_or(QString());
    const QChar comment = commentChar.isEmpty() || commentChar == QLatin1String("auto") ? QLatin1Char('#')
                                                                                        : commentChar.front();
    QStringList kept;
    for (const QString& line : text.split(QLatin1Char('\n')))
        if (!line.startsWith(comment))
            kept.append(line);
    return kept.join(QLatin1Char('\n'));
}

} // namespace

VLGitComposeCommitController::VLGitComposeCommitController(const std::shared_ptr<VLGitRepository>& repository,
                                                           QObject* parent)
    : QObject(parent)
    , VLGitController(repository)
    , m_commitActionValidator(std::make_unique<VLGitCommitActionValidator>(repository))
    , m_backgroundSession(std::make_unique<VLBackgroundSession>())
{
}

VLGitComposeCommitController::~VLGitComposeCommitController() = default;

void VLGitComposeCommitController::setSubject(const QString& subject)
{
    if (subject == m_subject && subject.isNull() == m_subject.isNull())
        return;
    m_subject = subject;
    Q_EMIT didChange();
}

void VLGitComposeCommitController::setBody(const QString& body)
{
    if (body == m_body && body.isNull() == m_body.isNull())
        return;
    m_body = body;
    Q_EMIT didChange();
}

void VLGitComposeCommitController::setText(const QString& subject, const QString& body)
{
    m_subject = subject;
    m_body = body;
    Q_EMIT didChange();
}

void VLGitComposeCommitController::setAmends(bool amends)
{
    if (amends == m_amends)
        return;
    m_amends = amends;
    if (amends)
        changeToComposeMode(AmendComposeMode);
    else
        changeToComposeMode(repository()->workingTree().isInteractiveRebase() ? MergeComposeMode
                                                                              : DefaultComposeMode);
    Q_EMIT didChange();
}

void VLGitComposeCommitController::setSignsOff(bool signsOff)
{
    if (signsOff == m_signsOff)
        return;
    m_signsOff = signsOff;
    Q_EMIT didChange();
}

void VLGitComposeCommitController::setRecommendedSubjectCharacterCount(qint64 count)
{
    m_recommendedSubjectCharacterCount = count;
    Q_EMIT didChange();
}

qint64 VLGitComposeCommitController::remainingSubjectCharacterCount() const
{
    // Counted as the user sees characters: an emoji or a letter with its accent is one, not its
    // UTF-16 units.
    const QString subject = trimmedCommitSubject();
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, subject);
    qint64 characters = 0;
    while (graphemes.toNextBoundary() > 0)
        ++characters;
    return m_recommendedSubjectCharacterCount - characters;
}

QString VLGitComposeCommitController::trimmedCommitSubject() const
{
    return m_subject.isNull() ? QString() : m_subject.trimmed();
}

QString VLGitComposeCommitController::trimmedCommitBody() const
{
    return m_body.isNull() ? QString() : m_body.trimmed();
}

QString VLGitComposeCommitController::commitMessage() const
{
    return VLCommitMessage::commitMessageWithSubject(m_subject, m_body).message();
}

quint64 VLGitComposeCommitController::commitOptions() const
{
    quint64 options = 0;
    if (amends())
        options |= VLGitCommitOptionAmend;
    if (m_signsOff)
        options |= VLGitCommitOptionSignOff;
    return options;
}

bool VLGitComposeCommitController::canAmend() const
{
    if (isInitialCommit())
        return false;
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    return !workingTree.isMerging() || workingTree.isInteractiveRebase();
}

bool VLGitComposeCommitController::isAmendRequired() const
{
    const auto& mergeStatus = repository()->workingTree().mergeStatus();
    return mergeStatus && mergeStatus->mergeMode() == VLGitMergeMode::VLGitMergeModeInteractiveRebase &&
           mergeStatus->isSquashingIntoHEAD();
}

bool VLGitComposeCommitController::canCommit() const
{
    m_commitActionValidator->setAmends(amends());
    m_commitActionValidator->setCommitMessage(commitMessage());
    // git stores the message with its final line break; compared as the composer writes it, an
    // unchanged message is recognised.
    m_commitActionValidator->setLastCommitMessage(normalizedMessage(m_lastCommitMessage));
    return m_commitActionValidator->validateBefore(nullptr);
}

void VLGitComposeCommitController::changeToComposeMode(ComposeMode composeMode)
{
    const ComposeMode previous = m_composeMode;
    if (composeMode == previous)
        return;
    m_lastAmendCommitMessage.reset();
    m_lastMergeCommitMessage.reset();
    m_storedMergeCommitMessages.clear();
    // Fields still empty have never shown the stored draft (a window opened on a merge or rebase
    // in progress): saved, they would erase it.
    if (previous == DefaultComposeMode && !isCommitMessageEmpty())
        saveDraftIfNeeded();
    if (composeMode == MergeComposeMode) {
        updateMergeCommitMessageIfNeeded();
        applyComposedMergeCommitMessage();
    } else if (composeMode == AmendComposeMode)
        updateAmendCommitMessageIfNeeded();
    m_composeMode = composeMode;
    if (composeMode == DefaultComposeMode) {
        VLCommitMessageDraft& draft = commitMessageDraft();
        setText(draft.subject(), draft.body());
    }
    Q_EMIT didChange();
}

VLCommitMessageDraft& VLGitComposeCommitController::commitMessageDraft()
{
    if (!m_commitMessageDraft)
        m_commitMessageDraft = std::make_unique<VLCommitMessageDraft>(repository());
    return *m_commitMessageDraft;
}

VLGitHistoryManager& VLGitComposeCommitController::historyManager()
{
    if (!m_historyManager)
        m_historyManager = VLGitHistoryManager::managerWithRepository(repository());
    return *m_historyManager;
}

void VLGitComposeCommitController::reload()
{
    VL_ASSERT_MAIN_THREAD();
    m_backgroundSession->restartSession();
    m_loading = true;
    m_gpgKey = signingKeyOfRepositoryUser();
    const auto task = VLBackgroundTask::taskWithName(QStringLiteral("kBackgroundTaskNameLoadCommit"));
    m_backgroundSession->addTask(task);
    const QString hash = headCommitHash(*repository());
    const std::weak_ptr<bool> alive = m_alive;
    // Runs on the main queue for the newest reload only; the others were superseded.
    const auto finish = [this, alive, task](const std::function<void()>& apply) {
        if (alive.expired() || !m_backgroundSession->validateTask(task))
            return;
        m_backgroundSession->removeTask(task);
        apply();
        update();
        controllerDidFinishLoading();
    };
    // Only an empty composer that has not shown the template since the last commit takes it.
    if (isDefaultComposeMode() && isCommitMessageEmpty() && !m_commitTemplateShown) {
        const ZODivRepository gitRepository = repository()->gitRepository();
        templateQueue().performBlock([this, alive, task, gitRepository, hash, finish] {
            const QString text = commitTemplateText(gitRepository);
            MainQueue::async([this, alive, task, hash, finish, text] {
                if (alive.expired() || !m_backgroundSession->validateTask(task))
                    return;
                m_commitTemplate = text;
                loadHeadCommit(hash, finish);
            });
        });
        return;
    }
    loadHeadCommit(hash, finish);
}

void VLGitComposeCommitController::loadHeadCommit(
    const QString& hash, const std::function<void(const std::function<void()>&)>& finish)
{
    if (hash.isEmpty() || hash == m_lastCommitHash) {
        MainQueue::async([finish] { finish([] {}); });
        return;
    }
    historyManager().loadCommitForRevision(
        hash, false, [this, finish](const VLGitCommit& commit, const ErrorPtr& error) {
            const QString loadedHash = error ? QString() : commit.commitHash();
            const QString loadedMessage = error ? QString() : commit.message();
            const QString loadedAuthor =
                error ? QString()
                      : ZODivActor::displayNameWithName(commit.author().name().value_or(QString()),
                                                        commit.author().email().value_or(QString()));
            MainQueue::async([this, finish, loadedHash, loadedMessage, loadedAuthor] {
                finish([this, loadedHash, loadedMessage, loadedAuthor] {
                    m_lastCommitHash = loadedHash;
                    m_lastCommitMessage = loadedMessage;
                    m_lastCommitAuthor = loadedAuthor;
                    m_isHeadCommitJustRead = true;
                });
            });
        });
}

std::shared_ptr<VLGPGKey> VLGitComposeCommitController::signingKeyOfRepositoryUser() const
{
    const auto user = repository()->user();
    const auto context = repository()->managedObjectContext();
    if (!user || !context)
        return nullptr;
    const auto keys = VLGPGKey::fetchAllGPGKeysSortedByCreationDate(*context, nullptr);
    // "user.signingkey" may name the key by a short ID, as git allows.
    return keys ? VLGPGKey::gpgKeyMatchingSigningKey(user->gpgKeyFingerprint(), *keys) : nullptr;
}

bool VLGitComposeCommitController::isMatchingGPGProfile() const
{
    if (!m_gpgKey)
        return true;
    const auto user = repository()->user();
    const QString email = user ? user->email() : QString();
    return !email.isEmpty() && email == m_gpgKey->email();
}

void VLGitComposeCommitController::reset()
{
    m_lastAmendCommitMessage.reset();
    m_lastMergeCommitMessage.reset();
    m_commitTemplateShown = false;
    setText(QString(), QString());
    setAmends(false);
    reload();
}

void VLGitComposeCommitController::waitUntilLoaded()
{
    while (m_loading)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
}

void VLGitComposeCommitController::update()
{
    VL_ASSERT_MAIN_THREAD();
    m_commitMessageDraft.reset();
    const VLGitWorkingTree& workingTree = repository()->workingTree();
    m_numberOfStagedChanges = workingTree.numberOfStagedWorkingTreeEntries();
    if (headCommitHash(*repository()).isEmpty()) {
        m_lastCommitHash.clear();
        m_lastCommitMessage.clear();
        m_lastCommitAuthor.clear();
    }
    // An interactive rebase always counts as merging.
    const bool isInteractiveRebase = workingTree.isInteractiveRebase();
    const bool isMerging = workingTree.isMerging() || isInteractiveRebase;
    if (isMerging) {
        if (isMergeComposeMode())
            updateMergeCommitMessageIfNeeded();
        else if (isInteractiveRebase && m_amends && isAmendComposeMode())
            updateAmendCommitMessageIfNeeded();
        else if (isInteractiveRebase && m_amends)
            loadDefaultCommitMessage();
        else
            changeToComposeMode(MergeComposeMode);
    } else if (isMergeComposeMode()) {
        changeToComposeMode(DefaultComposeMode);
    } else if (isAmendComposeMode()) {
        updateAmendCommitMessageIfNeeded();
    } else {
        loadDefaultCommitMessage();
    }
    // The commit that concludes a merge takes the message last composed for it.
    if (isMerging)
        if (const auto info =
                VLGitMergeProcessInfoManager::sharedManager().recordedMergeProcessInfoInProgressForRepository(
                    *repository()))
            info->setCommitMessage(commitMessage());
    m_isHeadCommitJustRead = false;
    Q_EMIT didChange();
}

void VLGitComposeCommitController::updateAmendCommitMessageIfNeeded()
{
    applyCommitMessage(isInitialCommit() ? std::nullopt : std::optional<QString>(m_lastCommitMessage),
                       m_lastAmendCommitMessage);
}

void VLGitComposeCommitController::updateMergeCommitMessageIfNeeded()
{
    const auto& mergeStatus = repository()->workingTree().mergeStatus();
    const std::optional<QString> source = mergeStatus ? mergeStatus->mergeCommitMessage() : std::nullopt;
    if (source && m_storedMergeCommitMessages.contains(normalizedMessage(*source))) {
        m_lastMergeCommitMessage = normalizedMessage(*source);
        return;
    }
    applyCommitMessage(source, m_lastMergeCommitMessage);
}

// git's prepared message outlives Velto: the message composed at a stop is there again after a
// quit or a kill, and a commit made in a terminal takes it too.
void VLGitComposeCommitController::storeComposedMergeCommitMessage()
{
    const QString message = commitMessage();
    const QString normalized = normalizedMessage(message);
    if (normalized.trimmed().isEmpty() || normalized == m_lastMergeCommitMessage ||
        m_storedMergeCommitMessages.contains(normalized))
        return;
    m_storedMergeCommitMessages.insert(normalized);
    // The stop's record keeps it too: an undone abort brings the stop back with it. A merge begun
    // outside Velto gets its record now, or an abort or Continue before the next update would take
    // git's message.
    if (const auto info =
            VLGitMergeProcessInfoManager::sharedManager().mergeProcessInfoInProgressForRepository(
                repository()))
        info->setCommitMessage(message);
    const ZODivRepository gitRepository = repository()->gitRepository();
    const std::weak_ptr<bool> alive = m_alive;
    preparedMessageQueue().performBlock([this, alive, gitRepository, message] {
        const std::optional<QString> stored = ZODivMergeManager::mergeManagerWithRepository(gitRepository)
                                                  .storePreparedMessage(message, nullptr);
        if (!stored)
            return;
        MainQueue::async([this, alive, stored] {
            if (!alive.expired() && isMergeComposeMode())
                m_storedMergeCommitMessages.insert(normalizedMessage(*stored));
        });
    });
}

void VLGitComposeCommitController::applyComposedMergeCommitMessage()
{
    // Back at a stop whose message the user had composed (an undone Continue returns to it with
    // git's own message in MERGE_MSG), the composed one stands.
    // A merge aborted in a terminal leaves its record, whose message is no later merge's.
    const auto info =
        VLGitMergeProcessInfoManager::sharedManager().recordedMergeProcessInfoInProgressForRepository(
            *repository());
    if (!info || info->finalSequenceStep() != 0 || info->commitMessage().isEmpty())
        return;
    const VLCommitMessage split =
        VLCommitMessage::commitMessageWithMessage(normalizedMessage(info->commitMessage()));
    setText(split.subject(), split.body());
    // git wrote its own proposal again (an undone abort runs the merge anew): the composed one goes
    // back where a quit Velto or a terminal's commit finds it.
    storeComposedMergeCommitMessage();
}

void VLGitComposeCommitController::applyCommitMessage(const std::optional<QString>& source,
                                                      std::optional<QString>& lastApplied)
{
    const QString normalized = normalizedMessage(source.value_or(QString()));
    const std::optional<QString> message =
        normalized.isNull() ? std::nullopt : std::optional<QString>(normalized);
    if (message == lastApplied)
        return;
    lastApplied = message;
    if (normalized != commitMessage()) {
        const VLCommitMessage split = VLCommitMessage::commitMessageWithMessage(normalized);
        setText(split.subject(), split.body());
    }
}

void VLGitComposeCommitController::controllerDidFinishLoading()
{
    VL_ASSERT_MAIN_THREAD();
    m_loading = false;
    Q_EMIT didFinishLoading();
    Q_EMIT didChange();
}

void VLGitComposeCommitController::saveDraftIfNeeded()
{
    if (isMergeComposeMode())
        return storeComposedMergeCommitMessage();
    if (!isDefaultComposeMode())
        return;
    VLCommitMessageDraft& draft = commitMessageDraft();
    const QString subject = trimmedCommitSubject();
    const QString body = trimmedCommitBody();
    if (subject == draft.subject() && body == draft.body())
        return;
    draft.setSubject(subject);
    draft.setBody(body);
    // A draft that cannot be stored keeps the text in the fields; nothing else is rolled back.
    draft.save(nullptr);
}

void VLGitComposeCommitController::clearDraft()
{
    VLCommitMessageDraft& draft = commitMessageDraft();
    draft.clear();
    draft.save(nullptr);
}

void VLGitComposeCommitController::restoreDraft()
{
    VLCommitMessageDraft& draft = commitMessageDraft();
    setText(draft.subject(), draft.body());
}

bool VLGitComposeCommitController::hasDraft()
{
    return commitMessageDraft().hasDraft();
}

void VLGitComposeCommitController::loadDefaultCommitMessage()
{
    if (!hasDraft()) {
        // A draft always wins; the template comes once, into an empty composer.
        if (!m_commitTemplateShown && isCommitMessageEmpty() && !m_commitTemplate.trimmed().isEmpty()) {
            m_commitTemplateShown = true;
            const VLCommitMessage split = VLCommitMessage::commitMessageWithMessage(m_commitTemplate);
            setText(split.subject(), split.body());
        }
        return;
    }
    // git finishes a commit that Velto started when Velto is killed during a slow hook; the draft
    // it left is not offered again for another commit. Only a HEAD commit just read can be that
    // one: a draft that is the message of the commit HEAD already was is what an undo put back
    // before the branches were read again. The working tree may be read before the branches, so
    // the draft may already be in the fields: still untouched there, it goes with them.
    if (m_isHeadCommitJustRead && isDraftOfHeadCommit()) {
        if (isCommitMessageEmpty() || isShowingDraft()) {
            clearDraft();
            setText(QString(), QString());
        }
    } else if (isCommitMessageEmpty())
        restoreDraft();
}

bool VLGitComposeCommitController::isShowingDraft()
{
    const VLCommitMessageDraft& draft = commitMessageDraft();
    return trimmedCommitSubject() == draft.subject() && trimmedCommitBody() == draft.body();
}

void VLGitComposeCommitController::commitMessageDidReturnFromUndoneCommit(const QString& commitHash)
{
    VL_ASSERT_MAIN_THREAD();
    undoneCommitHashes().insert(commitHash);
}

bool VLGitComposeCommitController::isDraftOfHeadCommit()
{
    if (m_lastCommitHash.isEmpty() || undoneCommitHashes().contains(m_lastCommitHash))
        return false;
    const VLCommitMessageDraft& draft = commitMessageDraft();
    const QString drafted =
        VLCommitMessage::commitMessageWithSubject(draft.subject(), draft.body()).message();
    const QString head = normalizedMessage(m_lastCommitMessage);
    return !drafted.isEmpty() &&
           (head == drafted || head.startsWith(drafted + QStringLiteral("\n\nSigned-off-by: ")));
}
