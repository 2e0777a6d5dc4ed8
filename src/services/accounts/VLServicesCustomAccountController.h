#pragma once

#include "CustomServiceAPICredentials.h"
#include "Error.h"
#include "VLServiceAccountCredentials.h"
#include "VLServicesSSHConnectionTesting.h"

#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class VLServiceAccount;
class VLServicesCustomAccountControllerDelegate;
class VLServicesCustomServiceAPIController;

// What the user typed for a Git server of no known kind: its address, a user name and a password,
// or over SSH a password or a private key. It builds the account's credentials and proves them:
// an HTTP(S) server by an answer to the address with the password (basic authentication), an SSH
// server by git reaching it, where "no repository there" counts as success since the login was
// accepted. An SSH password is put where git's askpass finds it only for the test; what was there
// before comes back unless the test succeeded. Main thread.
class VLServicesCustomAccountController {
public:
    // The edited account's stored values when one is given.
    explicit VLServicesCustomAccountController(std::shared_ptr<VLServiceAccount> serviceAccount = nullptr);
    ~VLServicesCustomAccountController();

    void setDelegate(VLServicesCustomAccountControllerDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }

    const QString& remoteURLString() const { return m_remoteURLString; }
    // An SSH address keeps an SSH method (password, else key) and starts with the password.
    void setRemoteURLString(const QString& string);
    QString username;
    QString password;
    QUrl privateSSHKeyFileURL;
    qint64 authenticationMethodValue = qint64(VLServiceAccountAuthenticationMethod::SSHPassword);
    bool trustsServer = false;
    QByteArray serverTrustExceptionCookie;

    VLServiceAccountAuthenticationMethod authenticationMethod() const
    {
        return VLServiceAccountAuthenticationMethod(authenticationMethodValue);
    }
    QString sanitizedUsername() const { return username.trimmed(); }
    // The address as a URL (an scp-style address as ssh); invalid for anything else.
    const QUrl& normalizedRemoteURL() const { return m_normalizedRemoteURL; }
    bool isHTTPProtocol() const;
    bool isSSHProtocol() const;

    // The input checks in order: a user name, unique on the server, a valid http(s) or ssh
    // address, then the SSH password or key the method needs. Empty fields fail without an error.
    bool validate(ErrorPtr* error) const;
    bool isValid() const { return validate(nullptr); }
    bool validateUniqueServiceUsername(const QString& name) const;

    VLServiceAccountCredentials serviceAccountCredentials() const;
    CustomServiceAPICredentials customServiceAPICredentials() const;

    // Starts the server test; the delegate hears how it ended.
    void validateCredentials();
    // Stops the test in flight; the delegate hears nothing of it.
    void cancel();
    bool isValidating() const { return m_validating; }

private:
    // Read by the submit button's checks on every change and by the test several times over, the
    // address is made a URL once, when it is set.
    void setRemoteURL(const QString& string);
    static QUrl remoteURLOfTypedString(const QString& typed);
    void credentialsDidValidate();
    void credentialsDidFail(const ErrorPtr& error);
    void sshConnectionDidEnd(const ErrorPtr& error);
    // Puts the test's SSH password where git's askpass reads it, keeping what was there.
    bool storeSSHPasswordForTest(ErrorPtr* error);
    void restoreSSHPassword();
    const QList<std::shared_ptr<VLServiceAccount>>& existingCustomServiceAccounts() const;
    VLServicesCustomServiceAPIController& customServiceAPIController();

    std::shared_ptr<VLServiceAccount> m_serviceAccount;
    VLServicesCustomAccountControllerDelegate* m_delegate = nullptr;
    QString m_remoteURLString;
    QUrl m_normalizedRemoteURL;
    mutable std::optional<QList<std::shared_ptr<VLServiceAccount>>> m_existingCustomServiceAccounts;
    std::unique_ptr<VLServicesCustomServiceAPIController> m_customServiceAPIController;
    VLServicesSSHConnectionTesting::Cancel m_cancelSSHTest;
    // The SSH password item the test replaced: absent when none was replaced, empty when there was none.
    std::optional<std::optional<QString>> m_replacedSSHPassword;
    std::optional<VLServiceAccountCredentials> m_testedCredentials;
    bool m_validating = false;
    std::shared_ptr<int> m_lifetime = std::make_shared<int>();
};
