/*
 * Checks, against literal expected values, the path from a remote's address to what git is given:
 * the address is parsed into parts, a connection is built from it with a way to log in, and a
 * generator turns that connection into environment variables. The broadest environment test
 * compares whole maps, so an extra variable fails it just as a missing one does. Refspec texts and
 * configuration key names are checked as tables of input and expected output. The helpers and
 * constants of the unnamed namespace are shared between tests and stay unchanged.
 */
#include "VLGitConfigKeys.h"
#include "VLGitRefSpec.h"
#include "VLGitRefSpecInfo.h"
#include "VLGitRemoteConnection.h"
#include "VLGitRemoteConnectionEnvironmentGenerator.h"
#include "VLGitRemoteURL.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

namespace {

using Environment = QMap<QString, QString>;

// Leaves the interaction unset, so results show the generator's default. The helper paths contain
// a space, which shows where quoting matters: git hands GIT_SSH_COMMAND to a shell, while GIT_SSH
// and the askpass variables are plain program paths.
Environment environmentOf(const VLGitRemoteConnection& connection,
                          const QString& display = QStringLiteral(":7"))
{
    return VLGitRemoteConnectionEnvironmentGenerator(
               connection, display, QUrl::fromLocalFile(QStringLiteral("/opt/Velto App/VeltoAskpass")),
               QUrl::fromLocalFile(QStringLiteral("/opt/Velto App/VeltoSSH")))
        .makeGitCommandEnvironmentVariables();
}

// The part of the map shared by connections that may need an answer from the helper. DISPLAY has
// to equal the default argument of environmentOf, or the whole-map comparisons fail. With "force",
// ssh turns to the helper even when it has a terminal.
const Environment Askpass{{"GIT_ASKPASS", "/opt/Velto App/VeltoAskpass"},
                          {"SSH_ASKPASS", "/opt/Velto App/VeltoAskpass"},
                          {"DISPLAY", ":7"},
                          {"SSH_ASKPASS_REQUIRE", "force"}};

// Takes the base map by value, so Askpass itself is not altered by the entries a test adds.
Environment with(Environment environment, const Environment& more)
{
    // QMap::insert replaces the value of a key already present, so an entry in more wins over the
    // base.
    for (auto it = more.cbegin(); it != more.cend(); ++it)
        environment.insert(it.key(), it.value());
    return environment;
}

} // namespace

// The host:path form carries no scheme, so ssh is expected, and its path gains a leading slash
// where it lacks one: host:repo gives /repo, while host:/srv/repo stays /srv/repo. A bare absolute
// path reads as a file URL.
TEST(VLGitRemoteURL, readsURLsSCPAddressesAndPathsThroughOneNormalizedURL)
{
    struct Case {
        const char* string;
        const char* scheme;
        const char* user;
        const char* host;
        // -1 stands for an address that names no port; a scheme's default is not filled in, so
        // git@host:team/repo.git expects -1 and not 22.
        int port;
        const char* path;
        const char* repositoryName;
        bool valid;
        bool scp;
    };
    // The ext:: row holds a colon just as host:repo does, yet must not pass for a host and a path:
    // in git that prefix names a transport which runs a command. The row with a leading dash is
    // invalid too, since a git command line would read it as an option.
    const Case cases[] = {
        {"git@host:team/repo.git", "ssh", "git", "host", -1, "/team/repo.git", "repo", true, true},
        {"host:repo", "ssh", "", "host", -1, "/repo", "repo", true, true},
        {"host:/srv/repo", "ssh", "", "host", -1, "/srv/repo", "repo", true, true},
        {"https://user@host:8443/team/repo", "https", "user", "host", 8443, "/team/repo", "repo", true,
         false},
        {"/Users/me/repo.git", "file", "", "", -1, "/Users/me/repo.git", "repo", true, false},
        {"https://host", "https", "", "host", -1, "", "", true, false},
        // A pasted address often ends in a slash; git names the clone after the folder all the same.
        {"https://host/team/repo.git/", "https", "", "host", -1, "/team/repo.git/", "repo", true, false},
        {"svn+ssh://me@svn.example.com/trunk", "svn+ssh", "me", "svn.example.com", -1, "/trunk", "trunk",
         true, false},
        {"barehost", "", "", "", -1, "", "", false, false},
        {"ftp:///nohost", "ftp", "", "", -1, "/nohost", "", false, false},
        {"ext::sh -c touch% /tmp/pwned", "", "", "", -1, "", "", false, false},
        {"-uhelp", "", "", "", -1, "", "", false, false},
    };
    for (const Case& c : cases) {
        const VLGitRemoteURL url(QString::fromUtf8(c.string));
        // Names the row in a failure, which otherwise shows just the two differing values.
        SCOPED_TRACE(c.string);
        EXPECT_EQ(url.scheme(), c.scheme);
        EXPECT_EQ(url.username(), c.user);
        EXPECT_EQ(url.host(), c.host);
        EXPECT_EQ(url.port().value_or(-1), c.port);
        EXPECT_EQ(url.path(), c.path);
        EXPECT_EQ(url.repositoryName(), c.repositoryName);
        EXPECT_EQ(url.isValid(), c.valid);
        EXPECT_EQ(url.isSCPStyleSSH(), c.scp);
    }
    // The host:path form counts as ssh although no scheme is written, and a local path as an
    // address without a login.
    EXPECT_TRUE(VLGitRemoteURL("host:repo").isSSHProtocol());
    EXPECT_TRUE(VLGitRemoteURL("/Users/me/repo.git").isAnonymousProtocol());
}

