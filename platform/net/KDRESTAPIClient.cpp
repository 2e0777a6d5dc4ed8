#include "KDRESTAPIClient.h"

#include "KDRESTAPIRequest.h"

#include <QJsonParseError>
#include <QStringList>
#include <curl/curl.h>
#include <memory>
#include <mutex>

namespace {

ErrorPtr makeError(KDRESTAPIErrorCode code, const QString& description, const QString& reason = {},
                   int statusCode = 0)
{
    QVariantMap userInfo{{ErrorDescriptionKey, description}};
    if (!reason.isEmpty())
        userInfo.insert(ErrorFailureReasonKey, reason);
    if (statusCode)
        userInfo.insert(KDRESTAPIStatusCodeKey, statusCode);
    return Error::make(QString::fromLatin1(KDRESTAPIErrorDomain), int(code), userInfo);
}

void initializeCurlOnce()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct Body {
    QByteArray data;
    bool tooLarge = false;
};

size_t appendToBody(char* bytes, size_t size, size_t count, void* user)
{
    auto* body = static_cast<Body*>(user);
    const size_t length = size * count;
    if (body->data.size() + qint64(length) > KDRESTAPIClient::MaximumResponseSize) {
        body->tooLarge = true;
        return 0; // ends the transfer with a write error
    }
    body->data.append(bytes, qsizetype(length));
    return length;
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct MultiDeleter {
    void operator()(CURLM* handle) const { curl_multi_cleanup(handle); }
};
struct ListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

} // namespace

KDRESTAPIClient::KDRESTAPIClient(QUrl baseURL)
    : m_baseURL(std::move(baseURL))
{
}

QUrl KDRESTAPIClient::URLForPath(const QStringList& path, const Query& query, ErrorPtr* error) const
{
    const QString scheme = m_baseURL.scheme().toLower();
    if (!m_baseURL.isValid() || m_baseURL.host().isEmpty() ||
        (scheme != QLatin1String("https") && scheme != QLatin1String("http"))) {
        setError(error,
                 makeError(KDRESTAPIErrorCode::InvalidRequest, QStringLiteral("The request is not valid."),
                           QStringLiteral("Only http and https addresses with a host can be asked.")));
        return {};
    }
    QUrl url = m_baseURL.adjusted(QUrl::RemoveQuery | QUrl::RemoveFragment | QUrl::StripTrailingSlash);
    QByteArray joined = url.path(QUrl::FullyEncoded).toLatin1();
    for (const QString& piece : path) {
        if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String("..")) {
            setError(error,
                     makeError(KDRESTAPIErrorCode::InvalidRequest,
                               QStringLiteral("The request is not valid."),
                               QStringLiteral("The name “%1” cannot be part of an address.").arg(piece)));
            return {};
        }
        joined += '/' + QUrl::toPercentEncoding(piece);
    }
    url.setPath(QString::fromLatin1(joined), QUrl::StrictMode);
    QStringList items;
    // Fully encoded, so that "&", "=", "+" and "#" in a value stay part of it.
    for (const auto& [name, value] : query)
        items.append(QString::fromLatin1(QUrl::toPercentEncoding(name) + '=' + QUrl::toPercentEncoding(value)));
    if (!query.isEmpty())
        url.setQuery(items.join(QLatin1Char('&')), QUrl::StrictMode);
    return url;
}

KDRESTAPIResponse KDRESTAPIClient::GET(const QStringList& path, const Query& query,
                                       const KDRESTAPIRequest& request) const
{
    KDRESTAPIResponse response;
    const QUrl url = URLForPath(path, query, &response.error);
    if (url.isEmpty())
        return response;
    if (request.isCancelled()) {
        response.error = makeError(KDRESTAPIErrorCode::Cancelled, QStringLiteral("The request was cancelled."));
        return response;
    }
    initializeCurlOnce();
    const std::unique_ptr<CURL, EasyDeleter> easy(curl_easy_init());
    const std::unique_ptr<CURLM, MultiDeleter> multi(curl_multi_init());
    if (!easy || !multi) {
        response.error = makeError(KDRESTAPIErrorCode::TransportFailed, QStringLiteral("The request could not start."));
        return response;
    }
    const QByteArray address = url.toEncoded();
    Body body;
    curl_slist* headerList = curl_slist_append(nullptr, "Accept: application/json");
    headerList = curl_slist_append(headerList, "User-Agent: Velto/" VELTO_VERSION);
    const std::unique_ptr<curl_slist, ListDeleter> headers(headerList);
    curl_easy_setopt(easy.get(), CURLOPT_URL, address.constData());
    curl_easy_setopt(easy.get(), CURLOPT_HTTPGET, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, long(m_timeout.count()));
    curl_easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
    curl_multi_add_handle(multi.get(), easy.get());

    CURLcode result = CURLE_OK;
    bool cancelled = false;
    for (;;) {
        int running = 0;
        if (curl_multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (!running) {
            int left = 0;
            while (CURLMsg* message = curl_multi_info_read(multi.get(), &left))
                if (message->msg == CURLMSG_DONE)
                    result = message->data.result;
            break;
        }
        if (request.isCancelled()) {
            cancelled = true;
            break;
        }
        curl_multi_poll(multi.get(), nullptr, 0, int(PollInterval.count()), nullptr);
    }
    long status = 0;
    curl_easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    curl_multi_remove_handle(multi.get(), easy.get());
    response.statusCode = int(status);

    if (cancelled) {
        response.error = makeError(KDRESTAPIErrorCode::Cancelled, QStringLiteral("The request was cancelled."));
    } else if (body.tooLarge) {
        response.error = makeError(KDRESTAPIErrorCode::ResponseTooLarge, QStringLiteral("The answer is too large."));
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        response.error = makeError(KDRESTAPIErrorCode::TimedOut, QStringLiteral("The server did not answer in time."),
                                   QString::fromUtf8(curl_easy_strerror(result)));
    } else if (result != CURLE_OK) {
        response.error = makeError(KDRESTAPIErrorCode::TransportFailed, QStringLiteral("The server could not be reached."),
                                   QString::fromUtf8(curl_easy_strerror(result)));
    } else if (status < 200 || status >= 300) {
        response.error = makeError(KDRESTAPIErrorCode::HTTPError,
                                   QStringLiteral("The server answered with status %1.").arg(status), {}, int(status));
    } else {
        QJsonParseError parseError;
        response.JSON = QJsonDocument::fromJson(body.data, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            response.error = makeError(KDRESTAPIErrorCode::InvalidResponse, QStringLiteral("The answer is not JSON."),
                                       parseError.errorString());
    }
    return response;
}
