/*
 * Describes the program's stored records as one object model: for each entity its attributes with
 * their defaults, its links to other entities and what a deletion takes along. The accessor at the
 * end builds the model on its first call and hands that same read-only instance to all later
 * callers. Building runs through one long function that adds entity after entity, from the
 * repository and what hangs on it to the hosting services with their accounts and pull requests.
 * Entities refer to each other by name, so an entity may point at one that is added further down.
 * A link with an inverse is written twice, once on either side, and the two must name each other
 * exactly; the compiler checks none of these strings.
 */
#include "VLManagedObjectModel.h"

#include "VLBookmark.h"
#include "VLGPGKey.h"
#include "VLGitBranch.h"
#include "VLGitCloneActivity.h"
#include "VLGitContributor.h"
#include "VLGitFlowConfig.h"
#include "VLGitGPGConfig.h"
#include "VLGitRefSpec.h"
#include "VLGitRemote.h"
#include "VLGitRemoteActivity.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRepository.h"
#include "VLGitRepositorySettings.h"
#include "VLGitStash.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"
#include "VLGitTag.h"
#include "VLGitUser.h"
#include "VLGitUserProfile.h"
#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePublicKey.h"
#include "VLServicePullRequest.h"
#include "VLServicePullRequestBranch.h"
#include "VLServicePullRequestComment.h"
#include "VLServiceRepository.h"

