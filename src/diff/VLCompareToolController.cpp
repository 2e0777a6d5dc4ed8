/*
 * Launches the user's external diff or merge tool through git. A launch reads the chosen tool from
 * the user defaults, looks it up again on this computer, and refuses with a reason if it cannot
 * run. A tool of the definitions is then written into git's configuration under one shared name,
 * while a tool from git's own configuration skips that step. The launch itself waits on a separate
 * queue, and results come back on the main queue. Launches must start on the main thread;
 * reloading the tool lists has its own serial queue.
 */
#include "VLCompareToolController.h"

#include "Assert.h"
#include "Error.h"
#include "MainQueue.h"
#include "OperationQueue.h"
#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLCompareToolLoader.h"
#include "VLGitErrors.h"
#include "VLGitRepository.h"
#include "VLGitRepositoryDescriptor.h"
#include "VLGitRepositoryManager.h"
#include "VLGitWorkingTreeEntry.h"
#include "ZODivConfig.h"
#include "ZODivDiffTool.h"
#include "ZODivMergeTool.h"

#include <QCoreApplication>
#include <algorithm>

namespace {

// Gives the free functions here and the class one translation context.
QString tr(const char* text)
{
    return QCoreApplication::translate("VLCompareToolController", text);
}

// An empty setting means no tool was chosen, so the loader is not asked.
std::optional<VLCompareTool> toolForKey(const char* key)
{
    const QString identifier = UserDefaults::standardUserDefaults().stringForKey(QString::fromLatin1(key));
    return identifier.isEmpty() ? std::nullopt
                                : VLCompareToolLoader::sharedInstance().compareToolForIdentifier(identifier);
}

// The tool as this computer has it now: the lists were read at start or at their last reload, and a
// program installed since was refused as missing, one removed since started a script that failed.
std::optional<VLCompareTool> toolToLaunch(std::optional<VLCompareTool> tool)
{
    // Works on this function's own copy, so the loader's list keeps its entry while the launch
    // uses fresh paths.
    if (tool)
        tool->resolve(VLCompareToolLoader::sharedInstance().searchPaths());
    return tool;
}

// git's failures arrive in the framework's domain; they are shown in ours, named by git's command.
ErrorPtr inAppDomain(const ErrorPtr& error)
{
    // A null error, meaning success, stays null, and an error without a counterpart in the app's
    // domain passes through unchanged.
    const ErrorPtr mapped = error ? VLGitErrors::appGitErrorWithZODivError(error) : nullptr;
    return mapped ? mapped : error;
}

// git's merge tool command finds its files again in git's own listing, which writes these
// characters escaped even with core.quotePath off: such a file is "not found".
bool isNameGitQuotes(const QString& path)
{
    // Covers the quote, the backslash, the control characters below 0x20 such as tab and newline,
    // and delete (0x7f). Letters outside ASCII pass: with core.quotePath off git writes them as
    // they are.
    return std::any_of(path.cbegin(), path.cend(), [](QChar character) {
        return character == u'"' || character == u'\\' || character.unicode() < 0x20 ||
               character.unicode() == 0x7f;
    });
}

// Tools of the definitions all run under one name, whose settings are rewritten before each
// launch; a tool of git's configuration must be called by the name its command is stored under.
QString launchedToolName(const VLCompareTool& tool)
{
    return tool.gitToolName.isEmpty() ? QString::fromLatin1(VLCompareToolController::ToolName)
                                      : tool.gitToolName;
}

} // namespace

VLCompareToolController::VLCompareToolController(const std::shared_ptr<VLGitRepository>& repository)
    : m_repository(repository)
{
    VL_PARAMETER_ASSERT(repository, "repository");
}

std::shared_ptr<VLCompareToolController>
VLCompareToolController::controllerWithRepository(const std::shared_ptr<VLGitRepository>& repository)
{
    return std::make_shared<VLCompareToolController>(repository);
}

std::optional<VLCompareTool> VLCompareToolController::configuredDiffTool()
{
    return toolForKey(VLUserDefaultsDiffToolIdentifier);
}

