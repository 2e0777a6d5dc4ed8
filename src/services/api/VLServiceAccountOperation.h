#pragma once

#include "ObjectID.h"
#include "VLServiceAccountCredentials.h"
#include "VLServiceOperation.h"

#include <QSet>
#include <QStringList>
#include <functional>
#include <optional>

class VLServiceAccount;
class VLSharedServiceAccountCredentials;

// Work for one account: its credentials are loaded before execute (an account that has none ends
// the operation with the loader's error), and an answer's error keeps the account's flags: 7 marks
// it invalid, 2 offline, until an account update succeeds.
class VLServiceAccountOperation : public VLServiceOperation {
public:
    VLServiceAccountOperation(std::shared_ptr<ManagedObjectContext> managedObjectContext,
                              const ObjectID& serviceAccountID);

    const ObjectID& serviceAccountID() const { return m_serviceAccountID; }
    // Credentials this operation takes from one read it shares with others of its sync, instead
    // of reading its own; set before it is enqueued. Ignored when made for another account.
    void setSharedServiceAccountCredentials(std::shared_ptr<VLSharedServiceAccountCredentials> credentials);
    // With the credentials' own form, which holds no secret.
    QVariantMap parameters() const override;
    // The class and the account: two runs of one kind for one account share it.
    QString type() const override;

    // The credentials it asked with, secrets included, once it has run; none when it had none.
    std::optional<VLServiceAccountCredentials> askedServiceAccountCredentials() const
    {
        return m_serviceAccountCredentials;
    }
    ErrorPtr responseError() const;
    QStringList changedAttributes() const;
    void addChangedAttribute(const QString& attribute);
    void addChangedAttributes(const QStringList& attributes);

    // Applies a service error to the account's flags and saves; false with the store's error.
    bool updateWithResponseError(const ErrorPtr& responseError, ErrorPtr* error);

protected:
    void operationWillExecute() override;
    void operationDidFinish() override;
    // A service that never answered counts as unreachable: nothing fetched so far is merged.
    void requestDidTimeOut() override;

    // Set on the worker thread before execute.
    const VLServiceAccountCredentials& serviceAccountCredentials() const
    {
        return *m_serviceAccountCredentials;
    }
    VLServiceAccountCredentials& serviceAccountCredentials() { return *m_serviceAccountCredentials; }
    bool hasServiceAccountCredentials() const { return m_serviceAccountCredentials.has_value(); }
    // Before the operation is enqueued: takes what its shared read already holds (see
    // VLSharedServiceAccountCredentials::credentialsAlreadyRead), and then reads none as it runs.
    bool takeSharedServiceAccountCredentialsAlreadyRead();
    // Set by an API completion, already in the service domain.
    void setResponseError(const ErrorPtr& error);

    enum class PageOutcome { NextPage, LastPage, Failed };
    // One answered page: an error (a service error already) becomes the response error and ends
    // the paging; a further page is followed while the service reports one, an empty page
    // included, up to MaximumPageCount. Writes the page's one line; a last or failed page ends the
    // wait.
    PageOutcome didReceivePage(const ErrorPtr& error, int statusCode, qsizetype count,
                               const HostingAPIPaging& paging);
    // Runs the fetch, then stores what came back unless the answer was an error or the run was
    // cancelled (a partial list stored would delete what it lacks); an error of either step ends
    // the operation with it. True once the store step succeeded.
    bool fetchAndStore(const std::function<void()>& fetch, const std::function<bool(ErrorPtr* error)>& store);

private:
    ObjectID m_serviceAccountID;
    std::shared_ptr<VLSharedServiceAccountCredentials> m_sharedServiceAccountCredentials;
    std::optional<VLServiceAccountCredentials> m_serviceAccountCredentials;
    mutable std::mutex m_mutex;
    ErrorPtr m_responseError;
    QSet<QString> m_attributesChangeset;
    qint64 m_pageCount = 0;
};
