/*
 * Builds one gpg call that creates a key, feeds it the passphrase as a line on standard input and
 * reads the outcome from the status lines on standard output. The run ends either in
 * finishWithError or with a stored fingerprint, which createdKeyFingerprint() hands out under the
 * mutex. A run overwrites the passphrase member, so one object serves one run.
 */
#include "VLCreateRealGPGKeyOperation.h"

#include "VLGPGCommand.h"
#include "VLGPGErrors.h"

VLCreateRealGPGKeyOperation::VLCreateRealGPGKeyOperation(QString gpgPath, QString username, QString email,
                                                         QByteArray password)
    : m_gpgPath(std::move(gpgPath))
    , m_username(std::move(username))
    , m_email(std::move(email))
    , m_password(std::move(password))
{
}

VLCreateRealGPGKeyOperation::~VLCreateRealGPGKeyOperation()
{
    // Matters when the operation never ran or stopped at the empty gpg path, since execute() has
    // not zeroed the member then.
    m_password.fill('\0');
}

QString VLCreateRealGPGKeyOperation::title() const
{
    return QStringLiteral("Create GPG Key");
}

QString VLCreateRealGPGKeyOperation::createdKeyFingerprint() const
{
    std::lock_guard lock(m_mutex);
    return m_createdKeyFingerprint;
}

void VLCreateRealGPGKeyOperation::execute()
{
    if (m_gpgPath.isEmpty()) {
        finishWithError(VLGPGErrors::appGPGErrorWithCode(VLGPGErrorCode::VLGPGBinaryNotFoundError));
        return;
    }
    // Loopback lets gpg take the passphrase from the descriptor instead of asking a pinentry.
    VLGPGCommand command(m_gpgPath, {QStringLiteral("--pinentry-mode"), QStringLiteral("loopback"),
                                     QStringLiteral("--passphrase-fd"), QStringLiteral("0"),
                                     QStringLiteral("--status-fd"), QStringLiteral("1"),
                                     QStringLiteral("--quick-gen-key"),
                                     QStringLiteral("%1 <%2>").arg(m_username, m_email), m_algorithm,
                                     QStringLiteral("default"), QStringLiteral("never")});
    // The concatenation makes a buffer of its own, so zeroing the member next leaves the input
    // intact. The newline ends the line that gpg reads as the passphrase from descriptor 0.
    QByteArray input = m_password + '\n';
    m_password.fill('\0');
    command.setStandardInput(std::move(input));
    command.start();
    if (command.error()) {
        finishWithError(command.error());
        return;
    }
    // "[GNUPG:] KEY_CREATED P <fingerprint>" (B for a key with subkey, S for a subkey alone).
    for (const QByteArray& line : command.standardOutput().split('\n')) {
        const QList<QByteArray> words = line.trimmed().split(' ');
        // The size check comes first because other output lines may have fewer words, and at(3)
        // needs four.
        if (words.size() >= 4 && words.at(0) == "[GNUPG:]" && words.at(1) == "KEY_CREATED" &&
            words.at(2) != "S") {
            std::lock_guard lock(m_mutex);
            m_createdKeyFingerprint = QString::fromLatin1(words.at(3));
            return;
        }
    }
    // gpg reported no error here, yet no P or B line came; a run without a fingerprint counts as
    // failed.
    finishWithError(VLGPGErrors::appGPGErrorWithCode(
        VLGPGErrorCode::VLGPGCommandError,
        {{QString::fromLatin1(ErrorFailureReasonKey), QStringLiteral("gpg did not announce the new key.")}}));
}
