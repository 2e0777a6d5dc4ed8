/*
 * Creates a repository on a hosting service, adds it as a remote here and pushes all branches and
 * tags to it. The work is a chain of callbacks: main() starts the creation, then the remote is
 * added, the remotes are reloaded and pushNext() pushes one ref pattern after another. Each link
 * starts only once the one before has succeeded, and the action ends by a single finish or
 * failure. Nothing is undone on failure; from the second step on, the error tells the user what
 * already exists.
 */
#include "PublishRepositoryAction.h"

#include "ManagedObjectContext.h"
#include "VLGitRepository.h"
#include "VLServiceAccount.h"
#include "VLServiceCreateRepositoryOperation.h"
#include "VLServiceRepository.h"
#include "VLServicesPublishingRemotes.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

// The context string is the key under which translations are looked up, so it must match the one
// in the translation files.
QString tr(const char* text)
{
    return QCoreApplication::translate("PublishRepositoryAction", text);
}

ErrorPtr publishError(int code, const QString& suggestion)
{
    return Error::make(QString::fromLatin1(VLPublishRepositoryErrorDomain), code,
                       {{QString::fromLatin1(ErrorDescriptionKey), tr("Publish Failed")},
                        {QString::fromLatin1(ErrorRecoverySuggestionKey), suggestion}});
}

// The step's error, followed by what the steps before it left on the service and here.
ErrorPtr withWhatWasLeft(const ErrorPtr& error, const QString& whatWasLeft)
{
    // A null error stays null, and without a note the error passes through unchanged.
    if (!error || whatWasLeft.isEmpty())
        return error;
    QVariantMap userInfo = error->userInfo();
    const QString suggestion = error->localizedRecoverySuggestion();
    userInfo.insert(QString::fromLatin1(ErrorRecoverySuggestionKey),
                    suggestion.isEmpty() ? whatWasLeft : suggestion + QStringLiteral("\n\n") + whatWasLeft);
    // Domain and code are kept, so code that checks them sees the step's own error; only the
    // recovery suggestion grows, by a blank line and the note.
    return Error::make(error->domain(), error->code(), userInfo);
}

} // namespace

PublishRepositoryAction::PublishRepositoryAction(const std::shared_ptr<VLGitRepository>& repository,
                                                 VLServiceRepositoryCreationInfo creationInfo,
                                                 QString remoteName,
                                                 std::shared_ptr<VLServiceAccount> serviceAccount)
    : VLGitAction(repository)
    , m_creationInfo(std::move(creationInfo))
    , m_remoteName(std::move(remoteName))
    , m_serviceAccount(std::move(serviceAccount))
{
}

// pushNext() takes branches at position 0 and tags at position 1, so the order matters. Without a
// leading "+" the patterns do not force, and git refuses an update that is not a fast-forward.
QStringList PublishRepositoryAction::pushRefSpecs()
{
    return {QStringLiteral("refs/heads/*:refs/heads/*"), QStringLiteral("refs/tags/*:refs/tags/*")};
}

bool PublishRepositoryAction::isAcceptableCloneURL(const QString& url)
{
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    // Git would read a leading "-" as an option, and a line break or other control character has
    // no place in an address.
    if (url.isEmpty() || url.startsWith(QLatin1Char('-')) || url.contains(control))
        return false;
    const QUrl parsed(url, QUrl::StrictMode);
    const QString scheme = parsed.scheme();
    if (scheme == QLatin1String("https") || scheme == QLatin1String("http") || scheme == QLatin1String("ssh"))
        return parsed.isValid() && !parsed.host().isEmpty();
    // "user@host:path", which git reads as ssh; a "::" would name a transport helper.
    static const QRegularExpression scpLike(QStringLiteral("^[A-Za-z0-9._~-]+@[A-Za-z0-9.-]+:[^:][^\\s]*$"));
    return !url.contains(QLatin1String("::")) && scpLike.match(url).hasMatch();
}

// Wraps a step's continuation into the completion callback the remotes service expects: on an
// error the action fails with the note added, otherwise the next step runs.
std::function<void(const ErrorPtr&)> PublishRepositoryAction::step(std::function<void()> next,
                                                                   QString whatWasLeft)
{
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    return [weakSelf, next = std::move(next), whatWasLeft = std::move(whatWasLeft)](const ErrorPtr& error) {
        // The locked pointer keeps the action alive while next() runs. The continuations capture a
        // bare this and rely on it, so they must be passed through step().
        const auto self = std::static_pointer_cast<PublishRepositoryAction>(weakSelf.lock());
        if (!self)
            return;
        if (error)
            self->actionDidFailWithError(withWhatWasLeft(error, whatWasLeft));
        else
            next();
    };
}