TEST(VLGitRemoteURL, settingTheUserKeepsTheFormOfTheAddress)
{
    struct Case {
        const char* before;
        const char* user;
        const char* after;
    };
    for (const Case& c :
         {Case{"git@host:team/repo.git", "me", "me@host:team/repo.git"},
          Case{"host:repo", "me", "me@host:repo"},
          Case{"https://host/team/repo", "me", "https://me@host/team/repo"},
          Case{"https://me@host/r", "me", "https://me@host/r"}, Case{"barehost", "me", "barehost"}}) {
        VLGitRemoteURL url(QString::fromUtf8(c.before));
        url.setUsername(QString::fromUtf8(c.user));
        EXPECT_EQ(url.URLString(), c.after) << c.before;
    }
}

TEST(VLGitRemoteConnection, aURLAloneNeedsAPasswordOnlyWhereGitMayAskForOne)
{
    // This address has several parts that must not reach the store's key: the path, the query, the
    // default port 443 and the capitals of the host. Scheme, user and host remain, so the entry
    // does not depend on the repository. The user keeps its capital, since user names may differ
    // by case.
    const auto https =
        VLGitRemoteConnection::remoteConnectionWithRemoteURL("https://Me@Example.COM:443/team/app.git?x=1");
    EXPECT_TRUE(https->isAuthenticationMethodPassword());
    EXPECT_EQ(https->credentialsStoreRemoteURL.toString(), "https://Me@example.com");
    EXPECT_TRUE(https->isGitSCMType());
    EXPECT_FALSE(https->skipsSSLVerification);
    // git's own protocol and the two local forms have no login step, so there is nothing to look
    // up and the store URL stays invalid.
    for (const char* anonymous : {"git://example.com/app.git", "/srv/app.git", "file:///srv/app.git"}) {
        const auto connection =
            VLGitRemoteConnection::remoteConnectionWithRemoteURL(QString::fromUtf8(anonymous));
        EXPECT_TRUE(connection->isAuthenticationMethodNone()) << anonymous;
        EXPECT_FALSE(connection->credentialsStoreRemoteURL.isValid()) << anonymous;
    }
    // The key's path also serves as the account its passphrase is kept under, so it is normalized
    // first: with "/../.ssh" folded away, both spellings of the path lead to one entry.
    const auto key = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        "git@host:a.git", QUrl::fromLocalFile("/home/me/.ssh/../.ssh/id_ed25519"));
    EXPECT_EQ(key->credentialsStorePrivateKeyPath, "/home/me/.ssh/id_ed25519");
    EXPECT_EQ(key->credentialsStorePrivateKeyIdentifier, "com.kadrano.Velto2.PrivateKey");
}

