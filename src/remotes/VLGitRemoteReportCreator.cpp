/*
 * Turns a repository's remotes into nested variant maps that a report can hold, reading stored
 * records and generated environments without changing either. createReport builds one map per
 * remote through dictionaryOfRemote, which calls the smaller helpers for branches, connection
 * settings, the service repository and the environments. Gaps are shown in two ways: some keys are
 * left out, others carry a "<null>" text, so a change to a helper should keep its own convention.
 * The one piece of shared state is the process-wide pull-request availability provider, read
 * afresh for each remote.
 */
#include "VLGitRemoteReportCreator.h"

#include "VLGitHelpers.h"
#include "VLGitRefSpec.h"
#include "VLGitRemote.h"
#include "VLGitRemoteBranch.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "VLGitRemoteConnectionOptions.h"
#include "VLGitRemoteInfo.h"
#include "VLGitRepository.h"
#include "VLServiceAccount.h"
#include "VLServicePullRequest.h"
#include "VLServiceRepository.h"

#include <QVariantList>

namespace {

// A key whose value is missing is left out.
void insertIfSet(QVariantMap& dictionary, const QString& key, const QString& value)
{
    if (!value.isEmpty())
        dictionary.insert(key, value);
}

// Serves both the head branch and the branch list, so an entry has the same shape in either place.
// Tracked refs are flattened to their full names, which keeps the map free of record pointers.
QVariantMap dictionaryOfRemoteBranch(const VLGitRemoteBranch& branch)
{
    QStringList trackedRefs;
    for (const auto& tracked : branch.allTrackedRefs())
        trackedRefs.append(tracked->fullRefName());
    QVariantMap dictionary{{QStringLiteral("fullRefName"), branch.fullRefName()},
                           {QStringLiteral("commitHash"), branch.commitHash()},
                           {QStringLiteral("trackedRefs"), trackedRefs},
                           {QStringLiteral("isHEAD"), branch.isHead()}};
    // An absent key means the branch gave an empty local name; the four keys above are present in
    // each entry, even with an empty value.
    insertIfSet(dictionary, QStringLiteral("localFullRefName"), branch.localFullRefName());
    insertIfSet(dictionary, QStringLiteral("localRefName"), branch.localRefName());
    return dictionary;
}

QVariantMap dictionaryOfConnectionOptions(const VLGitRemoteConnectionOptions& options)
{
    return {{QStringLiteral("accountIdentifier"), options.serviceAccountIdentifier()},
            {QStringLiteral("remoteURL"), options.remoteURL()},
            {QStringLiteral("privateKeyPath"), options.privateKeyPath()},
            {QStringLiteral("httpProxy"), options.httpProxy()},
            {QStringLiteral("skipsSSLCertificateVerification"), options.skipsSSLCertificateVerification()}};
}

// The provider lives in a function-local static, which is built on first use, so setting it does
// not depend on the initialization order of other source files. The reference is mutable because
// the setter assigns through it. Nothing locks it, so it has to be set before reports are created
// on other threads.
VLGitRemoteReportCreator::PullRequestAvailabilityProvider& pullRequestAvailabilityProvider()
{
    static VLGitRemoteReportCreator::PullRequestAvailabilityProvider provider;
    return provider;
}

// What a report shows for a missing record.
const QString NullText = QStringLiteral("<null>");

QVariantMap dictionaryOfServiceRepository(const VLServiceRepository& repository)
{
    QVariantMap dictionary{
        {QStringLiteral("identifier"), repository.objectID().uriRepresentation().toString()},
        {QStringLiteral("externalID"), repository.repositoryID()},
        {QStringLiteral("name"), repository.name()},
        {QStringLiteral("title"), repository.title()},
        {QStringLiteral("cloneURL"), repository.cloneURL().toString()},
        {QStringLiteral("forkURL"), repository.forkURL().toString()},
        {QStringLiteral("webURL"), repository.webURL().toString()},
        {QStringLiteral("sshURLString"), repository.sshURLString()}};
    // Both arms are wrapped in QVariant because a conditional expression needs one common type,
    // and a map and a string have none.
    const auto account = repository.account();
    dictionary.insert(QStringLiteral("account"),
                      account ? QVariant(account->dictionaryRepresentation()) : QVariant(NullText));
    QVariantList pullRequests;
    for (const auto& pullRequest : repository.allPullRequests())
        pullRequests.append(pullRequest->dictionaryRepresentation());
    // An empty list is reported as the null text here, unlike the branches and connection settings
    // of a remote, which stay empty lists. A reader of this key must therefore accept a string as
    // well as a list.
    dictionary.insert(QStringLiteral("pullRequests"),
                      pullRequests.isEmpty() ? QVariant(NullText) : QVariant(pullRequests));
    return dictionary;
}

QVariantMap environmentDictionary(const VLGitRemoteConnection& connection)
{
    const auto environment =
        VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(connection);
    QVariantMap dictionary;
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        dictionary.insert(it.key(), it.value());
    return dictionary;
}

QVariantMap dictionaryOfRemote(const VLGitRemote& remote)
{
    QVariantMap dictionary{{QStringLiteral("name"), remote.name()},
                           {QStringLiteral("fetchURL"), remote.url()},
                           {QStringLiteral("pushURL"), remote.pushURL()},
                           {QStringLiteral("skipsDefaultUpdate"), remote.skipsDefaultUpdate()},
                           {QStringLiteral("skipsFetchAll"), remote.skipsFetchAll()},
                           {QStringLiteral("svnRemote"), remote.isSVNRemote()},
                           {QStringLiteral("svnPrefix"), remote.svnPrefix()}};
    // Without a head branch the key is left out, not filled with the null text.
    if (const auto head = remote.headBranch())
        dictionary.insert(QStringLiteral("headBranch"), dictionaryOfRemoteBranch(*head));
    QVariantList settings;
    for (const auto& options : remote.allConnectionOptions())
        settings.append(dictionaryOfConnectionOptions(*options));
    dictionary.insert(QStringLiteral("connectionSettings"), settings);
    QVariantList branches;
    for (const auto& branch : remote.allRemoteBranches())
        branches.append(dictionaryOfRemoteBranch(*branch));
    dictionary.insert(QStringLiteral("branches"), branches);
    // Ties each report key to its refspec type. A further type shows up in the report only once it
    // has a row here; the loop below needs no change.
    const struct {
        const char* key;
        VLGitRefSpecType type;
    } lists[] = {{"fetchRefSpecs", VLGitRefSpecType::Fetch},
                 {"pushRefSpecs", VLGitRefSpecType::Push},
                 {"svnTrunkRefSpecs", VLGitRefSpecType::SVNFetch},
                 {"svnBranchRefSpecs", VLGitRefSpecType::SVNBranches},
                 {"svnTagRefSpecs", VLGitRefSpecType::SVNTags}};
    for (const auto& list : lists)
        dictionary.insert(QString::fromLatin1(list.key), remote.allRefSpecStrings(list.type));
    const auto serviceRepository = remote.serviceRepository();
    dictionary.insert(QStringLiteral("serviceRepository"),
                      serviceRepository ? QVariant(dictionaryOfServiceRepository(*serviceRepository))
                                        : QVariant(NullText));
    // An empty std::function tests false, which leaves the key out. With a provider the key is
    // present: a number that has a text gives that text, and one without gives "None", so "None"
    // and a missing key mean different things.
    if (const auto& availability = pullRequestAvailabilityProvider())
        dictionary.insert(QStringLiteral("pullRequestAvailability"),
                          VLGitHelpers::stringRepresentationForPullRequestAvailability(availability(remote))
                              .value_or(QStringLiteral("None")));
    // Kept in a named local because the entries of sides hold references to its connections; it
    // has to live until the loop below ends.
    const VLGitRemoteInfo info = VLGitRemoteInfo::remoteInfoWithRemote(remote);
    const struct {
        const char* environmentKey;
        const char* keychainKey;
        const VLGitRemoteConnectionPtr& connection;
    } sides[] = {{"downstreamCommandEnvironment", "downstreamKeychainItems", info.downstreamRemoteConnection},
                 {"upstreamCommandEnvironment", "upstreamKeychainItems", info.upstreamRemoteConnection}};
    for (const auto& side : sides) {
        // A side without a connection leaves out both of its keys. An empty environment map
        // therefore says that a connection exists but its generator gave no variables.
        if (!side.connection)
            continue;
        dictionary.insert(QString::fromLatin1(side.environmentKey), environmentDictionary(*side.connection));
        // The report lists no keychain items.
        dictionary.insert(QString::fromLatin1(side.keychainKey), QVariantList());
    }
    return dictionary;
}

} // namespace

// Replaces the provider for every report creator in the process; passing an empty function removes
// the availability key from later reports.
void VLGitRemoteReportCreator::setPullRequestAvailabilityProvider(PullRequestAvailabilityProvider provider)
{
    pullRequestAvailabilityProvider() = std::move(provider);
}

// The "remotes" key is present even for a repository without remotes, then with an empty list.
QVariantMap VLGitRemoteReportCreator::createReport() const
{
    QVariantList remotes;
    for (const auto& remote : repository()->allRemotes())
        remotes.append(dictionaryOfRemote(*remote));
    return {{QStringLiteral("remotes"), remotes}};
}
