/*
 * Holds the palette's fixed tables of objects, actions and default actions, and turns them into
 * registered objects, a list of root loaders and a lookup of defaults. Objects and action
 * descriptions go into the shared manager and outlast one configuration, while loaders and
 * defaults belong to each configuration. Registration has to come before the defaults, which are
 * found by name in that manager. Loader factories sit in a process-wide map, read when a
 * configuration builds its loaders, so a factory registered later is seen only by the next
 * configure().
 */
#include "VLQuickActionConfiguration.h"

#include "VLQuickActionBranchObjectItemLoader.h"
#include "VLQuickActionCommitObjectItemLoader.h"
#include "VLQuickActionNames.h"
#include "VLQuickActionNavigationObjectItemLoader.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectActionDescription.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionRemoteBranchObjectItemLoader.h"
#include "VLQuickActionRemoteObjectItemLoader.h"
#include "VLQuickActionStashObjectItemLoader.h"
#include "VLQuickActionSubmoduleObjectItemLoader.h"
#include "VLQuickActionTagObjectItemLoader.h"
#include "VLQuickActionTreeEntryItemLoader.h"
#include "VLQuickActionUserProfileObjectItemLoader.h"

namespace {

using Type = VLQuickActionObjectType;

// One row of the object table. It holds plain pointers to names and titles, not copies, so
// whatever they point to must live as long as the static table; the texts become QStrings only at
// registration.
struct ObjectDefinition {
    const char* name;
    Type type;
    const char* displayName;
    // A vector and not a map, since the order of the pairs is the order in which the actions are
    // registered for the object.
    std::vector<std::pair<const char*, const char*>> actions; // name, title
};

const std::vector<ObjectDefinition>& objectDefinitions()
{
    // Several objects may use one action name under different titles:
    // VLQuickActionNameCheckoutRevision reads "Checkout Revision", "Checkout Branch" or "Checkout
    // Tag". A title therefore belongs to the pair of object and action, and a lookup by action
    // name alone can't tell which of these it will get.
    static const std::vector<ObjectDefinition> definitions = {
        {VLQuickActionObjectNameWorkingCopy,
         Type::Navigation,
         "Navigation",
         {{VLQuickActionNameShowInVelto, "Show in Velto"},
          {VLQuickActionNameRevealWorkingCopyInFinder, "Show in File Manager"},
          {VLQuickActionNameOpenWorkingCopyInTerminal, "Open in Terminal"},
          {VLQuickActionNameCreateDiagnoseReport, "Create Diagnose Report"}}},
        {VLQuickActionObjectNameHistory,
         Type::Navigation,
         "Navigation",
         {{VLQuickActionNameShowInVelto, "Show in Velto"}}},
        {VLQuickActionObjectNameStashes,
         Type::Navigation,
         "Navigation",
         {{VLQuickActionNameShowInVelto, "Show in Velto"}}},
        {VLQuickActionObjectNamePullRequests,
         Type::Navigation,
         "Navigation",
         {{VLQuickActionNameShowInVelto, "Show in Velto"}}},
        {VLQuickActionObjectNameReflog,
         Type::Navigation,
         "Navigation",
         {{VLQuickActionNameShowInVelto, "Show in Velto"}}},
        {VLQuickActionObjectNameSettings,
         Type::Navigation,
         "Navigation",
         {{VLQuickActionNameShowInVelto, "Show in Velto"}}},
        {VLQuickActionObjectNameRevision,
         Type::Revision,
         "Revision",
         {{VLQuickActionNameCheckoutRevision, "Checkout Revision"},
          {VLQuickActionNameShowRevisionInHistory, "Show in History"}}},
        {VLQuickActionObjectNameBranch,
         Type::Branch,
         "Branch",
         {{VLQuickActionNameShowRevisionInHistory, "Show in History"},
          {VLQuickActionNameCheckoutRevision, "Checkout Branch"},
          {VLQuickActionNameMergeBranch, "Merge into HEAD"},
          {VLQuickActionNameRebaseBranch, "Rebase HEAD onto Branch"},
          {VLQuickActionNameCreateNewBranch, "Create new Branch"},
          {VLQuickActionNamePublishBranch, "Publish Branch"},
          {VLQuickActionNamePushToBranch, "Push Branch"},
          {VLQuickActionNameDeleteBranch, "Delete Branch"},
          {VLQuickActionNameRenameBranch, "Rename Branch"},
          {VLQuickActionNameCopyBranchName, "Copy Branch Name"}}},
        {VLQuickActionObjectNameRemoteBranch,
         Type::RemoteBranch,
         "Remote Branch",
         {{VLQuickActionNameShowRevisionInHistory, "Show in History"},
          {VLQuickActionNameCheckoutRemoteBranch, "Checkout Remote Branch"},
          {VLQuickActionNameTrackRemoteBranch, "Track Remote Branch"},
          {VLQuickActionNameCreatePullRequest, "Create Pull Request"},
          {VLQuickActionNameMergeBranch, "Merge into HEAD"},
          {VLQuickActionNameRebaseBranch, "Rebase HEAD onto Remote Branch"},
          {VLQuickActionNameRenameRemoteBranch, "Rename Remote Branch"},
          {VLQuickActionNameDeleteRemoteBranch, "Delete Remote Branch"},
          {VLQuickActionNameCopyRemoteBranchName, "Copy Remote Branch Name"}}},
        {VLQuickActionObjectNameTag,
         Type::Tag,
         "Tag",
         {{VLQuickActionNameShowRevisionInHistory, "Show in History"},
          {VLQuickActionNameCheckoutRevision, "Checkout Tag"},
          {VLQuickActionNameCreateNewBranch, "Create new Branch"},
          {VLQuickActionNameCopyTagName, "Copy Tag Name"}}},
        {VLQuickActionObjectNameCommit,
         Type::Commit,
         "Commit",
         {{VLQuickActionNameShowCommitView, "Show Commit View"},
          {VLQuickActionNameCopyCommitHash, "Copy Commit Hash"},
          {VLQuickActionNameCreateTagForCommit, "Create Tag"},
          {VLQuickActionNameCreateBranchFromCommit, "Create Branch"},
          {VLQuickActionNameEditCommit, "Edit Commit"},
          {VLQuickActionNameEditCommitMessage, "Edit Commit Message"},
          {VLQuickActionNameOpenDiffTool, "Open Diff Tool"}}},
        {VLQuickActionObjectNameStash,
         Type::Stash,
         "Stash",
         {{VLQuickActionNameApplyStash, "Apply Stash"}, {VLQuickActionNameDeleteStash, "Delete Stash"}}},
        {VLQuickActionObjectNameTreeEntry,
         Type::TreeEntry,
         "Tree Entry",
         {{VLQuickActionNameShowBlob, "Show File"},
          {VLQuickActionNameShowFileHistory, "Show File History"},
          {VLQuickActionNameShowBlame, "Show Blame"},
          {VLQuickActionNameOpenWithExternalEditor, "Open with External Editor"},
          {VLQuickActionNameShowInFinder, "Show in File Manager"},
          {VLQuickActionNameCopyFilePath, "Copy File Path"}}},
        {VLQuickActionObjectNameSubmodule,
         Type::Submodule,
         "Submodule",
         {{VLQuickActionNameOpenSubmodule, "Open Submodule"},
          {VLQuickActionNameShowSubmoduleSettings, "Show Submodule Settings"}}},
        {VLQuickActionObjectNameRemote,
         Type::Remote,
         "Remote",
         {{VLQuickActionNameFetchRemote, "Fetch"},
          {VLQuickActionNameShowRemoteSettings, "Show Remote Settings"},
          {VLQuickActionNameEditConnectionSettings, "Edit Connection Settings"}}},
        {VLQuickActionObjectNameUserProfile,
         Type::UserProfile,
         "User Profile",
         {{VLQuickActionNameSetAsCommitterIdentity, "Set as Committer Identity"},
          {VLQuickActionNameSetAsGlobalUser, "Set as Global User"}}},
        {VLQuickActionObjectNameTheme, Type::Theme, "Theme", {{VLQuickActionNameApplyTheme, "Apply Theme"}}},
    };
    return definitions;
}

// Object name → default action name.
const std::vector<std::pair<const char*, const char*>>& defaultActionNames()
{
    // The default is spelled out because it need not be the first action: the remote object lists
    // "Fetch" first, yet its default is "Show Remote Settings". A name used here should carry the
    // same title wherever the table above repeats it, as "Show in Velto" and "Show in History" do,
    // because configureDefaultActions() looks descriptions up without their object.
    static const std::vector<std::pair<const char*, const char*>> names = {
        {VLQuickActionObjectNameWorkingCopy, VLQuickActionNameShowInVelto},
        {VLQuickActionObjectNameHistory, VLQuickActionNameShowInVelto},
        {VLQuickActionObjectNameStashes, VLQuickActionNameShowInVelto},
        {VLQuickActionObjectNamePullRequests, VLQuickActionNameShowInVelto},
        {VLQuickActionObjectNameReflog, VLQuickActionNameShowInVelto},
        {VLQuickActionObjectNameSettings, VLQuickActionNameShowInVelto},
        {VLQuickActionObjectNameBranch, VLQuickActionNameShowRevisionInHistory},
        {VLQuickActionObjectNameRemoteBranch, VLQuickActionNameShowRevisionInHistory},
        {VLQuickActionObjectNameTag, VLQuickActionNameShowRevisionInHistory},
        {VLQuickActionObjectNameSubmodule, VLQuickActionNameOpenSubmodule},
        {VLQuickActionObjectNameTreeEntry, VLQuickActionNameShowBlob},
        {VLQuickActionObjectNameRemote, VLQuickActionNameShowRemoteSettings},
        {VLQuickActionObjectNameCommit, VLQuickActionNameShowCommitView},
        {VLQuickActionObjectNameStash, VLQuickActionNameApplyStash},
        {VLQuickActionObjectNameUserProfile, VLQuickActionNameSetAsCommitterIdentity},
        {VLQuickActionObjectNameTheme, VLQuickActionNameApplyTheme},
    };
    return names;
}

// The map is created on first use, so a registration made during static initialization elsewhere
// still finds it ready. It is iterated by the value of the type, not by the order of registration,
// which decides how several registered loaders follow one another.
std::map<Type, VLQuickActionConfiguration::LoaderFactory>& loaderFactories()
{
    static std::map<Type, VLQuickActionConfiguration::LoaderFactory> factories;
    return factories;
}

} // namespace

