/*
 * Carries a draft between two strings in memory and the settings record. The constructor reads
 * through the repository object it is given; later edits stay in memory until save() writes both
 * texts through a separate context. Null keeps its meaning of "none" on the way in and out.
 */
#include "VLCommitMessageDraft.h"

#include "Assert.h"
#include "ManagedObjectContext.h"
#include "VLCoreDataInitializer.h"
#include "VLGitContextManager.h"
#include "VLGitRepository.h"
#include "VLGitRepositorySettings.h"

namespace {

// The stored attribute as the draft holds it: absent is none.
QString storedText(const VLGitRepositorySettings& settings, const char* key)
{
    const QVariant value = settings.value(QString::fromLatin1(key));
    // Null is reserved for an absent attribute because hasDraft() tests isNull(); a present value
    // whose text is null therefore becomes "".
    return value.isNull() ? QString() : value.toString().isNull() ? QStringLiteral("") : value.toString();
}

QVariant textToStore(const QString& text)
{
    return text.isNull() ? QVariant() : QVariant(text);
}

} // namespace

VLCommitMessageDraft::VLCommitMessageDraft(std::shared_ptr<VLGitRepository> repository)
    : m_repository(std::move(repository))
{
    VL_PARAMETER_ASSERT(m_repository != nullptr, "repository");
    if (!m_repository)
        return;
    // Without a settings record both texts stay null, so hasDraft() is false.
    if (const auto settings = m_repository->settings()) {
        m_subject = storedText(*settings, "commitSubjectDraft");
        m_body = storedText(*settings, "commitBodyDraft");
    }
}

void VLCommitMessageDraft::clear()
{
    m_subject = QString();
    m_body = QString();
}

bool VLCommitMessageDraft::save(ErrorPtr* error)
{
    const auto context = VLCoreDataInitializer::makeCommandContext(
        VLGitContextManager::sharedManager().backgroundContext(), QStringLiteral("SaveCommitMessageDraft"));
    // The block finds its own repository object by this ID instead of using m_repository, which
    // belongs to another context.
    const ObjectID repositoryID = m_repository->objectID();
    bool saved = false;
    ErrorPtr saveError;
    // Capturing locals by reference relies on performAndWait returning only after the block has
    // run.
    context->performAndWait([&] {
        const auto repository = std::dynamic_pointer_cast<VLGitRepository>(
            context->existingObjectWithID(repositoryID, &saveError));
        if (!repository)
            return;
        auto settings = repository->settings();
        if (!settings) {
            settings = context->insert<VLGitRepositorySettings>();
            repository->setSettings(settings);
        }
        settings->setValue(QStringLiteral("commitSubjectDraft"), textToStore(m_subject));
        settings->setValue(QStringLiteral("commitBodyDraft"), textToStore(m_body));
        saved = context->save(&saveError);
        if (!saved)
            context->rollback();
    });
    if (!saved)
        setError(error, saveError);
    return saved;
}
