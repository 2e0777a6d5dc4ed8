#include "VLSSHAgent.h"

#include "HelperProgramLocator.h"
#include "KDURLAdditions.h"

#include <QProcess>

namespace {

// ssh-add: 1 for a refused command, 2 when it cannot reach the agent.
constexpr int AgentUnreachableExitStatus = 2;
// A listing asks nobody; an agent that takes longer is stuck.
constexpr int ListingTimeLimitMilliseconds = 10000;

ErrorPtr agentError(VLSSHAgentErrorCode code, const QString& reason)
{
    return Error::make(QString::fromLatin1(VLSSHAgentErrorDomain), int(code),
                       {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("SSH Agent Error")},
                        {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

struct Run {
    bool started = false;
    int exitStatus = -1;
    QByteArray output;
};

// A run that outlasts the time limit (-1: none) is ended and counts as not started.
Run runSSHAdd(const QStringList& arguments, const QProcessEnvironment& environment,
              int timeLimitMilliseconds = -1)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.setProcessChannelMode(QProcess::MergedChannels);
    // No terminal to read a passphrase from: ssh-add asks the askpass helper or nobody.
    process.setStandardInputFile(QProcess::nullDevice());
    process.start(QStringLiteral("ssh-add"), arguments);
    Run run;
    run.started = process.waitForStarted(-1);
    if (!run.started)
        return run;
    if (!process.waitForFinished(timeLimitMilliseconds) && process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(-1);
        run.started = false;
        return run;
    }
    run.exitStatus = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.output = process.readAll();
    return run;
}

} // namespace

VLSSHAgent::VLSSHAgent(QString askpassPath)
    : m_askpassPath(
          askpassPath.isEmpty()
              ? HelperProgramLocator::pathOfHelperProgram(QStringLiteral("VeltoAskpass")).value_or(QString())
              : std::move(askpassPath))
{
}

bool VLSSHAgent::isRunning() const
{
    return loadedKeyFingerprints(nullptr).has_value();
}

std::optional<QStringList> VLSSHAgent::loadedKeyFingerprints(ErrorPtr* error, FingerprintHash hash) const
{
    const bool isMD5 = hash == FingerprintHash::MD5;
    const Run run = runSSHAdd({QStringLiteral("-l"), QStringLiteral("-E"),
                               isMD5 ? QStringLiteral("md5") : QStringLiteral("sha256")},
                              QProcessEnvironment::systemEnvironment(), ListingTimeLimitMilliseconds);
    if (!run.started || run.exitStatus == AgentUnreachableExitStatus) {
        setError(error, agentError(VLSSHAgentErrorCode::AgentNotRunning,
                                   QStringLiteral("The SSH agent is not running.")));
        return std::nullopt;
    }
    QStringList fingerprints;
    // Exit status 1 with "The agent has no identities." is an empty agent.
    if (run.exitStatus != 0)
        return fingerprints;
    for (const QByteArray& line : run.output.split('\n')) {
        const QList<QByteArray> words = line.split(' ');
        if (words.size() >= 2 && words.at(1).startsWith(isMD5 ? "MD5:" : "SHA256:"))
            fingerprints.append(QString::fromLatin1(words.at(1)));
    }
    return fingerprints;
}

bool VLSSHAgent::addPrivateKey(const QString& keyPath, ErrorPtr* error) const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("SSH_ASKPASS"), m_askpassPath);
    environment.insert(QStringLiteral("SSH_ASKPASS_REQUIRE"), QStringLiteral("force"));
    // ssh-add asks the helper only with a display; a session's own one is kept.
    if (!environment.contains(QStringLiteral("DISPLAY")))
        environment.insert(QStringLiteral("DISPLAY"), QStringLiteral(":0"));
    environment.insert(QStringLiteral("VELTO_ASKPASS_SERVICE_NAME"),
                       QString::fromLatin1(VLSSHKeyPassphraseKeychainService));
    // The key by its normal path, which ssh-add's prompt then names as the keychain does.
    const QString normalPath = KDNormalizedPath(keyPath);
    environment.insert(QStringLiteral("VELTO_ASKPASS_SERVICE_ACCOUNT"), normalPath);
    // Never "-K": on this system it loads the security key's resident keys instead.
    const Run run = runSSHAdd({QStringLiteral("--"), normalPath}, environment);
    if (!run.started || run.exitStatus == AgentUnreachableExitStatus) {
        setError(error, agentError(VLSSHAgentErrorCode::AgentNotRunning,
                                   QStringLiteral("The SSH agent is not running.")));
        return false;
    }
    if (run.exitStatus != 0) {
        // ssh-add says nothing when the helper had no passphrase to give.
        const QString message = QString::fromLocal8Bit(run.output).trimmed();
        setError(error,
                 agentError(VLSSHAgentErrorCode::KeyNotAdded,
                            message.isEmpty() ? QStringLiteral("The key “%1” was not added to the SSH agent: "
                                                               "its passphrase was refused or is not known.")
                                                    .arg(keyPath)
                                              : message));
        return false;
    }
    return true;
}