void VLQuickActionConfiguration::registerLoaderFactory(VLQuickActionObjectType type, LoaderFactory factory)
{
    // A second factory for the same type replaces the first. The factory must be callable, since
    // configureLoaders() calls it without testing it; it may return null to add no loader.
    // Configurations already set up keep the loaders they have.
    loaderFactories()[type] = std::move(factory);
}

VLQuickActionConfiguration::VLQuickActionConfiguration() = default;
VLQuickActionConfiguration::~VLQuickActionConfiguration() = default;

// The registry is shared by the whole process, so what one configuration registers is found by the
// next; configureObjects() relies on this to detect earlier registration.
VLQuickActionObjectManager& VLQuickActionConfiguration::manager() const
{
    return VLQuickActionObjectManager::sharedManager();
}

// Objects come first because configureDefaultActions() drops a default whose object or description
// it can't find, without any error. Calling this again replaces the root loaders, including those
// given to setRootLoaders(), but does not register the objects twice.
void VLQuickActionConfiguration::configure()
{
    configureObjects();
    configureLoaders();
    configureDefaultActions();
}

// The working copy object stands for the whole table: if it is found, all the others are taken as
// registered too. An object added to the table is thus picked up only by the first configuration
// of a process.
void VLQuickActionConfiguration::configureObjects()
{
    // Objects compare by identity: a second registration would list every object twice.
    if (manager().objectWithName(QString::fromLatin1(VLQuickActionObjectNameWorkingCopy)))
        return;
    for (const ObjectDefinition& definition : objectDefinitions()) {
        const auto object =
            VLQuickActionObject::objectWithType(definition.type, QString::fromLatin1(definition.name),
                                                QString::fromLatin1(definition.displayName));
        manager().registerObject(object);
        // Each pair makes a description of its own, even when another object has the same action
        // name, so that "Merge into HEAD" for a branch and for a remote branch are separate
        // descriptions tied to their own objects.
        for (const auto& [name, title] : definition.actions)
            manager().registerActionDescription(VLQuickActionObjectActionDescription::descriptionWithName(
                                                    QString::fromLatin1(name), QString::fromLatin1(title)),
                                                object);
    }
}

