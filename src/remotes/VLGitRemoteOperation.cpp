/*
 * Runs git commands that talk to a remote and turns their failures into errors that tell the user
 * what to do next. takeRemoteConnection comes first: it picks the connection of one side, adjusts
 * it to what git will really use and stores it. Each run then builds its environment from that
 * connection, remembers it and starts git with the operation's cancellation token. After a
 * failure, mappedErrorForGitError uses the remembered environment to find out how the password
 * question of that run was answered. The stored connection and the remembered environment are
 * shared between threads and guarded by m_mutex.
 */
#include "VLGitRemoteOperation.h"

#include "Error.h"
#include "GitArguments.h"
#include "GitCancellationToken.h"
#include "VLAppErrors.h"
#include "VLAskpassRunAnswers.h"
#include "VLGitConfigKeys.h"
#include "VLGitErrors.h"
#include "VLGitRemoteActivity.h"
#include "VLGitRemoteConnectionDoctor.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "VLGitRemoteURL.h"
#include "VLGitRepositoryQueue.h"
#include "VLGitURLHelpers.h"
#include "ZODivCommand.h"
#include "ZODivConfig.h"
#include "ZODivConstants.h"
#include "ZODivError.h"
#include "ZODivErrorClassifier.h"
#include "ZODivRefSpec.h"
#include "ZODivRepositoryCommand.h"
#include "ZODivSVNCommand.h"

#include <QCoreApplication>
#include <QUrl>

// m_remoteName is derived from the member m_remoteInfo, not from the parameter, which has been
// moved from by then. Members are initialised in the order of their declaration, so m_remoteInfo
// must stay declared before m_remoteName. Without a remote info, ZODivLocalRemoteName stands in
// for the name.
VLGitRemoteOperation::VLGitRemoteOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                                           const std::shared_ptr<VLGitRepository>& repository,
                                           std::optional<VLGitRemoteInfo> remoteInfo,
                                           VLGitRepositoryOperationTraits traits)
    : VLGitRepositoryOperation(std::move(managedObjectContext), repository, std::move(traits))
    , m_remoteInfo(std::move(remoteInfo))
    , m_remoteName(m_remoteInfo ? m_remoteInfo->name : QString::fromLatin1(ZODivLocalRemoteName))
    , m_cancellationToken(GitCancellationToken::make())
{
}

VLGitRemoteOperation::~VLGitRemoteOperation() = default;

// Returns a copy of the shared pointer, so the caller's connection stays alive and unchanged even
// when another thread stores a new one in the meantime.
VLGitRemoteConnectionPtr VLGitRemoteOperation::remoteConnection() const
{
    std::lock_guard lock(m_mutex);
    return m_remoteConnection;
}

void VLGitRemoteOperation::setRemoteConnection(VLGitRemoteConnectionPtr connection)
{
    std::lock_guard lock(m_mutex);
    m_remoteConnection = std::move(connection);
}

QString VLGitRemoteOperation::group() const
{
    return QString::fromLatin1(VLGitRemoteOperationTypeKey);
}

void VLGitRemoteOperation::cancel()
{
    // Flagged before git is stopped: the run ends at once, and its finish must read as cancelled.
    VLGitRepositoryOperation::cancel();
    // The same token is given to the commands started by runGitRemoteCommand and
    // executeGitRemoteCommand, so one cancel reaches whichever is running.
    m_cancellationToken->cancel();
}