// A chosen tool that cannot merge is treated as none, so the user is told that no merge tool is
// configured.
std::optional<VLCompareTool> VLCompareToolController::configuredMergeTool()
{
    const std::optional<VLCompareTool> tool = toolForKey(VLUserDefaultsMergeToolIdentifier);
    return tool && tool->supportsMerge ? tool : std::nullopt;
}

void VLCompareToolController::reloadWithCompletionHandler(const std::optional<ZODivRepository>& repository,
                                                          std::function<void()> completionHandler)
{
    // One reload after the other, each replacing the list whole: readers see one list or the next.
    static const std::unique_ptr<OperationQueue> queue =
        OperationQueue::serialQueue(QStringLiteral("com.kadrano.Velto.CompareTool.ReloadQueue"));
    // The repository and the handler are captured by value, because the block runs after this call
    // has returned.
    queue->performBlock([repository, completionHandler = std::move(completionHandler)] {
        VLCompareToolLoader::sharedInstance().reloadCompareToolConfigurations();
        // Without an open repository just the global configuration can define tools.
        VLCompareToolLoader::sharedInstance().reloadCompareToolsOfGitConfiguration(
            repository ? ZODivConfig::configWithRepository(*repository) : ZODivConfig::globalConfig());
        // Posted last, so both lists are reloaded by the time the handler runs.
        MainQueue::async(completionHandler);
    });
}

OperationQueue& VLCompareToolController::launchQueue()
{
    // Tools stay open for hours: their waits never take a repository queue's worker.
    static const std::unique_ptr<OperationQueue> queue = [] {
        auto made =
            std::make_unique<OperationQueue>(QStringLiteral("com.kadrano.Velto.CompareTool.LaunchQueue"));
        // Each open tool holds one worker until it is closed; with 16 open, a further launch waits
        // in the queue.
        made->setMaxConcurrentOperationCount(16);
        return made;
    }();
    return *queue;
}

// Returns null when the tool can be launched. The checks run from no tool chosen, through usable,
// to the missing part.
ErrorPtr VLCompareToolController::unusableToolError(const std::optional<VLCompareTool>& tool,
                                                    bool isMergeTool)
{
    if (!tool)
        return VLAppErrors::appErrorWithCode(
            isMergeTool ? VLApplicationErrorCode::VLApplicationMergeToolNotConfiguredError
                        : VLApplicationErrorCode::VLApplicationDiffToolNotConfiguredError);
    QString reason;
    // Tools of git's configuration leave here, as they have neither a script nor a program path to
    // check.
    if (tool->isUsable())
        return nullptr;
    // When script and program are both missing, the script alone is reported.
    if (tool->fullLaunchScriptPath.isEmpty())
        reason = tr("The launch script “%1” of %2 was found in no tools folder.")
                     .arg(tool->launchScript, tool->displayName);
    else if (!tool->isAvailable())
        reason = tr("%1 is not installed: “%2” was not found on PATH.")
                     .arg(tool->displayName, tool->applicationName);
    if (reason.isEmpty())
        return nullptr;
    return VLAppErrors::appErrorWithCode(
        VLApplicationErrorCode::VLApplicationGenericError,
        {{QString::fromLatin1(ErrorDescriptionKey), tr("%1 cannot be started.").arg(tool->displayName)},
         {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

// With neither a revision nor an option, git difftool compares the working tree with the index.
void VLCompareToolController::compareWorkingTreeWithIndexForFilePaths(const QStringList& filePaths,
                                                                      CompletionHandler completionHandler)
{
    launchDiffTool({}, filePaths, 0, std::move(completionHandler));
}

// Names no revision, so git picks the base itself and no base lookup is needed here.
void VLCompareToolController::compareIndexWithBaseForFilePaths(const QStringList& filePaths,
                                                               CompletionHandler completionHandler)
{
    launchDiffTool({}, filePaths, ZODivDiffTool::Cached, std::move(completionHandler));
}

// The final argument asks for the base revision, which is looked up later on the launch queue,
// right before git starts.
void VLCompareToolController::compareWorkingTreeWithBaseForFilePaths(const QStringList& filePaths,
                                                                     CompletionHandler completionHandler)
{
    launchDiffTool({}, filePaths, 0, std::move(completionHandler), true);
}

void VLCompareToolController::compareRevision(const QString& revision, const QString& otherRevision,
                                              const QStringList& filePaths,
                                              CompletionHandler completionHandler)
{
    // The folder setting is read at each call, so a change applies to the next comparison. It
    // matters for revisions and ranges; the working tree, index and blob comparisons do not
    // consult it.
    const bool directory = UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsDiffToolCompareDirectory));
    launchDiffTool({revision, otherRevision}, filePaths,
                   directory ? unsigned(ZODivDiffTool::DirectoryDiff) : 0U, std::move(completionHandler));
}

void VLCompareToolController::compareRevisionRange(const QString& revisionRange, const QStringList& filePaths,
                                                   CompletionHandler completionHandler)
{
    const bool directory = UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsDiffToolCompareDirectory));
    // The range goes to git as one argument, not split into its two ends.
    launchDiffTool({revisionRange}, filePaths, directory ? unsigned(ZODivDiffTool::DirectoryDiff) : 0U,
                   std::move(completionHandler));
}