void PublishRepositoryAction::main()
{
    VLServicesPublishingRemotes* remotes = VLServicesPublishingRemotes::sharedRemotes();
    // Checked before anything is created, so this failure leaves nothing on the service.
    if (!remotes || !m_serviceAccount || m_remoteName.isEmpty()) {
        actionDidFailWithError(publishError(1, tr("The repository cannot be published now.")));
        return;
    }
    // Only a weak pointer goes into the callback: if the action is gone when the service answers,
    // the answer is dropped.
    const std::weak_ptr<VLAction> weakSelf = weak_from_this();
    VLServiceCreateRepositoryOperation::createRepository(
        m_creationInfo, *m_serviceAccount,
        [weakSelf](const std::optional<ObjectID>& repositoryID, const ErrorPtr& error) {
            const auto self = std::static_pointer_cast<PublishRepositoryAction>(weakSelf.lock());
            if (!self)
                return;
            if (error || !repositoryID)
                self->actionDidFailWithError(error);
            else
                self->serviceRepositoryWasCreated(*repositoryID);
        });
}

void PublishRepositoryAction::serviceRepositoryWasCreated(const ObjectID& repositoryID)
{
    // The record was saved in the services' context; the main context reads it through the store.
    const auto repository = std::dynamic_pointer_cast<VLServiceRepository>(
        context()->existingObjectWithID(repositoryID, nullptr));
    // A record that cannot be found gives an empty string, which the check below rejects, so both
    // cases end in the same error. Full encoding turns spaces and non-ASCII characters into
    // percent escapes, which strict parsing accepts.
    const QString url = repository ? repository->userCloneURL().toString(QUrl::FullyEncoded) : QString();
    if (!isAcceptableCloneURL(url)) {
        actionDidFailWithError(
            publishError(0, tr("A remote URL for the created service repository could not be found.")));
        return;
    }
    // Publishing again would be refused as a taken name: the user is told what to do instead.
    VLServicesPublishingRemotes::sharedRemotes()->addRemote(
        this->repository(), m_remoteName, url,
        step([this] { remoteWasAdded(); },
             tr("“%1” was created on the service but not added as the remote “%2”: add it with the "
                "address the service lists for it, then push to it.")
                 .arg(m_creationInfo.name, m_remoteName)));
}

void PublishRepositoryAction::remoteWasAdded()
{
    setNeedsReloadRemotes(true);
    VLServicesPublishingRemotes::sharedRemotes()->reloadRemotes(
        repository(),
        step(
            [this] {
                // Looks the remote up after the reload, so a push never starts against a name the
                // repository does not know.
                if (!repository()->remoteForName(m_remoteName)) {
                    actionDidFailWithError(
                        publishError(1, tr("The remote named %1 could not be found.").arg(m_remoteName)));
                    return;
                }
                // Without commits there are no refs, and git would refuse the push.
                if (repository()->allBranches().isEmpty() && repository()->allTags().isEmpty()) {
                    // An empty repository counts as published: the action finishes without an
                    // error, and the flag and the notification tell that no push took place.
                    m_skippedPush = true;
                    deliverUserNotificationWithTitle(
                        tr("Repository Published"), m_remoteName,
                        tr("The repository has no commits yet: nothing was pushed."));
                    actionDidFinish();
                    return;
                }
                pushNext(0);
            },
            whatAddingTheRemoteLeft()));
}

// Shared by the reload and the pushes, since the same things exist on the service and here when
// any of them fails.
QString PublishRepositoryAction::whatAddingTheRemoteLeft() const
{
    return tr("“%1” was created on the service and added as the remote “%2”: push to it once the cause "
              "is mended; publishing it again would be refused as a taken name.")
        .arg(m_creationInfo.name, m_remoteName);
}

// Pushes the pattern at the index, then calls itself with the next one from the completion
// callback, so two pushes never overlap.
void PublishRepositoryAction::pushNext(qsizetype index)
{
    // A pattern that matches nothing makes git refuse the whole push.
    QStringList refSpecs;
    if (!repository()->allBranches().isEmpty())
        refSpecs.append(pushRefSpecs().at(0));
    if (!repository()->allTags().isEmpty())
        refSpecs.append(pushRefSpecs().at(1));
    // The index counts the patterns kept, not those of pushRefSpecs(). With branches and tags, 0
    // and 1 are pushed and 2 finishes; with tags alone, 0 pushes the tags and 1 finishes.
    if (index >= refSpecs.size()) {
        actionDidFinish();
        return;
    }
    VLServicesPublishingRemotes::sharedRemotes()->push(
        repository(), m_remoteName, refSpecs[index],
        step([this, index] { pushNext(index + 1); }, whatAddingTheRemoteLeft()));
}