// Tries the explanations from the most specific evidence to the most general, and the first match
// wins: the user declined the question, the stored password was refused, the typed one was
// refused, the URL carries a password, a credential helper answered, and last the doctor's
// diagnosis. A refused typed password is thus reported as such even when the URL holds a password
// as well.
ErrorPtr VLGitRemoteOperation::mappedErrorForGitError(const ErrorPtr& gitError) const
{
    const ErrorPtr mapped = VLGitRepositoryOperation::mappedErrorForGitError(gitError);
    // Without a remote info there is no remote to explain the failure by, so the general mapping
    // stands. Past this point the mapped error is not null, which withRemoteName and the reason
    // helpers rely on.
    if (!mapped || m_remoteInfo == std::nullopt)
        return mapped;
    QMap<QString, QString> runEnvironment;
    {
        // The lock ends with this block: remoteConnection(), called further down, takes the same
        // mutex.
        std::lock_guard lock(m_mutex);
        runEnvironment = m_lastRunEnvironment;
    }
    // git's "could not read Username" after the user cancelled the question is no missing password.
    if (VLAskpassRunAnswers::sharedAnswers().wasDeclinedByUser(
            runEnvironment.value(QStringLiteral("VELTO_ASKPASS_RUN"))))
        return VLAppErrors::appCancellationError();
    // git asks for a password once a run: the kept one it got was refused, and nobody was asked.
    if (VLGitRemoteConnectionDoctor::validateGitRemoteConnectionError(mapped) &&
        VLAskpassRunAnswers::sharedAnswers().wasStoredSecretRefusedInRun(
            runEnvironment.value(QStringLiteral("VELTO_ASKPASS_RUN"))))
        return withRemoteName(withStoredSecretRefusedReason(mapped));
    // Asks for the exact authentication code, while the check before it accepts whatever the
    // doctor counts as a connection error.
    if (mapped->code() == int(VLGitErrorCode::VLGitRemoteAuthenticationError) &&
        VLAskpassRunAnswers::sharedAnswers().didUserTypePasswordInRun(
            runEnvironment.value(QStringLiteral("VELTO_ASKPASS_RUN"))))
        return withRemoteName(withTypedPasswordRefusedReason(mapped));
    // git sends a password written in the URL without asking anybody, so no prompt can mend it.
    if (mapped->code() == int(VLGitErrorCode::VLGitRemoteAuthenticationError) && usedURLWithPassword()) {
        // Only the failure reason is replaced. Domain, code and the other entries stay, so code
        // that decides by the error code still works. The single arg() fills both places of %1:
        // for "origin" the text names remote “origin” and the command “git remote set-url origin”.
        QVariantMap userInfo = mapped->userInfo();
        userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                        QCoreApplication::translate(
                            "VLGitRemoteOperation",
                            "The server refused the password written in the URL of remote “%1”, which Git "
                            "sends without asking. Run “git remote set-url %1” in a terminal with the URL "
                            "without the password: you are then asked for it, and can keep it in the "
                            "keyring.")
                            .arg(m_remoteName));
        return withRemoteName(Error::make(mapped->domain(), mapped->code(), userInfo));
    }
    // Attended, the keyring's answers are told to Velto (above): nobody else was asked, so the
    // password came from the user's credential helper, which git has told to forget it.
    if (mapped->code() == int(VLGitErrorCode::VLGitRemoteAuthenticationError) && !m_unattended)
        if (const QStringList helpers = credentialHelpersOfHTTPRemote(); !helpers.isEmpty()) {
            // The message has the outer quotes and the separator supplies the inner ones: the
            // helpers cache and store come out as “cache”, “store”.
            QVariantMap userInfo = mapped->userInfo();
            userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                            QCoreApplication::translate(
                                "VLGitRemoteOperation",
                                "The server refused the password that Git's credential helper “%1” gave for "
                                "remote “%2”, and Git has told the helper to forget it. Try again: you are "
                                "then asked for the password.")
                                .arg(helpers.join(QStringLiteral("”, “")), m_remoteName));
            return withRemoteName(Error::make(mapped->domain(), mapped->code(), userInfo));
        }
    // Null when takeRemoteConnection was not called or did not get as far as storing one; the
    // mapped error then goes out with just the remote's name added.
    const VLGitRemoteConnectionPtr connection = remoteConnection();
    if (connection)
        if (ErrorPtr diagnosed = VLGitRemoteConnectionDoctor::diagnosedErrorWithRemoteConnection(
                *connection, mapped, runEnvironment)) {
            // The reason is changed just for a missing keychain item in an unattended run. Other
            // diagnoses keep the doctor's wording.
            if (m_unattended &&
                diagnosed->code() == int(VLGitErrorCode::VLGitRemoteConnectionKeychainItemNotFoundError))
                diagnosed = withUnattendedReason(diagnosed, *connection);
            return withRemoteName(diagnosed);
        }
    return withRemoteName(mapped);
}

