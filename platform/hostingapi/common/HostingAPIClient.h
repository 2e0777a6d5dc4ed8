#pragma once

#include "HostingAPIErrors.h"
#include "HostingAPIRequest.h"
#include "HostingAPIResponse.h"
#include "KDRESTAPIClient.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <functional>
#include <memory>
#include <optional>

// The transport every hosting-API client shares: a request goes out on a worker of its own and
// its completion is called exactly once, on that worker, with the response, or with none when the
// request was cancelled. The client adds its authentication headers and reads the service's
// message and paging out of each answer through its dialect. An answer whose next page is not
// below the base URL is an error (InvalidResponse): a list never follows a page to another host.
class HostingAPIClient {
public:
    // What sets one service's answers apart.
    struct Dialect {
        HostingAPIErrorDomain errorDomain;
        // The service's own message in an error answer's body.
        std::function<QString(const QJsonDocument& body)> message;
        // The error code of a failed answer (a service may tell two kinds of one status apart).
        std::function<int(const KDRESTAPIResponse& response)> code;
        std::function<HostingAPIPaging(const KDRESTAPIResponse& response)> paging;
        // The fields an error answer's body names as refused, for the error's validation list.
        std::function<QVariantList(const QJsonDocument& body)> validationErrors;
        // The paging is read from the headers alone, so that a list may ask for its next page
        // before this one's body is parsed.
        bool pagesByHeaders = false;
        // The paging of a good answer read as text (startReadingText) where it is in the body.
        std::function<HostingAPIPaging(QByteArrayView body)> pagingOfText;
    };
    // What the call reads of a good answer; none when the answer is not what it expects.
    template <class Result> using Decoder = std::function<std::optional<Result>(const QJsonDocument& answer)>;
    // The same for an answer read from its text, without a document.
    template <class Result> using TextDecoder = std::function<std::optional<Result>(QByteArrayView answer)>;
    template <class Result>
    using Completion = std::function<void(const HostingAPIResponse<Result>* response)>;
    // Told where a good answer's next page is as soon as that is known, on the request's worker and
    // before the completion: from the headers, before the body is parsed, where the dialect pages by
    // headers; else once the body is parsed, before it is decoded. Not told for an error answer, but
    // a body that then fails to parse or decode still completes with an error.
    using PagingHandler = std::function<void(const HostingAPIPaging& paging)>;

    HostingAPIClient(QUrl baseURL, Dialect dialect);

    const QUrl& baseURL() const { return m_transport.baseURL(); }
    bool isBelowBaseURL(const QUrl& URL) const { return m_transport.isBelowBaseURL(URL); }
    void setAuthenticationHeaders(KDRESTAPICall::Headers headers)
    {
        m_authenticationHeaders = std::move(headers);
    }
    // The accepted certificate's key for the base URL's host and port (a cookie of the trust
    // exception); verification stays on for every other host.
    void setServerTrustExceptionCookie(const QByteArray& cookie);
    void setTimeout(std::chrono::milliseconds timeout) { m_transport.setTimeout(timeout); }

    template <class Result>
    std::shared_ptr<HostingAPIRequest> start(KDRESTAPICall call, Decoder<Result> decode,
                                             Completion<Result> completion,
                                             PagingHandler pagingHandler = {}) const
    {
        return startCall(
            std::move(call),
            [decode, completion](const Answer* answer) {
                complete<Result>(
                    answer, [&](const KDRESTAPIResponse& response) { return decode(response.JSON); },
                    completion);
            },
            std::move(pagingHandler));
    }
    // As start, for a call whose answers are read from their text (making a document of one costs
    // more than the rest of its reading). The dialect's paging must read the headers alone, unless
    // the dialect reads it from the text too.
    template <class Result>
    std::shared_ptr<HostingAPIRequest> startReadingText(KDRESTAPICall call, TextDecoder<Result> decode,
                                                        Completion<Result> completion,
                                                        PagingHandler pagingHandler = {}) const
    {
        call.parsesJSON = false;
        return startCall(
            std::move(call),
            [decode, completion](const Answer* answer) {
                complete<Result>(
                    answer, [&](const KDRESTAPIResponse& response) { return decode(response.body); },
                    completion);
            },
            std::move(pagingHandler));
    }

    // Wakes a transport worker for a request the caller is about to start, so that the worker's
    // wake-up overlaps the making of the client and its call (OperationQueue::expectOperation).
    static void expectRequest();
    // Once a process: a transport worker starts and loads the network library while the caller
    // prepares its first request (reads its credentials, say), which would otherwise wait for both.
    static void prepareTransport();

    // Host, port and the hexadecimal SHA-256 of a public key, one a line.
    static QByteArray serverTrustExceptionCookie(const QString& host, int port, const QByteArray& SHA256);
    // An "Authorization" header of the scheme ("Basic" with the user and secret, "Bearer" or
    // "token" with the token alone).
    static KDRESTAPICall::Headers basicAuthorization(const QString& username, const QString& secret);
    static KDRESTAPICall::Headers tokenAuthorization(const QByteArray& scheme, const QString& token);
    // The items of a JSON array the reader makes something of; none when the value is no array.
    template <class Item, class Read>
    static std::optional<QList<Item>> itemsOfArray(const QJsonValue& array, Read read)
    {
        if (!array.isArray())
            return std::nullopt;
        QList<Item> items;
        for (const QJsonValue& entry : array.toArray())
            if (auto item = read(entry.toObject()))
                items.append(std::move(*item));
        return items;
    }

private:
    struct Answer {
        KDRESTAPIResponse response;
        ErrorPtr error;
        HostingAPIPaging paging;
        std::function<ErrorPtr()> invalidResponseError;
    };
    std::shared_ptr<HostingAPIRequest> startCall(KDRESTAPICall call,
                                                 std::function<void(const Answer*)> completion,
                                                 PagingHandler pagingHandler) const;
    template <class Result, class Decode>
    static void complete(const Answer* answer, const Decode& decode, const Completion<Result>& completion);

    KDRESTAPIClient m_transport;
    Dialect m_dialect;
    KDRESTAPICall::Headers m_authenticationHeaders;
};

template <class Result, class Decode>
void HostingAPIClient::complete(const Answer* answer, const Decode& decode,
                                const Completion<Result>& completion)
{
    if (!answer) {
        completion(nullptr);
        return;
    }
    HostingAPIResponse<Result> response;
    response.statusCode = answer->response.statusCode;
    response.paging = answer->paging;
    response.error = answer->error;
    if (!response.error) {
        if (std::optional<Result> result = decode(answer->response))
            response.result = std::move(*result);
        else
            response.error = answer->invalidResponseError();
    }
    completion(&response);
}