void VLQuickActionConfiguration::configureLoaders()
{
    // The order matters beyond display: the controller starts loaders in this order, and rows that
    // arrive without earlier interim rows are appended as they come. The list is assigned, not
    // extended, so configuring twice leaves no duplicates. The loaders are new for each
    // configuration and hold their own search state.
    m_rootLoaders = {
        std::make_shared<VLQuickActionNavigationObjectItemLoader>(),
        std::make_shared<VLQuickActionBranchObjectItemLoader>(),
        std::make_shared<VLQuickActionRemoteObjectItemLoader>(),
        std::make_shared<VLQuickActionSubmoduleObjectItemLoader>(),
        std::make_shared<VLQuickActionRemoteBranchObjectItemLoader>(),
        std::make_shared<VLQuickActionTreeEntryItemLoader>(),
        std::make_shared<VLQuickActionTagObjectItemLoader>(),
        std::make_shared<VLQuickActionCommitObjectItemLoader>(),
        std::make_shared<VLQuickActionStashObjectItemLoader>(),
        std::make_shared<VLQuickActionUserProfileObjectItemLoader>(),
    };
    // The themes' slot, last, once their area registered it.
    for (const auto& [type, factory] : loaderFactories())
        if (auto loader = factory())
            m_rootLoaders.append(std::move(loader));
}