// Nobody was there to answer git's question: the way out is a fetch the user runs, whose question
// can be answered and remembered. The server is named without its user, which may be a token.
ErrorPtr VLGitRemoteOperation::withUnattendedReason(const ErrorPtr& error,
                                                    const VLGitRemoteConnection& connection) const
{
    QUrl server(connection.remoteURL);
    server.setUserInfo(QString());
    server.setPath(QString());
    server.setQuery(QString());
    server.setFragment(QString());
    // A URL without a host, such as the local path "/srv/app.git", leaves no server to name, so
    // the message speaks of the remote alone.
    const QString reason = server.host().isEmpty()
                               ? QCoreApplication::translate("VLGitRemoteOperation",
                                                             "The automatic fetch asks no questions, and no "
                                                             "password is stored for remote “%1”. Fetch it "
                                                             "yourself and tick “Remember in the keyring”: "
                                                             "the automatic fetches then use that password.")
                                     .arg(m_remoteName)
                               : QCoreApplication::translate("VLGitRemoteOperation",
                                                             "The automatic fetch asks no questions, and no "
                                                             "password is stored for %1. Fetch remote “%2” "
                                                             "yourself and tick “Remember in the keyring”: "
                                                             "the automatic fetches then use that password.")
                                     .arg(server.toString(), m_remoteName);
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey), reason);
    return Error::make(error->domain(), error->code(), userInfo);
}

ErrorPtr VLGitRemoteOperation::withTypedPasswordRefusedReason(const ErrorPtr& error) const
{
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    QCoreApplication::translate("VLGitRemoteOperation",
                                                "The server refused the password you typed for remote “%1”. "
                                                "Try again, and check the user name in the remote's URL.")
                        .arg(m_remoteName));
    return Error::make(error->domain(), error->code(), userInfo);
}

// Reads the URL from the configuration and not from the stored connection, because
// connectionToTheURLGitUses strips the password from the URL it puts there.
bool VLGitRemoteOperation::usedURLWithPassword() const
{
    if (m_remoteName.isEmpty())
        return false;
    const ZODivConfig config = ZODivConfig::configWithRepository(gitRepository());
    const QString section = QStringLiteral("remote.") + m_remoteName;
    const VLGitRemoteOperationType type = remoteOperationType();
    const bool pushes = type == VLGitRemoteOperationType::Push || type == VLGitRemoteOperationType::LFSPush;
    std::optional<QString> url =
        pushes ? config.valueForKey(section + QStringLiteral(".pushurl"), nullptr) : std::nullopt;
    if (!url)
        url = config.valueForKey(section + QStringLiteral(".url"), nullptr);
    return url && !QUrl(*url).password().isEmpty();
}

QStringList VLGitRemoteOperation::credentialHelpersOfHTTPRemote() const
{
    // An empty list means that no helper can be blamed. That includes remotes not reached over
    // HTTP, since git does not ask credential helpers for an SSH login.
    const VLGitRemoteConnectionPtr connection = remoteConnection();
    if (!connection || !VLGitRemoteURL(connection->remoteURL).isHTTPProtocol())
        return {};
    // An empty value clears the helpers named before it.
    const QStringList values = ZODivConfig::configWithRepository(gitRepository())
                                   .valuesForKey(QStringLiteral("credential.helper"), nullptr);
    // For the values "store", "", "cache" the last empty one is at 1, so mid(2) leaves "cache".
    // Without an empty value lastIndexOf gives -1, and mid(0) keeps the whole list.
    const qsizetype reset = values.lastIndexOf(QString());
    return values.mid(reset + 1);
}