void VLCompareToolController::compareBlob(const QString& blob, const QString& otherBlob,
                                          CompletionHandler completionHandler)
{
    // Blobs take the place of revisions. They name contents directly, so there are no paths to
    // narrow by.
    launchDiffTool({blob, otherBlob}, {}, 0, std::move(completionHandler));
}

// The common end of all diff calls. The completion handler runs exactly once per launch and
// through the main queue, even for an error known at once, so a caller is not called back while
// still inside its own call.
void VLCompareToolController::launchDiffTool(const QStringList& revisions, const QStringList& filePaths,
                                             unsigned options, CompletionHandler completionHandler,
                                             bool comparesWithBase)
{
    VL_ASSERT_MAIN_THREAD();
    const std::optional<VLCompareTool> tool = toolToLaunch(configuredDiffTool());
    if (const ErrorPtr error = unusableToolError(tool, false)) {
        MainQueue::async([completionHandler, error] { completionHandler(error); });
        return;
    }
    // Taken here as a value. The blocks below capture it and not the controller, which may
    // therefore go away while a tool is still open.
    const ZODivRepository gitRepository =
        VLGitRepositoryDescriptor::repositoryDescriptorWithRepository(m_repository).gitRepository();
    const QString toolName = launchedToolName(*tool);
    // Runs as the completion of the configuration step, or directly when there is nothing to
    // configure; a null error means go on.
    const auto launch =
        [gitRepository, toolName, revisions, filePaths, options, comparesWithBase,
         completionHandler](const ErrorPtr& configurationError) {
            if (configurationError) {
                MainQueue::async(
                    [completionHandler, configurationError] { completionHandler(configurationError); });
                return;
            }
            launchQueue().performBlock([gitRepository, toolName, revisions, filePaths, options,
                                        comparesWithBase, completionHandler] {
                ErrorPtr error;
                const ZODivDiffTool diffTool(gitRepository, toolName);
                QStringList compared = revisions;
                const std::optional<QString> base =
                    comparesWithBase ? diffTool.baseRevision(&error) : std::nullopt;
                // The base goes first, as the older side; with no second revision git compares it
                // with the working tree.
                if (base)
                    compared.prepend(*base);
                // If a base was wanted and not found, nothing is launched and the error of that
                // lookup is reported. Launching anyway would compare with the index instead.
                if (!comparesWithBase || base)
                    diffTool.launchWithRevisions(compared, filePaths, options, nullptr, &error);
                MainQueue::async([completionHandler, error] { completionHandler(inAppDomain(error)); });
            });
        };
    // A tool of the user's git configuration runs with the user's command as it stands.
    if (!tool->gitToolName.isEmpty())
        return launch(nullptr);
    // Passing the launch as the completion keeps the order: git starts after its configuration
    // names the current script, not one from an earlier choice of tool.
    VLGitRepositoryManager().configureGitDiffToolWithName(QString::fromLatin1(ToolName),
                                                          tool->fullLaunchScriptPath,
                                                          tool->supportsDiffChangeset, m_repository, launch);
}

