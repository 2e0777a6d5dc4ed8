/*
 * Carries a tag creation from validation to the reload of the tags. validate copies the inputs
 * into a validator and puts a title on its error. main resolves the start to a full ref name and
 * hands the work to the tag manager, whose callback returns to the main queue, stores the tag and
 * ends the action through one of the two actionDid methods.
 */
#include "VLGitCreateTagAction.h"

#include "Assert.h"
#include "MainQueue.h"
#include "VLAppErrors.h"
#include "VLGitCreateTagActionValidator.h"
#include "VLGitRepository.h"
#include "VLGitTagManager.h"

VLGitCreateTagAction::VLGitCreateTagAction(const std::shared_ptr<VLGitRepository>& repository, QString refName,
                                           QString startingRevision, QString message, bool signsTag,
                                           QString gpgKeyFingerprint)
    : VLGitAction(repository)
    , m_refName(std::move(refName))
    , m_startingRevision(std::move(startingRevision))
    , m_message(std::move(message))
    , m_signsTag(signsTag)
    , m_gpgKeyFingerprint(std::move(gpgKeyFingerprint))
{
}

bool VLGitCreateTagAction::validate(ErrorPtr* error)
{
    VLGitCreateTagActionValidator validator(repository());
    validator.refName = m_refName;
    validator.startingRevision = m_startingRevision;
    validator.message = m_message;
    validator.signsTag = m_signsTag;
    validator.gpgKeyFingerprint = m_gpgKeyFingerprint;
    if (validator.validate(error))
        return true;
    // The validator has already filled *error at this point; it is wrapped in an error whose title
    // names the tag, so the specific reason must be set first.
    if (error)
        *error = VLAppErrors::titledValidationError(*error,
                                                    QStringLiteral("Can't Create Tag “%1”").arg(m_refName));
    return false;
}

QString VLGitCreateTagAction::startPoint() const
{
    return repository()->fullRefNameForRevision(m_startingRevision);
}

void VLGitCreateTagAction::main()
{
    VL_ASSERT_MAIN_THREAD();
    // The callback holds this pointer, which keeps the action alive until the manager has
    // answered.
    const auto self = std::static_pointer_cast<VLGitCreateTagAction>(shared_from_this());
    manager<VLGitTagManager>().createTagWithName(
        m_refName, startPoint(), m_message, m_signsTag, m_gpgKeyFingerprint,
        [self](const std::optional<VLGitTagInfo>& created, const ErrorPtr& error) {
            MainQueue::async([self, created, error] {
                // Stored before the action ends, so that whoever is told of the finish can already
                // read createdTagInfo.
                self->m_createdTagInfo = created;
                if (error)
                    self->actionDidFailWithError(error);
                else
                    self->actionDidFinish();
            });
        });
}

void VLGitCreateTagAction::actionDidFinish()
{
    setNeedsReloadTags(true);
    VLGitAction::actionDidFinish();
}

void VLGitCreateTagAction::actionDidFailWithError(const ErrorPtr& error)
{
    // Reloads after a failure too, so the tags come from the repository rather than from the
    // assumption that nothing changed.
    setNeedsReloadTags(true);
    VLGitAction::actionDidFailWithError(error);
}