// What each kind of connection gives git: keychain keys and helpers, never a secret.
TEST(VLGitRemoteConnectionEnvironmentGenerator, givesEachKindOfConnectionItsVariables)
{
    const auto password =
        VLGitRemoteConnection::remoteConnectionWithRemoteURL("https://me@example.com/app.git");
    // The helper gets two URLs, one with the user and one with the server alone. git reads as many
    // KEY and VALUE pairs as GIT_CONFIG_COUNT says, from index 0, and fails on a missing one, so
    // count and numbering must agree. Together the two settings end a transfer that stays below 1
    // byte per second for 300 seconds.
    EXPECT_EQ(environmentOf(*password), with(Askpass, {{"VELTO_ASKPASS_REMOTE_URL", "https://me@example.com"},
                                                       {"VELTO_ASKPASS_SERVER_URL", "https://example.com"},
                                                       {"GIT_CONFIG_COUNT", "2"},
                                                       {"GIT_CONFIG_KEY_0", "http.lowSpeedLimit"},
                                                       {"GIT_CONFIG_VALUE_0", "1"},
                                                       {"GIT_CONFIG_KEY_1", "http.lowSpeedTime"},
                                                       {"GIT_CONFIG_VALUE_1", "300"}}));

    // The proxy is passed in three places: http_proxy in lower case, because curl ignores the
    // upper-case form for http, HTTPS_PROXY, and a setting bound to this remote's URL, which ranks
    // above a general http.proxy of the user. That setting takes index 2, so the count rises from
    // 2 to 3.
    auto proxied = VLGitRemoteConnection::remoteConnectionWithRemoteURL("https://example.com/app.git");
    proxied->httpProxyURL = QUrl("http://proxy:3128");
    proxied->skipsSSLVerification = true;
    EXPECT_EQ(environmentOf(*proxied),
              with(Askpass, {{"VELTO_ASKPASS_REMOTE_URL", "https://example.com"},
                             {"VELTO_ASKPASS_SERVER_URL", "https://example.com"},
                             {"http_proxy", "http://proxy:3128"},
                             {"HTTPS_PROXY", "http://proxy:3128"},
                             {"GIT_CONFIG_COUNT", "3"},
                             {"GIT_CONFIG_KEY_0", "http.lowSpeedLimit"},
                             {"GIT_CONFIG_VALUE_0", "1"},
                             {"GIT_CONFIG_KEY_1", "http.lowSpeedTime"},
                             {"GIT_CONFIG_VALUE_1", "300"},
                             {"GIT_CONFIG_KEY_2", "http.https://example.com/app.git.proxy"},
                             {"GIT_CONFIG_VALUE_2", "http://proxy:3128"},
                             {"GIT_SSL_NO_VERIFY", "true"}}));
    // Without TLS there is no certificate to check, so the flag on an http address is not passed
    // on.
    auto plainHTTP = VLGitRemoteConnection::remoteConnectionWithRemoteURL("http://example.com/app.git");
    plainHTTP->skipsSSLVerification = true;
    EXPECT_FALSE(environmentOf(*plainHTTP).contains("GIT_SSL_NO_VERIFY"));

    // The wrapper as a quoted command, so that a user's core.sshCommand does not win over the key.
    const auto key = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        "svn+ssh://me@svn.example.com/repo", QUrl::fromLocalFile("/home/me/.ssh/it's key"));
    // The key's path keeps its space and apostrophe unquoted, because the variables are read as
    // plain values; the wrapper's path alone goes through a shell. GIT_SSH_VARIANT spares git from
    // working out which options the wrapper takes. Speed limits are absent, being settings for
    // http.
    EXPECT_EQ(environmentOf(*key),
              with(Askpass, {{"VELTO_PRIVATE_KEY_PATH", "/home/me/.ssh/it's key"},
                             {"VELTO_ASKPASS_SERVICE_NAME", "com.kadrano.Velto2.PrivateKey"},
                             {"VELTO_ASKPASS_SERVICE_ACCOUNT", "/home/me/.ssh/it's key"},
                             {"VELTO_ASKPASS_SERVER_URL", "svn+ssh://svn.example.com"},
                             {"GIT_SSH_COMMAND", "'/opt/Velto App/VeltoSSH'"},
                             {"GIT_SSH_VARIANT", "ssh"}}));

    const auto ssh = VLGitRemoteConnection::remoteConnectionWithRemoteURL("example.com:app.git");
    EXPECT_EQ(environmentOf(*ssh), with(Askpass, {{"VELTO_ASKPASS_REMOTE_URL", "ssh://example.com"},
                                                  {"VELTO_ASKPASS_SERVER_URL", "ssh://example.com"},
                                                  {"GIT_SSH", "/opt/Velto App/VeltoSSH"}}));

    const auto token = VLGitRemoteConnection::tokenAuthenticationRemoteConnection(
        "https://me@example.com/app.git", "Velto:GitHub:me:PersonalAccessToken", "me");
    // A token is found by service name and account, so no VELTO_ASKPASS_REMOTE_URL is given. The
    // credential setting takes index 0 and moves the two speed limits to 1 and 2, which makes the
    // count 3.
    EXPECT_EQ(environmentOf(*token),
              with(Askpass, {{"VELTO_ASKPASS_SERVICE_NAME", "Velto:GitHub:me:PersonalAccessToken"},
                             {"VELTO_ASKPASS_SERVICE_ACCOUNT", "me"},
                             {"VELTO_ASKPASS_SERVER_URL", "https://example.com"},
                             {"GIT_CONFIG_COUNT", "3"},
                             {"GIT_CONFIG_KEY_0", "credential.https://example.com.helper"},
                             {"GIT_CONFIG_VALUE_0", ""},
                             {"GIT_CONFIG_KEY_1", "http.lowSpeedLimit"},
                             {"GIT_CONFIG_VALUE_1", "1"},
                             {"GIT_CONFIG_KEY_2", "http.lowSpeedTime"},
                             {"GIT_CONFIG_VALUE_2", "300"}}));

    // Where no login is possible the map is empty: neither the askpass variables nor speed limits
    // are given.
    for (const char* anonymous : {"git://example.com/app.git", "/srv/app.git"})
        EXPECT_EQ(environmentOf(
                      *VLGitRemoteConnection::remoteConnectionWithRemoteURL(QString::fromUtf8(anonymous))),
                  Environment())
            << anonymous;
    // A null display falls back to :0.0. ssh by its older rule uses an askpass program just when
    // DISPLAY is set, so leaving it out could silence the helper.
    EXPECT_EQ(environmentOf(*password, QString()).value("DISPLAY"), ":0.0");
}