ErrorPtr VLGitRemoteOperation::withStoredSecretRefusedReason(const ErrorPtr& error) const
{
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                    QCoreApplication::translate("VLGitRemoteOperation",
                                                "The server refused the password kept in the keyring for "
                                                "remote “%1”. Try again: you are then "
                                                "asked for the password, and “Remember in the keyring” "
                                                "replaces the kept one.")
                        .arg(m_remoteName));
    return Error::make(error->domain(), error->code(), userInfo);
}

// Both ways of starting a command get their environment here, so that the remembered one belongs
// to the latest run. A failure has to be mapped before the next run begins, or it would be judged
// by the wrong run's answers.
QMap<QString, QString> VLGitRemoteOperation::environmentOfNewRun()
{
    // Built before the lock is taken, because remoteCommandEnvironment() calls remoteConnection(),
    // which locks the same mutex.
    QMap<QString, QString> environment = remoteCommandEnvironment();
    std::lock_guard lock(m_mutex);
    m_lastRunEnvironment = environment;
    return environment;
}

// Expects an error that is not null. The name goes in under its own key, so that whoever shows the
// error can tell which remote failed without reading the message.
ErrorPtr VLGitRemoteOperation::withRemoteName(const ErrorPtr& error) const
{
    QVariantMap userInfo = error->userInfo();
    userInfo.insert(QString::fromLatin1(VLGitRemoteNameErrorKey), m_remoteName);
    return Error::make(error->domain(), error->code(), userInfo);
}

QMap<QString, QString> VLGitRemoteOperation::remoteCommandEnvironment() const
{
    const VLGitRemoteConnectionPtr connection = remoteConnection();
    using Interaction = VLGitRemoteConnectionEnvironmentGenerator::Interaction;
    // Without a connection the environment starts empty. The interaction mode is decided here, so
    // m_unattended has to be set before a run starts.
    QMap<QString, QString> environment =
        connection ? VLGitRemoteConnectionEnvironmentGenerator::environmentForRemoteConnection(
                         *connection, m_unattended ? Interaction::Unattended : Interaction::MayAskUser)
                   : QMap<QString, QString>();
    const QString serverKey = QStringLiteral("VELTO_ASKPASS_SERVER_URL");
    const VLGitRemoteOperationType type = remoteOperationType();
    // Fetches and other operations that do not push are done here; the rest widens the environment
    // for pushes.
    if (m_remoteName.isEmpty() ||
        (type != VLGitRemoteOperationType::Push && type != VLGitRemoteOperationType::LFSPush))
        return environment;
    // git pushes through the remote's own proxy key, the fetch side's, before any other: a push
    // side with a proxy of its own went through the fetch side's.
    if (const QString proxy = environment.value(QStringLiteral("http_proxy"));
        !proxy.isEmpty() && m_remoteInfo && !m_remoteInfo->isSVNRemote)
        VLGitRemoteConnectionEnvironmentGenerator::addConfigurationValue(
            environment, QStringLiteral("remote.%1.proxy").arg(m_remoteName), proxy);
    // With no server named for the connection there is no list to extend, and git need not be
    // asked for the push URLs.
    if (!environment.contains(serverKey))
        return environment;
    // git pushes to every push URL of the remote, as its `insteadOf` and `pushInsteadOf` rewrite
    // them, and each one's server may ask for a login; the connection is that of the last. The
    // configured push URLs alone missed a rewritten one's server, whose login nobody was asked.
    QStringList servers{environment.value(serverKey)};
    ErrorPtr ignored;
    // The "--" keeps a remote name that begins with a dash from being read as an option. A failure
    // is not reported: the push then goes ahead with the connection's server alone.
    const std::optional<QByteArray> pushURLs = ZODivRepositoryCommand::outputOfRun(
        gitRepository(),
        GitArguments{QStringLiteral("remote"), QStringLiteral("get-url"), QStringLiteral("--push"),
                     QStringLiteral("--all"), QStringLiteral("--"), m_remoteName},
        ZODivRepositoryCommand::Scope::GitDirectory, &ignored);
    // git prints one URL per line. Missing output becomes an empty list, so the loop does not run.
    // Push URLs that give the same server string add it once.
    for (const QByteArray& pushURL : pushURLs ? pushURLs->split('\n') : QList<QByteArray>()) {
        const QString server = VLGitRemoteConnectionEnvironmentGenerator::askpassServerURLString(
            VLGitURLHelpers::URLWithGitURLString(QString::fromUtf8(pushURL.trimmed())));
        if (!server.isEmpty() && !servers.contains(server))
            servers.append(server);
    }
    // One variable has to carry all the servers, so they are joined by spaces into a single
    // string.
    environment.insert(serverKey, servers.join(QLatin1Char(' ')));
    return environment;
}