// Hands the conflict to the tool and reports whether it was resolved. The cheap checks on the
// entry come first, then the tool, then git's configuration, and last the check of the name as a
// pattern, on the launch queue.
void VLCompareToolController::openMergeToolForConflictedEntry(const VLGitWorkingTreeEntry& entry,
                                                              MergeCompletionHandler completionHandler)
{
    VL_ASSERT_MAIN_THREAD();
    // Refusals go through the main queue too, with "not resolved" beside the error.
    const auto fail = [completionHandler](const ErrorPtr& error) {
        MainQueue::async([completionHandler, error] { completionHandler(false, error); });
    };
    // A merge tool needs text from both sides. Where one side deleted the file, or the entry is a
    // symbolic link or submodule, there are no two file contents to merge.
    if (!entry.isUnmerged() || !(entry.isUnmergedStatusBothModified() || entry.isUnmergedStatusBothAdded()) ||
        entry.fileMode() == VLGitFileMode::SymbolicLink || entry.fileMode() == VLGitFileMode::Submodule)
        return fail(VLAppErrors::appValidationErrorWithMessage(
            tr("Only a file that both sides changed or both added opens in the merge tool; resolve “%1” by "
               "choosing a side.")
                .arg(entry.path())));
    if (isNameGitQuotes(entry.path()))
        return fail(VLAppErrors::appValidationErrorWithMessage(
            tr("Git's merge tool cannot open “%1”: git writes a double quote, a backslash or a control "
               "character in a file name escaped, and then does not find the file. Resolve it by choosing "
               "a side, or edit the file and mark it resolved.")
                .arg(entry.path())));
    const std::optional<VLCompareTool> tool = toolToLaunch(configuredMergeTool());
    if (const ErrorPtr error = unusableToolError(tool, true))
        return fail(error);
    const ZODivRepository gitRepository =
        VLGitRepositoryDescriptor::repositoryDescriptorWithRepository(m_repository).gitRepository();
    // Read on the main thread before the launch, so changing the setting later does not affect a
    // tool already waiting.
    const bool keepsBackup = UserDefaults::standardUserDefaults().boolForKey(
        QString::fromLatin1(VLUserDefaultsKeepBackupFilesForMergeConflicts));
    // The entry is a reference that may be gone when the queued block runs, so its path is copied.
    const QString path = entry.path();
    const QString toolName = launchedToolName(*tool);
    const auto launch =
        [gitRepository, toolName, path, keepsBackup, completionHandler,
         fail](const ErrorPtr& configurationError) {
            if (configurationError)
                return fail(configurationError);
            launchQueue().performBlock([gitRepository, toolName, path, keepsBackup, completionHandler] {
                const ZODivMergeTool mergeTool(gitRepository, toolName);
                // Git reads the path as a pattern: a file really named "a*.txt" would also match
                // "ab.txt". This is checked before the launch because the tool's result would
                // otherwise apply to those files as well.
                if (mergeTool.expandsToOtherFiles(path)) {
                    const ErrorPtr refusal = VLAppErrors::appValidationErrorWithMessage(
                        tr("Git's merge tool cannot open “%1”: its name is a pattern that also names other "
                           "files, and git would merge and mark them resolved too. Resolve it by choosing a "
                           "side, or edit the file and mark it resolved.")
                            .arg(path));
                    MainQueue::async([completionHandler, refusal] { completionHandler(false, refusal); });
                    return;
                }
                ErrorPtr error;
                // Has three outcomes: resolved, left unresolved, or no value when the launch gave
                // no answer. The last is passed on as not resolved, with the error telling it
                // apart from a merge the user left unfinished.
                const std::optional<bool> resolved =
                    mergeTool.launchForFilePath(path, keepsBackup, nullptr, &error);
                MainQueue::async([completionHandler, resolved, error] {
                    completionHandler(resolved.value_or(false), inAppDomain(error));
                });
            });
        };
    // As with diff tools, a command the user defined in git is run as it stands, with nothing
    // written to the configuration.
    if (!tool->gitToolName.isEmpty())
        return launch(nullptr);
    VLGitRepositoryManager().configureGitMergeToolWithName(QString::fromLatin1(ToolName),
                                                           tool->fullLaunchScriptPath, m_repository, launch);
}