// Unattended work asks nobody: the helper answers from the keychain alone, so ssh does not run in
// batch mode, which would keep it from asking the helper for a key's passphrase (a key of Velto's, or
// one ssh takes from its own configuration) or an account's password.
TEST(VLGitRemoteConnectionEnvironmentGenerator, unattendedSSHAsksOnlyTheHelperWhichAnswersFromTheKeychain)
{
    // The interaction has to be set before the variables are made, because the returned map is a
    // value of its own and does not follow later changes.
    const auto environment = [](const VLGitRemoteConnection& connection) {
        VLGitRemoteConnectionEnvironmentGenerator generator(
            connection, QStringLiteral(":7"),
            QUrl::fromLocalFile(QStringLiteral("/opt/Velto App/VeltoAskpass")),
            QUrl::fromLocalFile(QStringLiteral("/opt/Velto App/VeltoSSH")));
        generator.setInteraction(VLGitRemoteConnectionEnvironmentGenerator::Interaction::Unattended);
        return generator.makeGitCommandEnvironmentVariables();
    };
    const auto plain = VLGitRemoteConnection::remoteConnectionWithRemoteURL("git@example.com:app.git");
    EXPECT_FALSE(environment(*plain).contains("VELTO_SSH_BATCH_MODE"));
    EXPECT_EQ(environment(*plain).value("SSH_ASKPASS"), "/opt/Velto App/VeltoAskpass");
    EXPECT_EQ(environment(*plain).value("GIT_SSH"), "/opt/Velto App/VeltoSSH");
    const auto key = VLGitRemoteConnection::privateKeyAuthenticationRemoteConnection(
        "git@example.com:app.git", QUrl::fromLocalFile("/home/me/.ssh/id_ed25519"));
    EXPECT_FALSE(environment(*key).contains("VELTO_SSH_BATCH_MODE"));
    // A stored password gets the wrapper through GIT_SSH_COMMAND, as a key does, and not through
    // GIT_SSH like the plain address above.
    const auto account = VLGitRemoteConnection::passwordAuthenticationRemoteConnection(
        "ssh://git@example.com:2222/app.git", QUrl("ssh://git@example.com:2222"), 11, "service", "account");
    EXPECT_FALSE(environment(*account).contains("VELTO_SSH_BATCH_MODE"));
    EXPECT_EQ(environment(*account).value("GIT_SSH_COMMAND"), "'/opt/Velto App/VeltoSSH'")
        << "the wrapper tells the helper the port";
    // The user is dropped from the server URL but port 2222 stays, so two servers on one host can
    // be told apart.
    EXPECT_EQ(environment(*account).value("VELTO_ASKPASS_SERVER_URL"), "ssh://example.com:2222");
    // The pointers are borrowed; plain, key and account own the connections until the test ends.
    for (const auto* connection : {plain.get(), key.get(), account.get()})
        EXPECT_FALSE(environment(*connection).contains("VELTO_ASKPASS_SOCKET"));
}