// Runs git to its end and hands back its standard output. Unlike executeGitRemoteCommand it does
// not finish the operation on failure: it returns nullopt with the error set, and the caller
// decides. A successful command that prints nothing gives an empty array, which is not the same as
// nullopt.
std::optional<QByteArray> VLGitRemoteOperation::runGitRemoteCommand(const GitArguments& arguments,
                                                                    ErrorPtr* error)
{
    // A bare repository has no working tree to run in, so the scope falls back to the git
    // directory.
    std::optional<GitRunRequest> request =
        ZODivRepositoryCommand::request(gitRepository(), arguments,
                                        gitRepository().isBare() ? ZODivRepositoryCommand::Scope::GitDirectory
                                                                 : ZODivRepositoryCommand::Scope::WorkingTree,
                                        error);
    if (!request)
        return std::nullopt;
    const QMap<QString, QString> environment = environmentOfNewRun();
    // Inserted after the request was built, so the connection's values replace entries of the same
    // name in it.
    for (auto it = environment.cbegin(); it != environment.cend(); ++it)
        request->environment.insert(it.key(), it.value());
    request->cancellationToken = m_cancellationToken;
    const GitRunResult result = GitRunner::run(*request);
    if (result.succeeded())
        return result.standardOutput;
    ::setError(error, ZODivErrorClassifier::errorForRun(*request, result));
    return std::nullopt;
}

void VLGitRemoteOperation::executeGitSVNCommand(std::unique_ptr<ZODivSVNCommand> command)
{
    if (m_remoteInfo)
        command->setUserName(QUrl(m_remoteInfo->url).userName());
    executeGitRemoteCommand(std::move(command));
}

// Finishes the operation when the command failed. After a success the operation is still open, and
// the caller has to go on and finish it.
void VLGitRemoteOperation::executeGitRemoteCommand(std::unique_ptr<ZODivCommand> command)
{
    command->setIdentifier(
        ZODivCommand::fullCommandIdentifierWithComponents({command->gitCommand(), command->gitCommand()}));
    command->addEnvironment(environmentOfNewRun());
    command->setCancellationToken(m_cancellationToken);
    // The handler captures this without owning it; the command that holds the handler is itself
    // kept by the operation, in m_gitCommand.
    command->setProgressHandler([this](const ZODivCommandProgress& progress) {
        updateProgress([&progress](VLProgress& own) {
            own.setValue(progress.overallProgress());
            own.setOutput(progress.currentProgressOutput());
        });
        // Announced after updateProgress, so that whoever reacts reads the new value and output.
        operationDidUpdateProgress();
        gitProgressDidChange();
    });
    // Stored before the start, so that code called during the run finds the command here. A second
    // call replaces the command of the first, whose results must have been read by then.
    m_gitCommand = std::move(command);
    m_gitCommand->start();
    if (const ErrorPtr error = m_gitCommand->error())
        finishWithError(error);
}

