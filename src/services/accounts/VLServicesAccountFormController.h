#pragma once

#include "Error.h"
#include "VLServiceAccountAuthenticationMethodInfo.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceEnumerations.h"
#include "VLServiceOAuthAuthorization.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

class VLService;
class VLServiceAccount;
class VLServicesAccountFormControllerDelegate;
class VLServicesAuthorizationController;

// The values of one add- or edit-account form of a service type: what the user typed, the checks
// that enable the form's submit button, the check of the credentials against the service and the
// credentials record that leaves it. It never changes an account; main thread only.
class VLServicesAccountFormController {
public:
    virtual ~VLServicesAccountFormController();
    VLServicesAccountFormController(const VLServicesAccountFormController&) = delete;
    VLServicesAccountFormController& operator=(const VLServicesAccountFormController&) = delete;

    // The type's controller; with an account, its form filled from the stored credentials.
    static std::unique_ptr<VLServicesAccountFormController>
    accountControllerWithServiceType(VLServiceType type, std::shared_ptr<VLServiceAccount> account = nullptr);

    VLServiceType serviceType() const { return m_serviceType; }
    // The edited account; none while adding.
    const std::shared_ptr<VLServiceAccount>& serviceAccount() const { return m_serviceAccount; }
    VLServicesAccountFormControllerDelegate* delegate() const { return m_delegate; }
    void setDelegate(VLServicesAccountFormControllerDelegate* delegate) { m_delegate = delegate; }

    // The methods offered, in order; a form starts on the first unless it edits an account.
    virtual QList<VLServiceAccountAuthenticationMethodInfo> authenticationMethods() const = 0;
    qint64 authenticationMethod() const { return authenticationMethodValue.value_or(0); }
    // Whether the method can be chosen now, else why not: a browser sign-in needs the type's OAuth
    // application in the settings.
    virtual bool isAuthenticationMethodAvailable(qint64 method, QString* hint = nullptr) const;
    virtual bool needsAuthorization() const { return false; }
    // The type signs in through the browser but no OAuth application is set up for it: the form
    // takes the application's client ID (and its secret where the service needs one), which a
    // successful sign-in keeps for the type.
    bool needsOAuthClientSettings() const;
    bool needsOAuthClientSecret() const;
    // The chosen method is the type's browser sign-in.
    bool signsInWithBrowser() const
    {
        return browserAuthorizationMethod() != 0 && authenticationMethod() == browserAuthorizationMethod();
    }

    // The checks of the typed values, in the type's order, stopping at the first failure. A
    // required field still empty fails without an error; every other failure has its message.
    virtual bool validate(ErrorPtr* error) const = 0;
    // Asks the service; the delegate hears the outcome. A check already running is not repeated.
    virtual void validateCredentials() = 0;
    // The browser sign-in of the types that have one, straight to the service (a GitHub Enterprise
    // server's authorizations instead); for other types the delegate hears a failure.
    virtual void authorize();
    // A server's authorization held without its token must be deleted and made anew; only a GitHub
    // Enterprise server's sign-in holds one.
    virtual bool needsReauthorization() const { return false; }
    virtual void reauthorize() {}
    // Stops the running check or authorisation; nothing is reported for it.
    virtual void cancel();
    virtual VLServiceAccountCredentials serviceAccountCredentials() const = 0;

    // Trimmed of white space and line ends.
    static QString sanitized(const QString& value);
    QString sanitizedHost() const { return sanitized(host); }
    QString sanitizedUsername() const { return sanitized(username); }
    QString sanitizedAccountName() const { return sanitized(accountName); }
    // The typed host as a URL in service-host form (always a closing "/"); empty without a host.
    // The submit button's checks read it on every change and the check again: it is made once
    // per typed host.
    QUrl normalizedAPIURL() const;

    // The form. Which of them a type reads is its own.
    QString host;
    QString accountName;
    QString collectionName;
    QString username;
    QString password;
    QString privateToken;
    QString accessToken;
    QString refreshToken;
    QString authenticationCode;
    std::optional<qint64> authenticationMethodValue;
    QString oauthClientID;
    QString oauthClientSecret;
    bool trustsServer = false;
    QByteArray serverTrustExceptionCookie;
    quint64 serverAPIVersion = 0;

protected:
    VLServicesAccountFormController(VLServiceType type, std::shared_ptr<VLServiceAccount> account);

    // The stored credentials of the edited account, secrets included; none without a service.
    std::optional<VLServiceAccountCredentials> storedServiceAccountCredentials() const;
    VLServiceAccountCredentials newServiceAccountCredentials(const QUrl& serviceAPIURL) const;
    // A new form starts on the first method it can offer.
    void startOnFirstAvailableMethod();
    // The method that signs in through the browser; 0 for a type without one.
    virtual qint64 browserAuthorizationMethod() const { return 0; }
    // Where the type keeps the tokens of a browser sign-in.
    virtual void storeAuthorization(const VLServiceOAuthAuthorization& authorization);
    // The service-host form of the trimmed typed host, which is not empty. A type whose address
    // depends on another field names it in normalizedAPIURL's key.
    virtual QUrl normalizedAPIURLForHost(const QString& typedHost) const;

    // The shared checks. "Present" fails without an error.
    static bool validateStringNotEmpty(const QString& value);
    bool validateHostFormat(ErrorPtr* error) const;
    bool validateUsernameFormat(const QString& message, ErrorPtr* error) const;
    bool validateUniqueServiceUsername(ErrorPtr* error) const;
    bool validateUniqueServiceHostUsername(ErrorPtr* error) const;
    bool validateUniqueServiceAccountNameUsername(ErrorPtr* error) const;
    // Collections of one server are told apart by the account name.
    bool validateUniqueServiceHostCollectionUsername(ErrorPtr* error) const;
    static ErrorPtr makeValidationErrorWithMessage(const QString& message);
    // The configured user accounts of the type, read once.
    const QList<std::shared_ptr<VLServiceAccount>>& existingAccounts() const;

    // The ends of a check or authorisation; dropped when it was cancelled meanwhile.
    quint64 beginRequest();
    bool isCurrentRequest(quint64 request) const { return request == m_request; }
    void didValidateCredentials(quint64 request);
    void didAuthorize(quint64 request);
    void didFailWithError(quint64 request, const ErrorPtr& error);
    void didNeedAuthenticationCode(quint64 request);
    // Valid without an error, else failed with it.
    void finishCheck(quint64 request, const ErrorPtr& error);
    // A weak handle for completions that may outlive the controller.
    std::weak_ptr<bool> lifetime() const { return m_lifetime; }

private:
    bool validateUnique(const std::function<bool(const VLServiceAccount&)>& matches, ErrorPtr* error) const;

    const VLServiceType m_serviceType;
    const std::shared_ptr<VLServiceAccount> m_serviceAccount;
    VLServicesAccountFormControllerDelegate* m_delegate = nullptr;
    mutable std::optional<QList<std::shared_ptr<VLServiceAccount>>> m_existingAccounts;
    struct NormalizedAPIURL {
        QString host;
        QString collectionName;
        QUrl URL;
    };
    mutable std::optional<NormalizedAPIURL> m_normalizedAPIURL;
    quint64 m_request = 0;
    std::unique_ptr<VLServicesAuthorizationController> m_authorizationController;
    std::shared_ptr<bool> m_lifetime = std::make_shared<bool>(true);
};