// Unattended work gives up on a server that took the connection and went silent, over http as over
// ssh, instead of holding up the repository's other fetches and pushes; the user's own runs give up
// over http too, later, and a limit of Velto's own environment stays.
TEST(VLGitRemoteConnectionEnvironmentGenerator, unattendedWorkGivesUpOnASilentServer)
{
    using Interaction = VLGitRemoteConnectionEnvironmentGenerator::Interaction;
    // Makes a new generator per call, so the last call of the test runs wholly after the process
    // variable has been set.
    const auto environment = [](const QString& url, Interaction interaction) {
        const auto connection = VLGitRemoteConnection::remoteConnectionWithRemoteURL(url);
        VLGitRemoteConnectionEnvironmentGenerator generator(
            *connection, QStringLiteral(":7"), QUrl::fromLocalFile(QStringLiteral("/opt/Velto/VeltoAskpass")),
            QUrl::fromLocalFile(QStringLiteral("/opt/Velto/VeltoSSH")));
        generator.setInteraction(interaction);
        return generator.makeGitCommandEnvironmentVariables();
    };
    // Settings, not git's variables, which would rank above the user's configuration.
    const auto limits = [](const Environment& environment) {
        // Reads the settings back as git would, by count and index. A missing count becomes 0
        // through toInt, so a connection without settings gives no text. Joining the pairs in
        // index order checks their sequence too.
        QStringList settings;
        for (int index = 0; index < environment.value("GIT_CONFIG_COUNT").toInt(); ++index)
            settings.append(environment.value(QStringLiteral("GIT_CONFIG_KEY_%1").arg(index)) + u'=' +
                            environment.value(QStringLiteral("GIT_CONFIG_VALUE_%1").arg(index)));
        EXPECT_FALSE(environment.contains("GIT_HTTP_LOW_SPEED_LIMIT"));
        EXPECT_FALSE(environment.contains("GIT_HTTP_LOW_SPEED_TIME"));
        return settings.join(u' ');
    };
    for (const QString& url : {QStringLiteral("https://example.com/app.git"), QStringLiteral("git@example.com:app.git")}) {
        const auto unattended = environment(url, Interaction::Unattended);
        EXPECT_EQ(limits(unattended), "http.lowSpeedLimit=1 http.lowSpeedTime=60") << url.toStdString();
        // Both sides are bool, so this demands the variable for git@ and its absence for https.
        // The wrapper answers it with ConnectTimeout=60 and 4 keepalives 15 seconds apart, which
        // gives ssh the same 60 seconds as http.
        EXPECT_EQ(unattended.contains("VELTO_SSH_UNATTENDED"), url.startsWith("git@")) << url.toStdString();
        const auto attended = environment(url, Interaction::MayAskUser);
        const bool isHTTP = url.startsWith("https:");
        // A run the user started waits 300 seconds over http instead of 60, and over ssh it gets
        // no limit settings.
        EXPECT_EQ(limits(attended), isHTTP ? "http.lowSpeedLimit=1 http.lowSpeedTime=300" : "")
            << url.toStdString();
        EXPECT_FALSE(attended.contains("VELTO_SSH_UNATTENDED")) << url.toStdString();
    }
    // git lets this variable outrank http.lowSpeedTime, so a time setting beside it would have no
    // effect; the limit has no variable here and is still passed.
    qputenv("GIT_HTTP_LOW_SPEED_TIME", "7");
    // Runs on an early return as well. Left set, the variable would take http.lowSpeedTime out of
    // the maps that other tests in this process expect.
    const auto unsetTime = qScopeGuard([] { qunsetenv("GIT_HTTP_LOW_SPEED_TIME"); });
    const auto own = environment(QStringLiteral("https://example.com/app.git"), Interaction::Unattended);
    EXPECT_EQ(limits(own), "http.lowSpeedLimit=1") << "git reads Velto's own time";
}

