/*
 * Runs service calls on one process-wide queue and turns each outcome into a single completion.
 * startCall adds the client's headers and prepares the call on the caller's thread; the queued
 * block then performs it, reads the paging, builds any error and passes an Answer on, or null
 * after a cancellation. The complete() template decodes that Answer. The block holds its own
 * copies of the transport and dialect, so headers, timeout and trust exception must be set on the
 * client before a call starts to count for it.
 */
#include "HostingAPIClient.h"

#include "OperationQueue.h"

#include <mutex>
#include <utility>

namespace {

// Requests wait on the network, not on the processor: more run at once than the services queue's
// four, so that controllers and searches are never held up behind a sync.
OperationQueue& transportQueue()
{
    // Made on first use and shared by all clients, so the limit of 16 holds for them together, not
    // for each service.
    static OperationQueue queue(QStringLiteral("HostingAPI.Transport"), 16);
    return queue;
}

QVariantMap headerMap(const KDRESTAPICall::Headers& headers)
{
    // A map holds one value for a name: when a header occurs twice, the later one replaces the
    // earlier.
    QVariantMap map;
    for (const auto& [name, value] : headers)
        map.insert(QString::fromLatin1(name), QString::fromLatin1(value));
    return map;
}

} // namespace

HostingAPIClient::HostingAPIClient(QUrl baseURL, Dialect dialect)
    : m_transport(std::move(baseURL))
    , m_dialect(std::move(dialect))
{
}

QByteArray HostingAPIClient::serverTrustExceptionCookie(const QString& host, int port,
                                                        const QByteArray& SHA256)
{
    return host.toUtf8() + '\n' + QByteArray::number(port) + '\n' + SHA256.toHex();
}

void HostingAPIClient::setServerTrustExceptionCookie(const QByteArray& cookie)
{
    // An empty cookie, or one without exactly three lines, leaves the transport's present key as
    // it is; it does not clear it.
    if (cookie.isEmpty())
        return;
    const QList<QByteArray> lines = cookie.split('\n');
    if (lines.size() != 3)
        return;
    m_transport.setPinnedPublicKey(QString::fromUtf8(lines[0]), lines[1].toInt(),
                                   QByteArray::fromHex(lines[2]));
}