// Chooses and stores the connection for one side, and has to succeed before a command is run for a
// remote. On false the operation has already been finished with an error, so the caller just
// returns. Without a remote info it returns true and stores nothing.
bool VLGitRemoteOperation::takeRemoteConnection(VLGitRemoteConnectionType side)
{
    if (!m_remoteInfo)
        return true;
    VLGitRemoteConnectionPtr connection = side == VLGitRemoteConnectionType::Downstream
                                              ? m_remoteInfo->downstreamRemoteConnection
                                              : m_remoteInfo->upstreamRemoteConnection;
    // The snapshot has no connection for a side without a URL.
    if (!connection) {
        finishWithError(VLGitErrors::appGitErrorWithCode(
            VLGitErrorCode::VLGitRemoteConnectionNotConfiguredError,
            {{QString::fromLatin1(VLGitRemoteNameErrorKey), m_remoteName},
             {QString::fromLatin1(ErrorFailureReasonKey),
              QCoreApplication::translate("VLGitRemoteOperation", "The remote “%1” has no URL to connect to.")
                  .arg(m_remoteName)}}));
        return false;
    }
    // Renamed or deleted in a terminal since it was chosen, the remote's name would reach git as a
    // path or URL: a folder of that name in the working tree would be fetched from.
    const ZODivConfig config = ZODivConfig::configWithRepository(gitRepository());
    // The check is skipped for a git-svn remote, which is not looked up under remote.<name>.url.
    if (!m_remoteInfo->isSVNRemote &&
        !config.valueForKey(QStringLiteral("remote.%1.url").arg(m_remoteName), nullptr)) {
        finishWithError(VLGitErrors::appGitErrorWithCode(
            VLGitErrorCode::VLGitRemoteConnectionNotConfiguredError,
            {{QString::fromLatin1(VLGitRemoteNameErrorKey), m_remoteName},
             {QString::fromLatin1(ErrorFailureReasonKey),
              QCoreApplication::translate("VLGitRemoteOperation",
                                          "The remote “%1” is no longer in this repository: it was renamed "
                                          "or deleted since it was chosen. Nothing was done; choose the "
                                          "remote again.")
                  .arg(m_remoteName)}}));
        return false;
    }
    // The order matters: the first step tests the protocol of the URL as the connection holds it,
    // before git's rewriting. The second copies the connection it is given, so the proxy and
    // certificate settings chosen by the first are kept.
    if (!m_remoteInfo->isSVNRemote) {
        connection = connectionWithTheSettingsOfItsSide(std::move(connection), side, config);
        connection = connectionToTheURLGitUses(std::move(connection), side);
    }
    // Stored only now that both adjustments are made, so other threads do not see a half-adjusted
    // connection.
    setRemoteConnection(std::move(connection));
    return true;
}

// With a proxy or an unchecked certificate for the push URL of its own, a fetch went through that
// proxy and skipped the check the push alone was to skip: git fetches through the remote's `proxy`
// key, else its configured `http.proxy`, never through `pushProxy`. A push without a value of its
// own takes the remote's, as git pushes through the remote's proxy.
VLGitRemoteConnectionPtr VLGitRemoteOperation::connectionWithTheSettingsOfItsSide(
    VLGitRemoteConnectionPtr connection, VLGitRemoteConnectionType side, const ZODivConfig& config) const
{
    // Stored options are found by their URL, so when both sides have the same URL they cannot be
    // told apart and the configuration has to decide. With different URLs each side already has
    // its own. Proxy and certificate settings matter for HTTP alone.
    if (m_remoteInfo->pushURL != m_remoteInfo->url || !VLGitRemoteURL(connection->remoteURL).isHTTPProtocol())
        return connection;
    // Takes one of the key functions of VLGitConfigKeys, which give the key's name for a side, and
    // reads that key of this remote. A missing key reads as empty.
    const auto value = [&](QString (*key)(VLGitRemoteConnectionType)) {
        const auto read = [&](VLGitRemoteConnectionType keySide) {
            return config.valueForKey(QStringLiteral("remote.%1.%2").arg(m_remoteName, key(keySide)), nullptr)
                .value_or(QString());
        };
        const QString own = side == VLGitRemoteConnectionType::Upstream ? read(side) : QString();
        return own.isEmpty() ? read(VLGitRemoteConnectionType::Downstream) : own;
    };
    const QString proxy = value(&VLGitConfigKeys::proxyKey);
    const QUrl proxyURL = proxy.isEmpty() ? QUrl() : QUrl(proxy);
    const bool skipsSSLVerification = value(&VLGitConfigKeys::sslVerifyKey) == QLatin1String("true");
    // Nothing to change, so the snapshot's own object is handed on without a copy.
    if (proxyURL == connection->httpProxyURL && skipsSSLVerification == connection->skipsSSLVerification)
        return connection;
    // Changed in a copy, because the original is shared with m_remoteInfo and with copies of that
    // snapshot, which other operations may be using.
    auto own = std::make_shared<VLGitRemoteConnection>(*connection);
    own->httpProxyURL = proxyURL;
    own->skipsSSLVerification = skipsSSLVerification;
    return own;
}