// Resolves the name pairs once, so that later lookups for rows need only the object's address. A
// pair with an unknown object or action is skipped, and the object then has no default.
void VLQuickActionConfiguration::configureDefaultActions()
{
    for (const auto& [objectName, actionName] : defaultActionNames()) {
        const auto object = manager().objectWithName(QString::fromLatin1(objectName));
        const auto description = manager().actionDescriptionWithName(QString::fromLatin1(actionName));
        // The key is a bare address and does not keep the object alive; the description is held by
        // a shared pointer. Lookups work only with the registered instance, and another object of
        // the same name would find nothing.
        if (object && description)
            m_defaultActions[object.get()] = description;
    }
}

QList<VLQuickActionObjectItemLoaderPtr>
VLQuickActionConfiguration::itemLoadersForObject(const ObjectPtr& object) const
{
    // The result also tells the controller whether an object can be entered: an empty list means
    // it has no level below it, and starting a load for it ends at once without rows.
    return object ? QList<VLQuickActionObjectItemLoaderPtr>() : m_rootLoaders;
}

VLQuickActionConfiguration::DescriptionPtr
VLQuickActionConfiguration::defaultActionDescriptionForObject(const ObjectPtr& object) const
{
    // A null object is sent straight to the end iterator, so it takes the same path as an object
    // without a default and the result is null for both.
    const auto found = object ? m_defaultActions.find(object.get()) : m_defaultActions.end();
    return found == m_defaultActions.end() ? nullptr : found->second;
}