std::shared_ptr<HostingAPIRequest> HostingAPIClient::startCall(KDRESTAPICall call,
                                                               std::function<void(const Answer*)> completion,
                                                               PagingHandler pagingHandler) const
{
    // Prepending one by one puts the client's headers before the call's own and reverses their
    // order: A, B before C gives B, A, C.
    for (const auto& header : m_authenticationHeaders)
        call.headers.prepend(header);
    // Made ready here, so that a worker woken for it has only the transfer left to do. A call that
    // cannot be made fails where it is sent, on the worker, as every answer does.
    KDRESTAPIClient::PreparedCall prepared = m_transport.prepare(call);
    auto request = std::make_shared<HostingAPIRequest>(prepared.address);
    std::function<void()> transfer = [transport = m_transport, dialect = m_dialect, call = std::move(call),
                                      prepared = std::move(prepared), request,
                                      completion = std::move(completion),
                                      pagingHandler = std::move(pagingHandler)]() mutable {
        Answer answer;
        bool pagingTold = false;
        // A next page elsewhere than below the API's address is never asked: the list ends with
        // this page's error instead.
        QUrl strayNextPage;
        // Returns whether the paging may be told to the handler. An empty next page, the end of a
        // list, passes; for a stray one the paging is cleared, so that the completion cannot hand
        // the address on either.
        const auto takePaging = [&](const HostingAPIPaging& paging) {
            if (!paging.nextPageURL.isEmpty() && !transport.isBelowBaseURL(paging.nextPageURL)) {
                strayNextPage = paging.nextPageURL;
                answer.paging = {};
                return false;
            }
            answer.paging = paging;
            return true;
        };
        if (pagingHandler && dialect.paging && dialect.pagesByHeaders)
            call.didReceiveHead = [&](const KDRESTAPIResponse& head) {
                // Set before the paging is judged, so that a stray page or a cancelled request
                // does not have its paging read a second time after the transfer.
                pagingTold = true;
                if (takePaging(dialect.paging(head)) && !request->isCancelled())
                    pagingHandler(answer.paging);
            };
        answer.response = transport.perform(call, prepared, request->transport());
        const KDRESTAPIResponse& response = answer.response;
        // Both are asked, since a request may be cancelled after its transfer has already ended
        // well; the answer is then dropped all the same.
        if (request->isCancelled() || response.wasCancelled()) {
            completion(nullptr);
            return;
        }
        if (response.hasError()) {
            const QVariantMap sentHeaders = headerMap(call.headers);
            const QJsonDocument errorBody =
                QJsonDocument::fromJson(KDRESTAPIResponse::errorBody(response.error));
            QString message;
            if (dialect.message)
                message = dialect.message(errorBody);
            int code = dialect.code ? dialect.code(response) : HostingAPIErrors::codeForResponse(response);
            // A POST answered with 201 whose code comes out as InvalidResponse becomes
            // UnansweredWrite, while a GET, or a POST answered with 500, keeps its code.
            if (code == int(HostingAPIErrorCode::InvalidResponse) && call.method != KDRESTAPIMethod::Get &&
                response.statusCode >= 200 && response.statusCode < 300)
                code = int(HostingAPIErrorCode::UnansweredWrite);
            answer.error = HostingAPIErrors::errorForResponse(dialect.errorDomain, code, request->URL(),
                                                              sentHeaders, response, message);
            if (const QVariantList refused =
                    dialect.validationErrors ? dialect.validationErrors(errorBody) : QVariantList();
                !refused.isEmpty()) {
                // The error is made anew with the same domain and code, its details extended by
                // the redacted list of refused fields.
                QVariantMap userInfo = answer.error->userInfo();
                userInfo.insert(dialect.errorDomain.validationErrorsKey(),
                                HostingAPIErrors::redactedValidationErrors(refused));
                answer.error = Error::make(answer.error->domain(), answer.error->code(), userInfo);
            }
        } else if (!pagingTold && (dialect.paging || (!call.parsesJSON && dialect.pagingOfText))) {
            // The text reader goes first for a call read as text. If it is not chosen, the
            // condition above guarantees that dialect.paging is set. This branch also fills the
            // paging when the dialect pages by headers but the caller gave no handler.
            const bool fromText = !call.parsesJSON && dialect.pagingOfText;
            if (takePaging(fromText ? dialect.pagingOfText(response.body) : dialect.paging(response)) &&
                pagingHandler)
                pagingHandler(answer.paging);
        }
        // An error from the transfer is kept rather than replaced. Once this error is set,
        // complete() skips the decoder, so the items of this page are not delivered either.
        if (!strayNextPage.isEmpty() && !answer.error) {
            answer.error = HostingAPIErrors::errorForResponse(
                dialect.errorDomain, int(HostingAPIErrorCode::InvalidResponse), request->URL(),
                headerMap(call.headers), response, {});
            QVariantMap userInfo = answer.error->userInfo();
            // Only the authority is shown, without credentials, path or query:
            // user:secret@host:8443 becomes host:8443.
            userInfo.insert(QString::fromLatin1(ErrorFailureReasonKey),
                            QStringLiteral("The service named a next page outside its address, on “%1”: the "
                                           "list ends here.")
                                .arg(strayNextPage.adjusted(QUrl::RemoveUserInfo).authority()));
            answer.error = Error::make(answer.error->domain(), answer.error->code(), userInfo);
        }
        // A write the service answered as done, in words the call cannot read, was still done:
        // "not what the call reads" would invite sending it a second time.
        answer.invalidResponseError = [&] {
            const HostingAPIErrorCode code = call.method == KDRESTAPIMethod::Get
                                                 ? HostingAPIErrorCode::InvalidResponse
                                                 : HostingAPIErrorCode::UnansweredWrite;
            return HostingAPIErrors::errorForResponse(dialect.errorDomain, int(code), request->URL(),
                                                      headerMap(call.headers), response, {});
        };
        // The answer and its error maker refer to locals of this block, so the completion must use
        // them before it returns and not keep the pointer.
        completion(&answer);
        // Comes after the completion, so that the caller's answer does not wait for it.
        KDRESTAPIClient::readyThreadForNextRequest();
    };
    // The worker may finish before this function returns, so a completion cannot count on its
    // caller already holding the request.
    transportQueue().performBlock(std::move(transfer));
    return request;
}

void HostingAPIClient::expectRequest()
{
    transportQueue().expectOperation();
}

void HostingAPIClient::prepareTransport()
{
    static std::once_flag prepared;
    // Later calls do nothing. No caller waits for the preparation itself, only for its block to be
    // queued.
    std::call_once(prepared,
                   [] { transportQueue().performBlock([] { KDRESTAPIClient::prepareTransfer(); }); });
}

KDRESTAPICall::Headers HostingAPIClient::basicAuthorization(const QString& username, const QString& secret)
{
    // The pair is joined as UTF-8 before encoding: "user:pass" gives "Basic dXNlcjpwYXNz". The
    // receiver splits at the first colon, so a secret may contain colons but a user name may not.
    return {{"Authorization", "Basic " + (username + QLatin1Char(':') + secret).toUtf8().toBase64()}};
}

KDRESTAPICall::Headers HostingAPIClient::tokenAuthorization(const QByteArray& scheme, const QString& token)
{
    return {{"Authorization", scheme + ' ' + token.toUtf8()}};
}