namespace {

// Starts the description of an entity that has records of its own: its name comes from the record
// class and its factory makes an empty instance of that class. With a parent name the entity is a
// sub-entity and shares the parent's attributes and links; left out, the name is empty and the
// entity stands alone. The abstract entities below do not go through here but construct
// EntityDescription from a name only, and so have no factory.
template <class T> EntityDescription entity(const QString& parent = {})
{
    // The lambda captures nothing: the class is fixed by the template argument, so the factory
    // stays usable for as long as the description lives. T needs a constructor without arguments,
    // which make_shared calls here.
    return EntityDescription(T::entityName(), parent, [] { return std::make_shared<T>(); });
}

// Short names for the table below, where they appear on nearly every row. An attribute with no
// third argument is declared without a default.
constexpr auto String = AttributeType::String;
constexpr auto Integer = AttributeType::Integer;
constexpr auto Boolean = AttributeType::Boolean;
constexpr auto Date = AttributeType::Date;
// Written on the owner's side of a link: deleting the owner deletes the records at the other end.
// It works in that direction alone. Where a link names no rule, deleting the record just clears
// the link and the other record stays.
constexpr auto Cascade = DeleteRule::Cascade;

// Must be the same text as VLGitRepository::entityName(), under which the entity itself is
// registered, or the links below would point at an entity the model does not hold. As a QString at
// namespace scope it is constructed during static initialisation, so the model must not be asked
// for from another source file's static initialiser, which may run earlier.
const QString Repository = QStringLiteral("VLGitRepository");

// Fills a new model from top to bottom and gives it out as read-only. To add a link between two
// entities, edit both: VLGitRepository has "tags" with the inverse "repository", and VLGitTag has
// "repository" with the inverse "tags". Put Cascade on the owning side only; on both sides,
// deleting a single tag would take its repository along, and with that everything the repository
// owns.
std::shared_ptr<const ManagedObjectModel> makeModel()
{
    // Not const while it is being filled. The pointer turns into one to a const model when it is
    // returned, and no pointer that allows changes outlives this function.
    auto model = std::make_shared<ManagedObjectModel>();

    // What belongs to one repository goes with it; records of their own that merely point at a
    // repository (other repositories, clone activities) only lose the link.
    model->addEntity(
        entity<VLGitRepository>()
            .attribute(QStringLiteral("uuid"), String)
            .attribute(QStringLiteral("fileURLString"), String)
            .attribute(QStringLiteral("gitDirectoryURLString"), String)
            .attribute(QStringLiteral("workingTreeDirectoryURLString"), String)
            .attribute(QStringLiteral("valid"), Boolean, true)
            .attribute(QStringLiteral("ignored"), Boolean, false)
            .attribute(QStringLiteral("gitLFSEnabled"), Boolean, false)
            .attribute(QStringLiteral("userDescription"), String)
            .attribute(QStringLiteral("lastOpenedDate"), Date)
            .toMany(QStringLiteral("branches"), VLGitBranch::entityName(), QStringLiteral("repository"),
                    Cascade)
            .toMany(QStringLiteral("tags"), VLGitTag::entityName(), QStringLiteral("repository"), Cascade)
            .toMany(QStringLiteral("stashes"), VLGitStash::entityName(), QStringLiteral("repository"),
                    Cascade)
            .toMany(QStringLiteral("remotes"), VLGitRemote::entityName(), QStringLiteral("repository"),
                    Cascade)
            .toMany(QStringLiteral("submodules"), VLGitSubmodule::entityName(), QStringLiteral("repository"),
                    Cascade)
            .toOne(QStringLiteral("submodule"), VLGitSubmodule::entityName(),
                   QStringLiteral("submoduleRepository"))
            .toOne(QStringLiteral("parentRepository"), Repository, QStringLiteral("childRepositories"))
            .toMany(QStringLiteral("childRepositories"), Repository, QStringLiteral("parentRepository"))
            .toMany(QStringLiteral("contributors"), VLGitContributor::entityName(),
                    QStringLiteral("repository"), Cascade)
            .toOne(QStringLiteral("user"), VLGitUser::entityName(), QStringLiteral("repository"), Cascade)
            .toOne(QStringLiteral("settings"), VLGitRepositorySettings::entityName(),
                   QStringLiteral("repository"), Cascade)
            .toOne(QStringLiteral("gitFlowConfig"), VLGitFlowConfig::entityName(),
                   QStringLiteral("repository"), Cascade)
            .toOne(QStringLiteral("gpgConfig"), VLGitGPGConfig::entityName(), QStringLiteral("repository"),
                   Cascade)
            .toOne(QStringLiteral("bookmark"), VLBookmark::entityName(), QStringLiteral("repository"),
                   Cascade)
            .toOne(QStringLiteral("cloneActivity"), VLGitCloneActivity::entityName(),
                   QStringLiteral("repository")));

    // A record of its own for the commit message drafts, so that saving a draft changes this
    // record and not the repository's. It goes with its repository through the cascade on
    // "settings"; deleting it alone leaves the repository in place with an empty link.
    model->addEntity(entity<VLGitRepositorySettings>()
                         .attribute(QStringLiteral("commitSubjectDraft"), String)
                         .attribute(QStringLiteral("commitBodyDraft"), String)
                         .toOne(QStringLiteral("repository"), Repository, QStringLiteral("settings")));
    // The link may stay empty. VLGlobalRecord::fetch looks for the record whose "repository" is
    // null, so an entity used with it needs a link of exactly this name, and a record that lost
    // its repository without being deleted would match as well. The cascade on the repository's
    // "user" prevents that here, because the record goes together with its repository.
    model->addEntity(entity<VLGitUser>()
                         .attribute(QStringLiteral("name"), String)
                         .attribute(QStringLiteral("email"), String)
                         .attribute(QStringLiteral("gpgKeyFingerprint"), String)
                         .toOne(QStringLiteral("repository"), Repository, QStringLiteral("user")));
    // A new record starts with signing off and without a program path, so a reader has to cope
    // with the path being unset. Like the user record, it is deleted with its repository.
    model->addEntity(entity<VLGitGPGConfig>()
                         .attribute(QStringLiteral("signingEnabled"), Boolean, false)
                         .attribute(QStringLiteral("programPath"), String)
                         .toOne(QStringLiteral("repository"), Repository, QStringLiteral("gpgConfig")));
    // Has no links, so no deletion of another record reaches a key. Users and profiles hold a
    // fingerprint as plain text and not as a link: deleting a key leaves that text standing, and
    // whoever looks the key up must expect to find none. The subkey fingerprints share one string
    // attribute, so the model knows nothing of the single values in it.
    model->addEntity(entity<VLGPGKey>()
                         .attribute(QStringLiteral("identifier"), String)
                         .attribute(QStringLiteral("fingerprint"), String)
                         .attribute(QStringLiteral("signingSubkeyFingerprints"), String)
                         .attribute(QStringLiteral("username"), String)
                         .attribute(QStringLiteral("email"), String)
                         .attribute(QStringLiteral("creationDate"), Date)
                         .attribute(QStringLiteral("lastModifiedDate"), Date));
    // Tied to neither a repository nor a VLGitUser, though it has the same name, email and
    // fingerprint attributes. Deleting a repository leaves the profiles alone, and a change to a
    // profile reaches no user record through the model; code has to carry the values over.
    model->addEntity(entity<VLGitUserProfile>()
                         .attribute(QStringLiteral("identifier"), String)
                         .attribute(QStringLiteral("title"), String)
                         .attribute(QStringLiteral("name"), String)
                         .attribute(QStringLiteral("email"), String)
                         .attribute(QStringLiteral("gpgKeyFingerprint"), String)
                         .attribute(QStringLiteral("creationDate"), Date)
                         .attribute(QStringLiteral("lastModifiedDate"), Date));
    // None of the names and prefixes has a default, so a new record holds no branch names until
    // they are set. The model does not tie them to VLGitBranch either: they are text, and deleting
    // or renaming a branch record leaves them as they were.
    model->addEntity(entity<VLGitFlowConfig>()
                         .attribute(QStringLiteral("masterBranch"), String)
                         .attribute(QStringLiteral("developBranch"), String)
                         .attribute(QStringLiteral("featureBranchPrefix"), String)
                         .attribute(QStringLiteral("releaseBranchPrefix"), String)
                         .attribute(QStringLiteral("hotfixBranchPrefix"), String)
                         .attribute(QStringLiteral("supportBranchPrefix"), String)
                         .attribute(QStringLiteral("versionTagPrefix"), String)
                         .toOne(QStringLiteral("repository"), Repository, QStringLiteral("gitFlowConfig")));

    // VLGitRef is abstract: only its four sub-entities have records.
    model->addEntity(
        EntityDescription(VLGitRef::entityName())
            .attribute(QStringLiteral("type"), Integer)
            .attribute(QStringLiteral("fullRefName"), String)
            .attribute(QStringLiteral("refName"), String)
            .attribute(QStringLiteral("commitHash"), String)
            // A branch's upstreams in the order git lists them; the first is its upstream.
            .toMany(QStringLiteral("trackedRefs"), VLGitRef::entityName(), QStringLiteral("trackingRefs"))
            .toMany(QStringLiteral("trackingRefs"), VLGitRef::entityName(), QStringLiteral("trackedRefs")));
    // The first of the sub-entities of VLGitRef. The tracking links sit on the parent entity, so a
    // branch can track a remote branch as well as another local branch. The link to the
    // repository, by contrast, is declared on the sub-entity, because its inverse differs:
    // "branches" here, "tags" for a tag and "stashes" for a stash. The ahead and behind counts
    // start at 0, so a 0 may also mean that nothing has been counted yet.
    model->addEntity(entity<VLGitBranch>(VLGitRef::entityName())
                         .attribute(QStringLiteral("head"), Boolean, false)
                         .attribute(QStringLiteral("ahead"), Integer, 0)
                         .attribute(QStringLiteral("behind"), Integer, 0)
                         .attribute(QStringLiteral("trackedRemoteName"), String)
                         .attribute(QStringLiteral("upstreamGone"), Boolean, false)
                         .attribute(QStringLiteral("pushRefName"), String)
                         .attribute(QStringLiteral("trackedSVNRemoteName"), String)
                         .attribute(QStringLiteral("leaseRefName"), String)
                         .attribute(QStringLiteral("leaseCommitHash"), String)
                         .toOne(QStringLiteral("trackedSVNRemoteBranch"), VLGitRemoteBranch::entityName(),
                                QStringLiteral("trackingSVNBranches"))
                         .toOne(QStringLiteral("repository"), Repository, QStringLiteral("branches"))
                         // The head branch is asked for by every window: one record among thousands.
                         .index({QStringLiteral("repository"), QStringLiteral("head")}));
    // In git an annotated tag is an object of its own that points at a commit, so objectHash can
    // differ from the commitHash inherited from VLGitRef. Code that wants the tagged commit has to
    // take the inherited attribute.
    model->addEntity(entity<VLGitTag>(VLGitRef::entityName())
                         .attribute(QStringLiteral("message"), String)
                         .attribute(QStringLiteral("objectHash"), String)
                         // Came later, with a default: stores of earlier releases migrate by inference,
                         // and the first tag reload of a run sets it.
                         .attribute(QStringLiteral("hasSignature"), Boolean, false)
                         .toOne(QStringLiteral("repository"), Repository, QStringLiteral("tags")));
    // Git stores a stash as a commit with further commits as parents: one for the index and, if
    // untracked files were stashed too, one for those. Hence the separate hashes beside the
    // inherited commitHash, and hence untrackedCommitHash may be empty for a perfectly good stash.
    // The index is an ordinary number that changes as other stashes come and go in git, so it does
    // not identify a stash for long; the commit hash does.
    model->addEntity(entity<VLGitStash>(VLGitRef::entityName())
                         .attribute(QStringLiteral("index"), Integer, 0)
                         .attribute(QStringLiteral("message"), String)
                         .attribute(QStringLiteral("userMessage"), String)
                         .attribute(QStringLiteral("originBranch"), String)
                         .attribute(QStringLiteral("originCommitHash"), String)
                         .attribute(QStringLiteral("indexCommitHash"), String)
                         .attribute(QStringLiteral("untrackedCommitHash"), String)
                         .attribute(QStringLiteral("creationDate"), Date)
                         .toOne(QStringLiteral("repository"), Repository, QStringLiteral("stashes")));
    // The one sub-entity of VLGitRef without a link to the repository: it is reached through its
    // remote. Deleting a repository therefore removes these records in two steps, first the
    // repository's remotes and then each remote's branches. The SVN link has no cascade, so a
    // local branch outlives the remote branch it tracked. A query for the remote branches of a
    // repository has to go by way of "remote".
    model->addEntity(
        entity<VLGitRemoteBranch>(VLGitRef::entityName())
            .attribute(QStringLiteral("head"), Boolean, false)
            .attribute(QStringLiteral("localFullRefName"), String)
            .attribute(QStringLiteral("localRefName"), String)
            .toOne(QStringLiteral("remote"), VLGitRemote::entityName(), QStringLiteral("branches"))
            .toMany(QStringLiteral("trackingSVNBranches"), VLGitBranch::entityName(),
                    QStringLiteral("trackedSVNRemoteBranch")));

    // The five refspec lists keep git's order through each record's position.
    EntityDescription remote = entity<VLGitRemote>()
                                   .attribute(QStringLiteral("uuid"), String)
                                   .attribute(QStringLiteral("name"), String)
                                   .attribute(QStringLiteral("url"), String)
                                   .attribute(QStringLiteral("pushURL"), String)
                                   // Came later: stores of earlier releases migrate by inference.
                                   .attribute(QStringLiteral("rewrittenURL"), String)
                                   .attribute(QStringLiteral("skipsDefaultUpdate"), Boolean, false)
                                   .attribute(QStringLiteral("skipsFetchAll"), Boolean, false)
                                   .attribute(QStringLiteral("lastFetchedDate"), Date)
                                   .attribute(QStringLiteral("svnPrefix"), String)
                                   .attribute(QStringLiteral("svnUUID"), String)
                                   .attribute(QStringLiteral("svnRemote"), Boolean, false);
    // Kept in a local variable, like the remote above, because the loop still has to add links to
    // both. Neither is added to the model before its links are complete.
    EntityDescription refSpec = entity<VLGitRefSpec>()
                                    .attribute(QStringLiteral("allowsNonFastForwards"), Boolean, false)
                                    .attribute(QStringLiteral("localRefName"), String)
                                    .attribute(QStringLiteral("remoteRefName"), String)
                                    .attribute(QStringLiteral("position"), Integer, 0);
    // Declares one pair of links for each refspec type. With the five types there are five lists
    // on the remote and five links back on the refspec, since each list needs an inverse of its
    // own. Both sides take their names from the same two functions of VLGitRefSpec, which keeps
    // the pairs matching. A new type in allTypes() thus adds two links to the stored model, and a
    // changed key renames a stored link.
    for (const VLGitRefSpecType type : VLGitRefSpec::allTypes()) {
        // The remote owns the refspecs in each of its lists, so deleting it deletes them whatever
        // their type.
        remote.toMany(VLGitRefSpec::remoteListKey(type), VLGitRefSpec::entityName(),
                      VLGitRefSpec::remoteKey(type), Cascade);
        // The same two keys in swapped places: what is the property above is the inverse here.
        // Without a cascade, a refspec can be deleted and replaced without touching its remote.
        refSpec.toOne(VLGitRefSpec::remoteKey(type), VLGitRemote::entityName(),
                      VLGitRefSpec::remoteListKey(type));
    }
    // May come before the remote, as its links name VLGitRemote by text. It must come after the
    // loop, which completes the description.
    model->addEntity(refSpec);
    // Completes the remote with the links that do not depend on a refspec type. Its branches and
    // connection options belong to it and go with it. The hosting service's repository does not:
    // neither side of that link cascades, so removing a service account, which deletes its service
    // repositories, leaves the git remotes in place with "serviceRepository" empty.
    model->addEntity(remote.toOne(QStringLiteral("repository"), Repository, QStringLiteral("remotes"))
                         .toMany(QStringLiteral("branches"), VLGitRemoteBranch::entityName(),
                                 QStringLiteral("remote"), Cascade)
                         .toMany(QStringLiteral("connectionOptions"),
                                 VLGitRemoteConnectionOptions::entityName(), QStringLiteral("remote"),
                                 Cascade)
                         .toOne(QStringLiteral("serviceRepository"), VLServiceRepository::entityName(),
                                QStringLiteral("remotes")));
    // A remote can have several of these, and each carries the URL it is for. The service account
    // is held as an identifier and not as a link, so deleting the account does not clear it: a
    // lookup by this value can come back empty and has to be handled.
    model->addEntity(
        entity<VLGitRemoteConnectionOptions>()
            .attribute(QStringLiteral("remoteURL"), String)
            .attribute(QStringLiteral("serviceAccountIdentifier"), String)
            .attribute(QStringLiteral("privateKeyPath"), String)
            .attribute(QStringLiteral("httpProxy"), String)
            .attribute(QStringLiteral("skipsSSLCertificateVerification"), Boolean, false)
            .toOne(QStringLiteral("remote"), VLGitRemote::entityName(), QStringLiteral("connectionOptions")));
    // Linked to two repositories that must not be mixed up. "repository" is the one that contains
    // the submodule and owns this record; "submoduleRepository" is the record of the submodule's
    // own repository. Deleting the containing repository deletes this record and its two option
    // records, while the submodule's own repository stays and only loses its "submodule" link.
    // Deleting the submodule's own repository, in turn, leaves this record with an empty link.
    model->addEntity(
        entity<VLGitSubmodule>()
            .attribute(QStringLiteral("name"), String)
            .attribute(QStringLiteral("path"), String)
            .attribute(QStringLiteral("url"), String)
            .attribute(QStringLiteral("remoteUrl"), String)
            .attribute(QStringLiteral("describe"), String)
            .attribute(QStringLiteral("commitHash"), String)
            .attribute(QStringLiteral("headBranchName"), String)
            .attribute(QStringLiteral("indexCommitHash"), String)
            .attribute(QStringLiteral("updatedCommitsAhead"), Integer, 0)
            .attribute(QStringLiteral("updatedCommitsBehind"), Integer, 0)
            .attribute(QStringLiteral("numberOfDirtyChanges"), Integer, 0)
            .attribute(QStringLiteral("status"), Integer, 0)
            .attribute(QStringLiteral("dirty"), Boolean, false)
            .attribute(QStringLiteral("recurseSubmodules"), Integer, 0)
            .attribute(QStringLiteral("ignore"), Integer, 0)
            .attribute(QStringLiteral("updateStrategy"), Integer, 0)
            .toOne(QStringLiteral("repository"), Repository, QStringLiteral("submodules"))
            .toOne(QStringLiteral("submoduleRepository"), Repository, QStringLiteral("submodule"))
            .toOne(QStringLiteral("defaultConfig"), VLGitSubmoduleDefaultOptions::entityName(),
                   QStringLiteral("submodule"), Cascade)
            .toOne(QStringLiteral("customConfig"), VLGitSubmoduleCustomOptions::entityName(),
                   QStringLiteral("submodule"), Cascade));
    // A submodule's two configuration sections; each record belongs to its submodule.
    model->addEntity(EntityDescription(VLGitSubmoduleOptions::entityName())
                         .attribute(QStringLiteral("url"), String)
                         .attribute(QStringLiteral("ignore"), Integer, 0)
                         .attribute(QStringLiteral("updateStrategy"), Integer, 0)
                         .attribute(QStringLiteral("recurseSubmodules"), Integer, 0));
    // The link back is declared on each of the two sub-entities and not on their common parent,
    // because the inverses differ: "defaultConfig" here, "customConfig" for the other. The path is
    // an attribute of this one alone.
    model->addEntity(entity<VLGitSubmoduleDefaultOptions>(VLGitSubmoduleOptions::entityName())
                         .attribute(QStringLiteral("path"), String)
                         .toOne(QStringLiteral("submodule"), VLGitSubmodule::entityName(),
                                QStringLiteral("defaultConfig")));
    // Adds nothing but its link to the inherited attributes. The two numeric settings and the
    // recursion setting start at 0 as in the default options, so a 0 in a new record does not show
    // that someone chose it.
    model->addEntity(entity<VLGitSubmoduleCustomOptions>(VLGitSubmoduleOptions::entityName())
                         .toOne(QStringLiteral("submodule"), VLGitSubmodule::entityName(),
                                QStringLiteral("customConfig")));
    // A git commit names an author and a committer, who may be two people, so the two counts are
    // kept apart; adding them up would count a commit twice for someone who is both. The records
    // go with their repository.
    model->addEntity(entity<VLGitContributor>()
                         .attribute(QStringLiteral("name"), String)
                         .attribute(QStringLiteral("email"), String)
                         .attribute(QStringLiteral("numberOfAuthoredCommits"), Integer, 0)
                         .attribute(QStringLiteral("numberOfCommittedCommits"), Integer, 0)
                         .toOne(QStringLiteral("repository"), Repository, QStringLiteral("contributors")));

    // A folder's bookmarks go with it; the position orders a parent's children.
    model->addEntity(
        entity<VLBookmark>()
            .attribute(QStringLiteral("identifier"), String)
            .attribute(QStringLiteral("type"), Integer, 0)
            .attribute(QStringLiteral("name"), String)
            .attribute(QStringLiteral("position"), Integer, 0)
            .toOne(QStringLiteral("parent"), VLBookmark::entityName(), QStringLiteral("children"))
            .toMany(QStringLiteral("children"), VLBookmark::entityName(), QStringLiteral("parent"), Cascade)
            .toOne(QStringLiteral("repository"), Repository, QStringLiteral("bookmark")));
    // Grown after its first release: every attribute but status came later and has a default, so
    // that stores of that release migrate by inference.
    model->addEntity(
        entity<VLGitCloneActivity>()
            .attribute(QStringLiteral("status"), Integer, 0)
            .attribute(QStringLiteral("uuid"), String)
            .attribute(QStringLiteral("remoteURLString"), String)
            .attribute(QStringLiteral("destinationURLString"), String)
            .attribute(QStringLiteral("creationDate"), Date)
            .attribute(QStringLiteral("lastModificationDate"), Date)
            .attribute(QStringLiteral("scmType"), Integer, 1)
            .attribute(QStringLiteral("serviceType"), Integer, 0)
            .attribute(QStringLiteral("clonesBareRepository"), Boolean, false)
            .attribute(QStringLiteral("initializesSubmodules"), Boolean, false)
            .attribute(QStringLiteral("usesLFSClone"), Boolean, false)
            .attribute(QStringLiteral("cloneDepth"), Integer, 0)
            .attribute(QStringLiteral("progressOutput"), String)
            .attribute(QStringLiteral("errorMessage"), String)
            .toOne(QStringLiteral("repository"), Repository, QStringLiteral("cloneActivity"))
            .toOne(QStringLiteral("service"), VLService::entityName(), QStringLiteral("cloneActivities"))
            .toOne(QStringLiteral("serviceAccount"), VLServiceAccount::entityName(),
                   QStringLiteral("cloneActivities")));
    // Without inverses: neither the repository nor the remote record has a property for its activities.
    // remoteName, unattended, repeatCount, interrupted, failureText and partlyPushed came after the
    // first release; stores of earlier releases migrate by inference.
    model->addEntity(entity<VLGitRemoteActivity>()
                         .attribute(QStringLiteral("uuid"), String)
                         .attribute(QStringLiteral("operationType"), Integer, 0)
                         .attribute(QStringLiteral("status"), Integer, 0)
                         .attribute(QStringLiteral("refSpec"), String)
                         .attribute(QStringLiteral("creationDate"), Date)
                         .attribute(QStringLiteral("lastModificationDate"), Date)
                         .attribute(QStringLiteral("finishedDate"), Date)
                         .attribute(QStringLiteral("progressOutput"), String)
                         .attribute(QStringLiteral("remoteURLString"), String)
                         .attribute(QStringLiteral("remoteName"), String)
                         .attribute(QStringLiteral("unattended"), Boolean, false)
                         .attribute(QStringLiteral("repeatCount"), Integer, 0)
                         .attribute(QStringLiteral("interrupted"), Boolean, false)
                         .attribute(QStringLiteral("failureText"), String)
                         .attribute(QStringLiteral("partlyPushed"), Boolean, false)
                         .toOne(QStringLiteral("repository"), Repository)
                         .toOne(QStringLiteral("remote"), VLGitRemote::entityName()));

    // A service takes its accounts along, an account what it owns; organisations, groups and
    // accessors only lose the link.
    model->addEntity(entity<VLService>()
                         .attribute(QStringLiteral("uuid"), String)
                         .attribute(QStringLiteral("type"), Integer, 0)
                         .attribute(QStringLiteral("name"), String)
                         .attribute(QStringLiteral("creationDate"), Date)
                         .attribute(QStringLiteral("lastUpdatedDate"), Date)
                         .attribute(QStringLiteral("apiURLString"), String)
                         .attribute(QStringLiteral("webURLString"), String)
                         .attribute(QStringLiteral("apiVersion"), Integer, 0)
                         .attribute(QStringLiteral("supportsRepositories"), Boolean, false)
                         .attribute(QStringLiteral("supportsPublicKeys"), Boolean, false)
                         .attribute(QStringLiteral("supportsPullRequests"), Boolean, false)
                         .attribute(QStringLiteral("supportsPullRequestCommentReplies"), Boolean, false)
                         .attribute(QStringLiteral("supportsPullRequestCommentThreads"), Boolean, false)
                         .attribute(QStringLiteral("supportsRepositoryForks"), Boolean, false)
                         .attribute(QStringLiteral("supportsRepositoryWatchers"), Boolean, false)
                         .attribute(QStringLiteral("usesOAuthRefreshTokens"), Boolean, false)
                         .attribute(QStringLiteral("usesAccessTokenForHTTPRemoteURLs"), Boolean, false)
                         .attribute(QStringLiteral("defaultSSHUsername"), String)
                         .attribute(QStringLiteral("defaultHTTPUsername"), String)
                         .toMany(QStringLiteral("accounts"), VLServiceAccount::entityName(),
                                 QStringLiteral("service"), Cascade)
                         .toMany(QStringLiteral("cloneActivities"), VLGitCloneActivity::entityName(),
                                 QStringLiteral("service")));
    // A local and not a constant beside Repository, so it is made when the model is built and can
    // take its text from entityName() itself. It serves the account's many links to other accounts
    // and the entities further down.
    const QString Account = VLServiceAccount::entityName();
    // Users, organisations and groups share this entity, which is why so many of its links lead
    // back to it. None of those cascades: deleting a parent group leaves its subgroups with an
    // empty "parentGroup". "accessibleGroups" has no inverse, so a group cannot be asked who has
    // access to it. An account owns what is in "repositories", while "accessibleRepositories"
    // belong to some other account or to none and stay when this one goes. A new account starts as
    // not valid, unlike a new VLGitRepository, so code that makes one has to set the flag.
    model->addEntity(
        entity<VLServiceAccount>()
            .attribute(QStringLiteral("uuid"), String)
            .attribute(QStringLiteral("creationDate"), Date)
            .attribute(QStringLiteral("lastUpdatedDate"), Date)
            .attribute(QStringLiteral("accountID"), String)
            .attribute(QStringLiteral("accountName"), String)
            .attribute(QStringLiteral("username"), String)
            .attribute(QStringLiteral("slug"), String)
            .attribute(QStringLiteral("fullName"), String)
            .attribute(QStringLiteral("email"), String)
            .attribute(QStringLiteral("avatarURLString"), String)
            .attribute(QStringLiteral("webURLString"), String)
            .attribute(QStringLiteral("type"), Integer, 0)
            .attribute(QStringLiteral("authenticationMethod"), Integer, 0)
            .attribute(QStringLiteral("usesAccessTokenForHTTPRemoteURLs"), Boolean, false)
            .attribute(QStringLiteral("defaultCloneProtocol"), Integer, 0)
            .attribute(QStringLiteral("privateSSHKeyFileURLString"), String)
            .attribute(QStringLiteral("valid"), Boolean, false)
            .attribute(QStringLiteral("offline"), Boolean, false)
            .attribute(QStringLiteral("markedForDeletion"), Boolean, false)
            .attribute(QStringLiteral("trustsServer"), Boolean, false)
            .attribute(QStringLiteral("serverTrustExceptionCookie"), AttributeType::Binary)
            .attribute(QStringLiteral("lastAccountUpdateDate"), Date)
            .attribute(QStringLiteral("lastOrganizationsUpdateDate"), Date)
            .toOne(QStringLiteral("service"), VLService::entityName(), QStringLiteral("accounts"))
            .toMany(QStringLiteral("organizations"), Account, QStringLiteral("members"))
            .toMany(QStringLiteral("members"), Account, QStringLiteral("organizations"))
            .toOne(QStringLiteral("parentGroup"), Account, QStringLiteral("subGroups"))
            .toMany(QStringLiteral("subGroups"), Account, QStringLiteral("parentGroup"))
            .toMany(QStringLiteral("accessibleGroups"), Account)
            .toMany(QStringLiteral("collaborationInviters"), Account, QStringLiteral("collaborators"))
            .toMany(QStringLiteral("collaborators"), Account, QStringLiteral("collaborationInviters"))
            .toMany(QStringLiteral("repositories"), VLServiceRepository::entityName(),
                    QStringLiteral("account"), Cascade)
            .toMany(QStringLiteral("accessibleRepositories"), VLServiceRepository::entityName(),
                    QStringLiteral("accessors"))
            .toMany(QStringLiteral("publicKeys"), VLServicePublicKey::entityName(), QStringLiteral("account"),
                    Cascade)
            .toMany(QStringLiteral("authoredPullRequests"), VLServicePullRequest::entityName(),
                    QStringLiteral("user"))
            .toMany(QStringLiteral("assignedPullRequests"), VLServicePullRequest::entityName(),
                    QStringLiteral("assignees"))
            .toMany(QStringLiteral("pullRequestBranches"), VLServicePullRequestBranch::entityName(),
                    QStringLiteral("user"))
            .toMany(QStringLiteral("pullRequestComments"), VLServicePullRequestComment::entityName(),
                    QStringLiteral("user"))
            .toMany(QStringLiteral("cloneActivities"), VLGitCloneActivity::entityName(),
                    QStringLiteral("serviceAccount")));
    // "account" is the owner, whose deletion removes this record; "accessors" are accounts that
    // can merely reach it. The parent is held as an identifier, so it need not be stored here at
    // all. Nothing cascades from this entity: its pull requests and their branches remain with an
    // empty "repository", and the git remotes remain as well. Note that scmType starts at 0 here
    // but at 1 in VLGitCloneActivity, so set it explicitly before comparing the two.
    model->addEntity(
        entity<VLServiceRepository>()
            .attribute(QStringLiteral("name"), String)
            .attribute(QStringLiteral("repositoryID"), String)
            .attribute(QStringLiteral("parentRepositoryID"), String)
            .attribute(QStringLiteral("title"), String)
            .attribute(QStringLiteral("userDescription"), String)
            .attribute(QStringLiteral("cloneURLString"), String)
            .attribute(QStringLiteral("sshURLString"), String)
            .attribute(QStringLiteral("forkURLString"), String)
            .attribute(QStringLiteral("webURLString"), String)
            .attribute(QStringLiteral("forks"), Integer, 0)
            .attribute(QStringLiteral("watchers"), Integer, 0)
            .attribute(QStringLiteral("forked"), Boolean, false)
            .attribute(QStringLiteral("accessType"), Integer, 0)
            .attribute(QStringLiteral("scmType"), Integer, 0)
            .attribute(QStringLiteral("lastCommitDate"), Date)
            .attribute(QStringLiteral("creationDate"), Date)
            .attribute(QStringLiteral("updatedDate"), Date)
            .toOne(QStringLiteral("account"), Account, QStringLiteral("repositories"))
            .toMany(QStringLiteral("accessors"), Account, QStringLiteral("accessibleRepositories"))
            .toMany(QStringLiteral("remotes"), VLGitRemote::entityName(), QStringLiteral("serviceRepository"))
            .toMany(QStringLiteral("pullRequests"), VLServicePullRequest::entityName(),
                    QStringLiteral("repository"))
            .toMany(QStringLiteral("pullRequestBranches"), VLServicePullRequestBranch::entityName(),
                    QStringLiteral("repository")));
    // Owned by its account and deleted with it. The record's own creationDate and the key's
    // publicKeyCreationDate are separate attributes, so a key may be much older than the record
    // that describes it.
    model->addEntity(entity<VLServicePublicKey>()
                         .attribute(QStringLiteral("uuid"), String)
                         .attribute(QStringLiteral("creationDate"), Date)
                         .attribute(QStringLiteral("lastUpdatedDate"), Date)
                         .attribute(QStringLiteral("publicKeyID"), String)
                         .attribute(QStringLiteral("name"), String)
                         .attribute(QStringLiteral("content"), String)
                         .attribute(QStringLiteral("publicKeyCreationDate"), Date)
                         .toOne(QStringLiteral("account"), Account, QStringLiteral("publicKeys")));
    // A pull request takes its branches along; losing its repository or its author only clears
    // the link (the clean-up removes pull requests of no repository).
    model->addEntity(entity<VLServicePullRequest>()
                         .attribute(QStringLiteral("uuid"), String)
                         .attribute(QStringLiteral("creationDate"), Date)
                         .attribute(QStringLiteral("lastModifiedDate"), Date)
                         .attribute(QStringLiteral("identifier"), String)
                         .attribute(QStringLiteral("number"), Integer, -1)
                         .attribute(QStringLiteral("title"), String)
                         .attribute(QStringLiteral("body"), String)
                         .attribute(QStringLiteral("state"), Integer, 0)
                         .attribute(QStringLiteral("createdAt"), Date)
                         .attribute(QStringLiteral("closedAt"), Date)
                         .attribute(QStringLiteral("mergedAt"), Date)
                         .attribute(QStringLiteral("lastLoadedDate"), Date)
                         .attribute(QStringLiteral("webURLString"), String)
                         .attribute(QStringLiteral("numberOfCommits"), Integer, -1)
                         .attribute(QStringLiteral("numberOfChangedFiles"), Integer, -1)
                         .attribute(QStringLiteral("numberOfComments"), Integer, -1)
                         .attribute(QStringLiteral("additions"), Integer, -1)
                         .attribute(QStringLiteral("deletions"), Integer, -1)
                         .attribute(QStringLiteral("version"), Integer, -1)
                         .attribute(QStringLiteral("mergeable"), Boolean, false)
                         .attribute(QStringLiteral("forkedRepository"), Boolean, false)
                         .attribute(QStringLiteral("draft"), Boolean, false)
                         .toOne(QStringLiteral("repository"), VLServiceRepository::entityName(),
                                QStringLiteral("pullRequests"))
                         .toOne(QStringLiteral("user"), Account, QStringLiteral("authoredPullRequests"))
                         .toMany(QStringLiteral("assignees"), Account, QStringLiteral("assignedPullRequests"))
                         .toOne(QStringLiteral("branch"), VLServicePullRequestBranch::entityName(),
                                QStringLiteral("headPullRequest"), Cascade)
                         .toOne(QStringLiteral("baseBranch"), VLServicePullRequestBranch::entityName(),
                                QStringLiteral("basePullRequest"), Cascade)
                         .toMany(QStringLiteral("comments"), VLServicePullRequestComment::entityName(),
                                 QStringLiteral("pullRequest"), Cascade));
    // The sync deletes obsolete comments one by one: a reply only loses a deleted parent.
    model->addEntity(entity<VLServicePullRequestComment>()
                         .attribute(QStringLiteral("uuid"), String)
                         .attribute(QStringLiteral("creationDate"), Date)
                         .attribute(QStringLiteral("lastModifiedDate"), Date)
                         .attribute(QStringLiteral("identifier"), String)
                         .attribute(QStringLiteral("version"), Integer, -1)
                         .attribute(QStringLiteral("body"), String)
                         .attribute(QStringLiteral("createdAt"), Date)
                         .attribute(QStringLiteral("updatedAt"), Date)
                         .attribute(QStringLiteral("webURLString"), String)
                         .toOne(QStringLiteral("pullRequest"), VLServicePullRequest::entityName(),
                                QStringLiteral("comments"))
                         .toOne(QStringLiteral("user"), Account, QStringLiteral("pullRequestComments"))
                         .toOne(QStringLiteral("parentComment"), VLServicePullRequestComment::entityName(),
                                QStringLiteral("childComments"))
                         .toMany(QStringLiteral("childComments"), VLServicePullRequestComment::entityName(),
                                 QStringLiteral("parentComment")));
    // Serves either as the head or as the base of a pull request, and each role has its own link
    // because each needs its own inverse: "branch" for the head, "baseBranch" for the base. Both
    // ends are to-one, so a record cannot be shared: two pull requests into the same base branch
    // need two records with equal refName. Deleting a pull request removes both of its branch
    // records, whereas deleting a branch record leaves the pull request with an empty link.
    model->addEntity(entity<VLServicePullRequestBranch>()
                         .attribute(QStringLiteral("uuid"), String)
                         .attribute(QStringLiteral("creationDate"), Date)
                         .attribute(QStringLiteral("lastModifiedDate"), Date)
                         .attribute(QStringLiteral("refName"), String)
                         .attribute(QStringLiteral("commitHash"), String)
                         .toOne(QStringLiteral("user"), Account, QStringLiteral("pullRequestBranches"))
                         .toOne(QStringLiteral("repository"), VLServiceRepository::entityName(),
                                QStringLiteral("pullRequestBranches"))
                         .toOne(QStringLiteral("headPullRequest"), VLServicePullRequest::entityName(),
                                QStringLiteral("branch"))
                         .toOne(QStringLiteral("basePullRequest"), VLServicePullRequest::entityName(),
                                QStringLiteral("baseBranch")));
    return model;
}

} // namespace

// The way to the model from outside this file. It takes no lock of its own and needs none: the
// static below is initialised once even if several threads arrive together, and afterwards the
// model is only read.
std::shared_ptr<const ManagedObjectModel> VLManagedObjectModel::sharedModel()
{
    // Built on the first call, while other callers arriving in the meantime wait for it to finish.
    // makeModel() must therefore not call back into sharedModel(), not even through a record
    // class, as that would enter the same initialisation again.
    static const std::shared_ptr<const ManagedObjectModel> model = makeModel();
    // Returned by value, so each holder shares ownership, and the model lives on at exit for as
    // long as someone still holds it, even after the static itself is gone.
    return model;
}