// The plus becomes a flag and the first colon parts the names. Reading and writing gives the same
// text back in these rows except the last, where a:b:c loses its third part and is written as a:b.
TEST(VLGitRefSpec, readsAndWritesBackRefspecTexts)
{
    struct Case {
        const char* text;
        bool force;
        const char* local;
        const char* remote;
        const char* written;
    };
    // Whether a colon was there has to survive reading, not just the names: ":" pushes matching
    // branches, ":refs/heads/old" deletes one, and "refs/heads/main" must not gain a colon when
    // written.
    for (const Case& c : {Case{"+refs/heads/main:refs/remotes/origin/main", true, "refs/heads/main",
                               "refs/remotes/origin/main", "+refs/heads/main:refs/remotes/origin/main"},
                          Case{"refs/heads/main", false, "refs/heads/main", "", "refs/heads/main"},
                          Case{":", false, "", "", ":"}, Case{"+:", true, "", "", "+:"},
                          Case{":refs/heads/old", false, "", "refs/heads/old", ":refs/heads/old"},
                          Case{"+refs/heads/*:refs/remotes/o/*", true, "refs/heads/*", "refs/remotes/o/*",
                               "+refs/heads/*:refs/remotes/o/*"},
                          Case{"a:b:c", false, "a", "b", "a:b"}}) {
        const VLGitRefSpecInfo info = VLGitRefSpecInfo::refSpecInfoWithString(QString::fromUtf8(c.text));
        EXPECT_EQ(info.allowsNonFastForwards, c.force) << c.text;
        // The names follow position, not direction: in a fetch refspec the part before the colon
        // is the server's ref, yet it is read here as localRefName.
        EXPECT_EQ(info.localRefName, c.local) << c.text;
        EXPECT_EQ(info.remoteRefName, c.remote) << c.text;
        EXPECT_EQ(info.refSpecString, c.written) << c.text;
    }
}

TEST(VLGitConfigKeys, namesEachSideAndListUnderTheRemotesSection)
{
    using Side = VLGitRemoteConnectionType;
    // Upstream is the push side and its keys carry a "push" prefix; Downstream is the fetch side
    // and uses the plain name. The SCM type picks the section, remote or svn-remote.
    EXPECT_EQ(VLGitConfigKeys::makeRemoteConfigKeyPathWithKey(VLGitConfigKeys::proxyKey(Side::Upstream),
                                                              "origin", VLGitRemoteSCMType::Git),
              "remote.origin.pushProxy");
    EXPECT_EQ(VLGitConfigKeys::makeRemoteConfigKeyPathWithKey(VLGitConfigKeys::sslVerifyKey(Side::Downstream),
                                                              "svn", VLGitRemoteSCMType::SVN),
              "svn-remote.svn.sslVerify");
    EXPECT_EQ(VLGitConfigKeys::makeSkipFetchAllConfigKeyPathWithRemoteName("svn", VLGitRemoteSCMType::SVN),
              "svn-remote.svn.skipFetchAll");
    // The refspec type alone decides both section and key, so no SCM type is passed. A slash in
    // the remote's name goes into the key unchanged; git takes what lies between the first and
    // last dot as the name.
    const std::pair<VLGitRefSpecType, const char*> lists[] = {
        {VLGitRefSpecType::Fetch, "remote.a/b.fetch"},
        {VLGitRefSpecType::Push, "remote.a/b.push"},
        {VLGitRefSpecType::SVNFetch, "svn-remote.a/b.fetch"},
        {VLGitRefSpecType::SVNBranches, "svn-remote.a/b.branches"},
        {VLGitRefSpecType::SVNTags, "svn-remote.a/b.tags"}};
    for (const auto& [type, key] : lists)
        EXPECT_EQ(VLGitConfigKeys::makeRefSpecConfigKeyPathWithRemoteName("a/b", type), key);
}
