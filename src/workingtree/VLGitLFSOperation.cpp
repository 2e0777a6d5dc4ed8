/*
 * Runs one of six Git LFS commands through ZODivLFSManager, picked by a command that is fixed at
 * construction. The command also decides the title and the queue group, so the switches and the
 * group test have to stay in step with the enum. An addition writes the newly tracked patterns
 * into a shared holder, and a removal built from that holder reads them as it runs, so the pair
 * works only in that order.
 */
#include "VLGitLFSOperation.h"

#include "VLGitLFSAddedPatterns.h"
#include "ZODivLFSManager.h"

VLGitLFSOperation::VLGitLFSOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                     const std::shared_ptr<VLGitRepository>& repository, Command command,
                                     QStringList patterns)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository, {.isWriteOperation = true})
    , m_command(command)
    , m_patterns(std::move(patterns))
    , m_addedPatterns(std::make_shared<VLGitLFSAddedPatterns>())
{
}

// m_patterns stays empty here; with a null holder execute() would fall back to that empty list.
VLGitLFSOperation::VLGitLFSOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                     const std::shared_ptr<VLGitRepository>& repository,
                                     std::shared_ptr<const VLGitLFSAddedPatterns> patternsToRemove)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository)
    , m_command(Command::RemoveTrackedFilePatterns)
    , m_patternsToRemove(std::move(patternsToRemove))
    , m_addedPatterns(std::make_shared<VLGitLFSAddedPatterns>())
{
}

void VLGitLFSOperation::setAddedPatterns(std::shared_ptr<VLGitLFSAddedPatterns> addedPatterns)
{
    // Null is ignored so that m_addedPatterns keeps pointing to a holder, which execute()
    // dereferences after an addition.
    if (addedPatterns)
        m_addedPatterns = std::move(addedPatterns);
}

QString VLGitLFSOperation::title() const
{
    switch (m_command) {
    case Command::Install:
        return QStringLiteral("Install Git LFS");
    case Command::Uninstall:
        return QStringLiteral("Uninstall Git LFS");
    case Command::Update:
        return QStringLiteral("Update Git LFS");
    case Command::Checkout:
        return QStringLiteral("Check Out Git LFS Files");
    case Command::AddTrackedFilePatterns:
        return QStringLiteral("Track Files with Git LFS");
    case Command::RemoveTrackedFilePatterns:
        return QStringLiteral("Untrack Files with Git LFS");
    }
    return {};
}

QStringList VLGitLFSOperation::groups() const
{
    // The manager queues these same three commands as working-tree changes; a new command needs
    // sorting in both places.
    const bool changesWorkingTree = m_command == Command::Checkout ||
                                    m_command == Command::AddTrackedFilePatterns ||
                                    m_command == Command::RemoveTrackedFilePatterns;
    return {QString::fromLatin1(changesWorkingTree ? VLGitOperationGroupWorkingTree
                                                   : VLGitOperationGroupRepository)};
}

QVariantMap VLGitLFSOperation::parameters() const
{
    QVariantMap parameters = VLGitRepositoryOperation::parameters();
    // A removal built from a holder has no patterns of its own, so the key is left out rather than
    // given with an empty list.
    if (!m_patterns.isEmpty())
        parameters.insert(QStringLiteral("patterns"), m_patterns);
    return parameters;
}

void VLGitLFSOperation::execute()
{
    const ZODivLFSManager manager(gitRepository());
    ErrorPtr error;
    // Stays false unless a call reports success, so any other way out of the switch ends in
    // finishWithError.
    bool succeeded = false;
    switch (m_command) {
    case Command::Install:
        succeeded = manager.installGitLFS(&error);
        break;
    case Command::Uninstall:
        succeeded = manager.uninstallGitLFS(&error);
        break;
    case Command::Update:
        succeeded = manager.update(&error);
        break;
    case Command::Checkout:
        succeeded = manager.checkout(&error);
        break;
    case Command::AddTrackedFilePatterns:
        if (const std::optional<QStringList> added = manager.addTrackedFilePatterns(m_patterns, &error)) {
            // Only patterns that were new are kept: with *.psd already tracked, adding *.psd and
            // *.zip stores just *.zip, and a removal built from the holder leaves *.psd tracked.
            // On failure the holder keeps what it had.
            m_addedPatterns->setPatterns(*added);
            succeeded = true;
        }
        break;
    case Command::RemoveTrackedFilePatterns:
        succeeded = manager.removeTrackedFilePatterns(
            m_patternsToRemove ? m_patternsToRemove->patterns() : m_patterns, &error);
        break;
    }
    if (!succeeded)
        finishWithError(error);
}
