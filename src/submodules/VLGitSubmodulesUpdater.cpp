/*
 * Brings the stored submodule records in line with the list git reported. Existing records are
 * matched by name, missing ones are inserted, and those that no reported submodule claimed are
 * deleted at the end. Each outcome is also noted in the changeset, so the decision whether a
 * record was inserted or updated has to follow the copying of its values.
 */
#include "VLGitSubmodulesUpdater.h"

#include "ManagedObjectContext.h"
#include "VLGitRemoteURLCredentials.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"
#include "VLGitSubmoduleHelpers.h"

#include <QHash>

namespace {

// Composed and decomposed spellings get the same key: "é" as one code point equals "e" followed by
// a combining accent. Without this, such a name would have its record deleted and inserted anew.
QString nameKey(const QString& name)
{
    return name.normalized(QString::NormalizationForm_C);
}

} // namespace

VLGitSubmodulesUpdater::VLGitSubmodulesUpdater(std::shared_ptr<VLGitRepository> repository,
                                               QList<ZODivSubmodule> gitSubmodules)
    : m_repository(std::move(repository))
    , m_gitSubmodules(std::move(gitSubmodules))
{
}

void VLGitSubmodulesUpdater::update()
{
    ManagedObjectContext& context = *m_repository->managedObjectContext();
    // Starts with all records; each one matched below is taken out, and what remains is deleted.
    QList<std::shared_ptr<VLGitSubmodule>> obsolete = m_repository->allSubmodules();
    QHash<QString, std::shared_ptr<VLGitSubmodule>> byName;
    // If two records share a key, the later one replaces the earlier in the hash. The earlier then
    // can't be matched, stays in the obsolete list and is deleted.
    for (const auto& submodule : std::as_const(obsolete))
        byName.insert(nameKey(submodule->name()), submodule);
    for (const ZODivSubmodule& gitSubmodule : m_gitSubmodules) {
        // A record made earlier in this pass is found too: one name, one record.
        std::shared_ptr<VLGitSubmodule>& submodule = byName[nameKey(gitSubmodule.name)];
        // The lookup with [] adds a null entry for an unknown name. Because submodule is a
        // reference into the hash, the assignment below also stores the new record there.
        if (!submodule) {
            submodule = context.insert<VLGitSubmodule>();
            submodule->setToOne(QStringLiteral("repository"), m_repository);
        }
        updateSubmodule(*submodule, gitSubmodule);
        // Inserted is tested first, so a new record isn't reported as updated because of the
        // values just set. The two option records are asked separately, so a change in either one
        // counts as an update of the submodule.
        if (submodule->isInserted())
            m_changeset.addInsertedObject(*submodule);
        else if (submodule->isUpdated() || submodule->defaultConfig()->isUpdated() ||
                 submodule->customConfig()->isUpdated())
            m_changeset.addUpdatedObject(*submodule);
        // For a record inserted in this pass this finds nothing and has no effect.
        obsolete.removeOne(submodule);
    }
    for (const auto& submodule : std::as_const(obsolete)) {
        // Noted before the deletion, while the record is still intact in the context.
        m_changeset.addDeletedObject(*submodule);
        context.deleteObject(submodule);
    }
}

void VLGitSubmodulesUpdater::updateSubmodule(VLGitSubmodule& submodule, const ZODivSubmodule& gitSubmodule) const
{
    // The setters record a change only for a value that differs.
    submodule.setName(gitSubmodule.name);
    submodule.setPath(gitSubmodule.path);
    submodule.setDescribe(gitSubmodule.describe);
    submodule.setCommitHash(gitSubmodule.commitHash);
    submodule.setHeadBranchName(gitSubmodule.headBranchName);
    submodule.setIndexCommitHash(gitSubmodule.indexCommitHash);
    submodule.setUrl(keptURL(gitSubmodule.URL));
    // Must precede the commit counts below, which ask the record for this status.
    submodule.setStatus(VLGitSubmoduleHelpers::statusFromGitStatus(gitSubmodule.status));
    submodule.setDirty(gitSubmodule.isDirty);
    submodule.setNumberOfDirtyChanges(gitSubmodule.numberOfDirtyChanges);
    // A submodule without an origin URL is stored with an empty one, which also clears a value
    // from an earlier refresh.
    submodule.setRemoteUrl(keptURL(gitSubmodule.originRemoteURL.value_or(QString())));
    // Ahead wins when git counts both ways (diverged): one number reads as one direction.
    const bool isUpdated = submodule.isStatusUpdated();
    // Ahead 2 and behind 3 are stored as 2 and 0; ahead 0 and behind 3 as 0 and 3. When the status
    // isn't updated both become 0, so old counts don't linger.
    const quint64 ahead = isUpdated ? gitSubmodule.updatedCommitsAhead : 0;
    submodule.setUpdatedCommitsAhead(ahead);
    submodule.setUpdatedCommitsBehind(isUpdated && ahead == 0 ? gitSubmodule.updatedCommitsBehind : 0);
    updateOptions(*submodule.defaultConfig(), gitSubmodule.config);
    // Set here and not in updateOptions, because only the default options receive a path.
    submodule.defaultConfig()->setPath(gitSubmodule.config ? gitSubmodule.config->path.value_or(QString())
                                                           : QString());
    updateOptions(*submodule.customConfig(), gitSubmodule.localConfig);
    // These three settings come from the submodule's own fields, not from either of the two config
    // sections copied above.
    submodule.setIgnore(VLGitSubmoduleHelpers::ignoreModeFromGitIgnoreMode(gitSubmodule.statusIgnoreMode));
    submodule.setUpdateStrategy(
        VLGitSubmoduleHelpers::updateStrategyFromGitUpdateStrategy(gitSubmodule.updateStrategy));
    submodule.setRecurseSubmodules(
        VLGitSubmoduleHelpers::recurseSubmodulesOptionFromGitRecurseSubmodulesOption(
            gitSubmodule.recurseSubmodules));
}

// Every URL this class stores passes through here, so records hold the form the credentials store
// returns for this repository and not the configured text. A new URL field should take the same
// way.
QString VLGitSubmodulesUpdater::keptURL(const QString& configuredURL) const
{
    return VLGitRemoteURLCredentials::sharedCredentials().keptURLForConfiguredURL(m_repository->objectID(),
                                                                                  configuredURL);
}

void VLGitSubmodulesUpdater::updateOptions(VLGitSubmoduleOptions& options,
                                           const std::optional<ZODivSubmoduleConfig>& config) const
{
    // A missing section is replaced by a default one, so the setters still run and overwrite
    // options left from a section that has since been removed.
    const ZODivSubmoduleConfig section = config.value_or(ZODivSubmoduleConfig());
    options.setIgnore(VLGitSubmoduleHelpers::ignoreModeFromGitIgnoreMode(section.statusIgnoreMode));
    options.setUpdateStrategy(
        VLGitSubmoduleHelpers::updateStrategyFromGitUpdateStrategy(section.updateStrategy));
    options.setRecurseSubmodules(VLGitSubmoduleHelpers::recurseSubmodulesOptionFromGitRecurseSubmodulesOption(
        section.recurseSubmodules));
    options.setUrl(keptURL(section.URL.value_or(QString())));
}