// The askpass helper answers only the server of the connection, and from the keychain item of its
// URL: a remote named by a shortcut that git rewrites ("lh:app.git" for "http://host/git/app.git")
// got no password from the keychain, nor was anybody asked. A connection of an account or with a key
// of Velto's keeps its own.
VLGitRemoteConnectionPtr VLGitRemoteOperation::connectionToTheURLGitUses(VLGitRemoteConnectionPtr connection,
                                                                         VLGitRemoteConnectionType side) const
{
    if (!connection->serviceAccountIdentifier.isEmpty() ||
        connection->isAuthenticationMethodSSHPrivateKey() ||
        connection->isAuthenticationMethodServiceAPIAccessToken())
        return connection;
    GitArguments arguments{QStringLiteral("remote"), QStringLiteral("get-url")};
    // For the push side git is asked for the push URL, which is the fetch URL when no other is
    // configured.
    arguments.addIf(side == VLGitRemoteConnectionType::Upstream, QStringLiteral("--push"))
        .add({QStringLiteral("--"), m_remoteName});
    ErrorPtr ignored;
    const std::optional<QByteArray> output = ZODivRepositoryCommand::outputOfRun(
        gitRepository(), arguments, ZODivRepositoryCommand::Scope::GitDirectory, &ignored);
    // When git cannot name the URL, the connection is used as it was stored.
    if (!output)
        return connection;
    // The password is removed before the URL goes into a connection. The result passes through
    // VLGitRemoteURL, as does the connection's URL in the comparison below, so that both have the
    // same form.
    const QString used =
        VLGitRemoteURL(VLGitURLHelpers::URLStringWithoutPassword(QString::fromUtf8(output->trimmed())))
            .URLString();
    if (used.isEmpty() || used == VLGitRemoteURL(connection->remoteURL).URLString())
        return connection;
    auto rewritten = std::make_shared<VLGitRemoteConnection>(*connection);
    // What depends on the URL is taken from a fresh connection to it: the authentication method
    // and the URL that credentials are stored under. The rest, such as the proxy, comes from the
    // copy.
    const auto ofURL = VLGitRemoteConnection::remoteConnectionWithRemoteURL(used);
    rewritten->remoteURL = used;
    rewritten->authenticationMethod = ofURL->authenticationMethod;
    rewritten->credentialsStoreRemoteURL = ofURL->credentialsStoreRemoteURL;
    return rewritten;
}

// True does not promise a refspec: an empty text is accepted and leaves refSpec without a value.
// On false the operation has been finished with an InvalidArgument error that carries the text, so
// the caller must return without running git.
bool VLGitRemoteOperation::refSpecFromString(const QString& text, std::optional<ZODivRefSpec>& refSpec)
{
    // Cleared first, so that no value from an earlier call is left behind when the text is empty.
    refSpec.reset();
    if (text.isEmpty())
        return true;
    refSpec = ZODivRefSpec::refSpecFromString(text);
    if (!refSpec)
        finishWithError(Error::make(QString::fromLatin1(ZODivErrorDomain),
                                    int(ZODivErrorCode::InvalidArgument),
                                    {{QString::fromLatin1(ZODivRevisionErrorKey), text}}));
    return refSpec.has_value();
}
