#include "KDRESTAPIClient.h"

#include "KDCurl.h"
#include "KDRESTAPIRequest.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QJsonParseError>
#include <QStringList>
#include <QTimeZone>
#include <QVarLengthArray>
#include <algorithm>
#include <memory>
#include <thread>
#include <utility>

namespace {

ErrorPtr makeError(KDRESTAPIErrorCode code, const QString& description, const QString& reason = {},
                   int statusCode = 0, QVariantMap userInfo = {})
{
    userInfo.insert(ErrorDescriptionKey, description);
    if (!reason.isEmpty())
        userInfo.insert(ErrorFailureReasonKey, reason);
    if (statusCode)
        userInfo.insert(KDRESTAPIStatusCodeKey, statusCode);
    return Error::make(QString::fromLatin1(KDRESTAPIErrorDomain), int(code), userInfo);
}

// The loaded library: the callbacks and deleters below run only for handles that it made.
const KDCurl& curl()
{
    return *KDCurl::shared(nullptr);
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

struct ReceivedHeaders {
    QByteArray lines;
};

// The lines are kept in one buffer, not a name and value each: most are never asked for.
size_t appendHeader(char* bytes, size_t size, size_t count, void* user)
{
    auto* received = static_cast<ReceivedHeaders*>(user);
    const size_t length = size * count;
    const QByteArrayView line = QByteArrayView(bytes, qsizetype(length)).trimmed();
    // A status line starts the headers of the next answer (after a "100 Continue").
    if (line.startsWith("HTTP/")) {
        received->lines.clear();
    } else if (line.indexOf(':') > 0) {
        if (received->lines.isEmpty())
            received->lines.reserve(1024);
        received->lines.append(line).append('\n');
    }
    return length;
}

// The chain is verified as always; only when no authority vouches for it is the server's own key
// compared with the pinned one, and the certificate taken when they are the same.
int verifyChainOrPinnedKey(X509_STORE_CTX* store, void* pinned)
{
    if (curl().X509_verify_cert(store) == 1)
        return 1;
    X509* leaf = curl().X509_STORE_CTX_get0_cert(store);
    EVP_PKEY* key = leaf ? curl().X509_get0_pubkey(leaf) : nullptr;
    unsigned char* der = nullptr;
    const int length = key ? curl().i2d_PUBKEY(key, &der) : -1;
    if (length <= 0)
        return 0;
    const QByteArray hash = QCryptographicHash::hash(
        QByteArrayView(reinterpret_cast<const char*>(der), length), QCryptographicHash::Sha256);
    curl().CRYPTO_free(der, OPENSSL_FILE, OPENSSL_LINE);
    if (hash != *static_cast<const QByteArray*>(pinned))
        return 0;
    curl().X509_STORE_CTX_set_error(store, X509_V_OK);
    return 1;
}

CURLcode installPinnedKeyVerification(CURL*, void* context, void* pinned)
{
    curl().SSL_CTX_set_cert_verify_callback(static_cast<SSL_CTX*>(context), verifyChainOrPinnedKey, pinned);
    return CURLE_OK;
}

bool isHeaderSafe(const QByteArray& text)
{
    return !text.contains('\r') && !text.contains('\n') && !text.contains('\0');
}

bool isUnreserved(QChar character)
{
    const char16_t code = character.unicode();
    return (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') || (code >= '0' && code <= '9') ||
           code == '-' || code == '.' || code == '_' || code == '~';
}

// Every character but the unreserved ones percent-encoded. Most pieces of an address (the API's
// names, numbers, user names) have none to encode and are copied as they are, without a round trip
// through UTF-8 for each.
void appendPercentEncoded(QByteArray& address, const QString& text)
{
    if (!std::all_of(text.cbegin(), text.cend(), isUnreserved)) {
        address += QUrl::toPercentEncoding(text);
        return;
    }
    for (const QChar character : text)
        address += char(character.unicode());
}

// Fully encoded, so that "&", "=", "+" and "#" in a value stay part of it.
void appendEncodedItems(QByteArray& encoded, const KDRESTAPICall::Items& items)
{
    bool first = true;
    for (const auto& [name, value] : items) {
        if (!std::exchange(first, false))
            encoded += '&';
        appendPercentEncoded(encoded, name);
        encoded += '=';
        appendPercentEncoded(encoded, value);
    }
}

const char* methodName(KDRESTAPIMethod method)
{
    switch (method) {
    case KDRESTAPIMethod::Get:
        return "GET";
    case KDRESTAPIMethod::Post:
        return "POST";
    case KDRESTAPIMethod::Put:
        return "PUT";
    case KDRESTAPIMethod::Patch:
        return "PATCH";
    case KDRESTAPIMethod::Delete:
        return "DELETE";
    }
    return "GET";
}

bool isServerTrustFailure(CURLcode result)
{
    switch (result) {
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return true;
    default:
        return false;
    }
}

struct EasyDeleter {
    void operator()(CURL* handle) const { curl().easy_cleanup(handle); }
};
struct MultiDeleter {
    void operator()(CURLM* handle) const { curl().multi_cleanup(handle); }
};

// The handles of this thread's requests, kept from one request to the next: making them anew cost
// as much as a whole request to a server nearby. A connection a server keeps open is taken again
// by the thread's next request to that host and port only when libcurl finds its trust the same
// (verification, certificate authorities, the pinned key, which our verify callback goes with);
// each request sends its own credentials. A request that ends before its answer is read (a
// cancel, a time-out, an answer too large) closes its connection, so no late answer is read as
// another's.
struct Transfer {
    // What the pinned-key check of a handshake compares with; set by each pinned request.
    QByteArray pinnedHash;
    std::unique_ptr<CURL, EasyDeleter> easy;
    std::unique_ptr<CURLM, MultiDeleter> multi;
    // The easy handle still holds the options of the thread's last request.
    bool holdsLastRequest = false;
};

thread_local Transfer thisThreadsTransfer;

Transfer* threadTransfer(const KDCurl& library)
{
    Transfer& transfer = thisThreadsTransfer;
    if (!transfer.easy)
        transfer.easy.reset(library.easy_init());
    if (!transfer.multi)
        transfer.multi.reset(library.multi_init());
    return transfer.easy && transfer.multi ? &transfer : nullptr;
}

} // namespace

KDRESTAPIClient::KDRESTAPIClient(QUrl baseURL)
    : m_baseURL(std::move(baseURL))
{
    // A client is made for each check and each step of a sync, mostly of the base URL its thread's
    // last client had; encoding that again was most of the making of a client.
    struct EncodedBase {
        QUrl baseURL;
        QByteArray encoded;
        bool isHTTPS = false;
    };
    thread_local EncodedBase last;
    if (!m_baseURL.isValid())
        return;
    if (last.encoded.isEmpty() || last.baseURL != m_baseURL) {
        const QString scheme = m_baseURL.scheme().toLower();
        last = {m_baseURL, {}, scheme == QLatin1String("https")};
        if (!m_baseURL.host().isEmpty() && (last.isHTTPS || scheme == QLatin1String("http")))
            last.encoded = m_baseURL.toEncoded(QUrl::FullyEncoded | QUrl::RemoveQuery | QUrl::RemoveFragment |
                                               QUrl::StripTrailingSlash);
    }
    m_encodedBase = last.encoded;
    m_isHTTPS = !m_encodedBase.isEmpty() && last.isHTTPS;
}

void KDRESTAPIClient::setPinnedPublicKey(const QString& host, int port, const QByteArray& SHA256)
{
    m_pinnedKeys.removeIf([&](const PinnedKey& key) {
        return key.port == port && key.host.compare(host, Qt::CaseInsensitive) == 0;
    });
    m_pinnedKeys.append({host, port, SHA256});
}

// Every request goes below the base URL, so its host and port are the base URL's.
const KDRESTAPIClient::PinnedKey* KDRESTAPIClient::pinnedKeyForBaseURL() const
{
    const int port = m_baseURL.port(443);
    for (const PinnedKey& key : m_pinnedKeys)
        if (key.port == port && key.host.compare(m_baseURL.host(), Qt::CaseInsensitive) == 0)
            return &key;
    return nullptr;
}

void KDRESTAPIClient::readyThreadForNextRequest()
{
    if (std::exchange(thisThreadsTransfer.holdsLastRequest, false))
        curl().easy_reset(thisThreadsTransfer.easy.get());
}

QByteArray KDRESTAPIClient::addressForPath(const QStringList& path, const Query& query, ErrorPtr* error) const
{
    if (m_encodedBase.isEmpty()) {
        setError(error,
                 makeError(KDRESTAPIErrorCode::InvalidRequest, QStringLiteral("The request is not valid."),
                           QStringLiteral("Only http and https addresses with a host can be asked.")));
        return {};
    }
    QByteArray address;
    address.reserve(m_encodedBase.size() + 128);
    address += m_encodedBase;
    for (const QString& piece : path) {
        if (piece.isEmpty() || piece == QLatin1String(".") || piece == QLatin1String("..")) {
            setError(error,
                     makeError(KDRESTAPIErrorCode::InvalidRequest,
                               QStringLiteral("The request is not valid."),
                               QStringLiteral("The name “%1” cannot be part of an address.").arg(piece)));
            return {};
        }
        address += '/';
        appendPercentEncoded(address, piece);
    }
    if (!query.isEmpty()) {
        address += '?';
        appendEncodedItems(address, query);
    }
    return address;
}

bool KDRESTAPIClient::isBelowBaseURL(const QUrl& URL) const
{
    QString basePath = m_baseURL.path(QUrl::FullyDecoded);
    while (basePath.endsWith(QLatin1Char('/')))
        basePath.chop(1);
    return !m_encodedBase.isEmpty() && URL.scheme().compare(m_baseURL.scheme(), Qt::CaseInsensitive) == 0 &&
           URL.host().compare(m_baseURL.host(), Qt::CaseInsensitive) == 0 && URL.port() == m_baseURL.port() &&
           URL.userInfo().isEmpty() && URL.path(QUrl::FullyDecoded).startsWith(basePath + QLatin1Char('/'));
}

void KDRESTAPIClient::prepareTransfer()
{
    if (const KDCurl* library = KDCurl::shared(nullptr))
        threadTransfer(*library);
}

KDRESTAPIResponse KDRESTAPIClient::GET(const QStringList& path, const Query& query,
                                       const KDRESTAPIRequest& request) const
{
    return perform({KDRESTAPIMethod::Get, path, query, {}, {}, {}, {}}, request);
}

KDRESTAPIResponse KDRESTAPIClient::perform(const KDRESTAPICall& call, const KDRESTAPIRequest& request) const
{
    return perform(call, prepare(call), request);
}

KDRESTAPIClient::PreparedCall KDRESTAPIClient::prepare(const KDRESTAPICall& call) const
{
    PreparedCall prepared;
    prepared.address = addressForPath(call.path, call.query, &prepared.error);
    if (prepared.address.isEmpty())
        return prepared;
    for (const auto& [name, value] : call.headers) {
        if (name.isEmpty() || name.contains(':') || !isHeaderSafe(name) || !isHeaderSafe(value)) {
            prepared.error =
                makeError(KDRESTAPIErrorCode::InvalidRequest, QStringLiteral("The request is not valid."),
                          QStringLiteral("A header holds a line break or is not named."));
            return prepared;
        }
    }
    if ((call.form && call.JSON) || ((call.form || call.JSON) && call.method == KDRESTAPIMethod::Get)) {
        prepared.error =
            makeError(KDRESTAPIErrorCode::InvalidRequest, QStringLiteral("The request is not valid."),
                      QStringLiteral("A request sends at most one body, and a GET none."));
        return prepared;
    }
    // libcurl gets a list of its nodes laid over these lines (it only reads the list): no
    // allocation a header, which slist_append would make twice.
    QByteArray& headerText = prepared.headerLines;
    headerText.reserve(256);
    const auto addHeader = [&](QByteArrayView line) { headerText.append(line).append('\0'); };
    const auto hasHeader = [&](const char* name) {
        return std::any_of(call.headers.cbegin(), call.headers.cend(), [&](const auto& header) {
            return header.first.compare(name, Qt::CaseInsensitive) == 0;
        });
    };
    if (!hasHeader("Accept"))
        addHeader("Accept: application/json");
    if (!hasHeader("User-Agent"))
        addHeader("User-Agent: Velto/" VELTO_VERSION);
    if (call.form) {
        appendEncodedItems(prepared.body, *call.form);
        addHeader("Content-Type: application/x-www-form-urlencoded");
    } else if (call.JSON) {
        prepared.body = call.JSON->toJson(QJsonDocument::Compact);
        addHeader("Content-Type: application/json");
    } else {
        // libcurl would call an empty body a form.
        addHeader("Content-Type:");
    }
    // A body goes at once; no server here answers "100 Continue".
    addHeader("Expect:");
    for (const auto& [name, value] : call.headers)
        headerText.append(name).append(": ").append(value).append('\0');
    return prepared;
}

std::optional<std::chrono::seconds> KDRESTAPIClient::retryAfter(const KDRESTAPIResponse& response)
{
    if (response.statusCode != 429)
        return std::nullopt;
    return retryAfter(response.header("Retry-After"));
}

std::optional<std::chrono::seconds> KDRESTAPIClient::retryAfter(QByteArrayView header)
{
    const QByteArray value = header.trimmed().toByteArray();
    bool isNumber = false;
    const qint64 seconds = value.toLongLong(&isNumber);
    if (isNumber)
        return seconds >= 0 ? std::optional(std::chrono::seconds(seconds)) : std::nullopt;
    // An HTTP date, "Wed, 21 Oct 2015 07:28:00 GMT", read in UTC whatever the local zone.
    const QString text = QString::fromLatin1(value);
    const QDate day = QDate::fromString(text.section(QLatin1Char(' '), 1, 3), QStringLiteral("dd MMM yyyy"));
    const QTime time = QTime::fromString(text.section(QLatin1Char(' '), 4, 4), QStringLiteral("hh:mm:ss"));
    if (!text.endsWith(QLatin1String(" GMT")) || !day.isValid() || !time.isValid())
        return std::nullopt;
    const QDateTime date(day, time, QTimeZone::utc());
    return std::chrono::seconds(std::max<qint64>(0, QDateTime::currentDateTimeUtc().secsTo(date)));
}

KDRESTAPIResponse KDRESTAPIClient::perform(const KDRESTAPICall& call, const PreparedCall& prepared,
                                           const KDRESTAPIRequest& request) const
{
    KDRESTAPIResponse response = transfer(call, prepared, request);
    const std::optional<std::chrono::seconds> wait =
        call.method == KDRESTAPIMethod::Get ? retryAfter(response) : std::nullopt;
    if (!wait || *wait > MaximumRetryAfter)
        return response;
    QDeadlineTimer deadline(*wait);
    while (!deadline.hasExpired()) {
        if (request.isCancelled()) {
            response.error =
                makeError(KDRESTAPIErrorCode::Cancelled, QStringLiteral("The request was cancelled."));
            return response;
        }
        std::this_thread::sleep_for(std::min<std::chrono::milliseconds>(
            PollInterval, std::chrono::milliseconds(deadline.remainingTime())));
    }
    return transfer(call, prepared, request);
}

KDRESTAPIResponse KDRESTAPIClient::transfer(const KDRESTAPICall& call, const PreparedCall& prepared,
                                            const KDRESTAPIRequest& request) const
{
    KDRESTAPIResponse response;
    if (prepared.error) {
        response.error = prepared.error;
        return response;
    }
    if (request.isCancelled()) {
        response.error =
            makeError(KDRESTAPIErrorCode::Cancelled, QStringLiteral("The request was cancelled."));
        return response;
    }
    QString loadFailure;
    const KDCurl* const library = KDCurl::shared(&loadFailure);
    if (!library) {
        response.error = makeError(KDRESTAPIErrorCode::TransportFailed,
                                   QStringLiteral("The request could not start."), loadFailure);
        return response;
    }
    const KDCurl& curl = *library;
    Transfer* const transfer = threadTransfer(curl);
    if (!transfer) {
        response.error =
            makeError(KDRESTAPIErrorCode::TransportFailed, QStringLiteral("The request could not start."));
        return response;
    }
    // Nothing of the thread's last request carries over.
    if (std::exchange(transfer->holdsLastRequest, true))
        curl.easy_reset(transfer->easy.get());
    const auto& easy = transfer->easy;
    const auto& multi = transfer->multi;
    const QByteArray& headerText = prepared.headerLines;
    QVarLengthArray<curl_slist, 12> headers;
    for (qsizetype start = 0; start < headerText.size(); start = headerText.indexOf('\0', start) + 1)
        headers.append({const_cast<char*>(headerText.constData()) + start, nullptr});
    for (qsizetype node = 1; node < headers.size(); ++node)
        headers[node - 1].next = &headers[node];
    const QByteArray& address = prepared.address;
    const QByteArray& payload = prepared.body;
    const bool sendsBody = call.form || call.JSON || call.method == KDRESTAPIMethod::Post ||
                           call.method == KDRESTAPIMethod::Put || call.method == KDRESTAPIMethod::Patch;
    curl.easy_setopt(easy.get(), CURLOPT_URL, address.constData());
    if (sendsBody) {
        curl.easy_setopt(easy.get(), CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(payload.size()));
        curl.easy_setopt(easy.get(), CURLOPT_POSTFIELDS, payload.constData());
    } else {
        curl.easy_setopt(easy.get(), CURLOPT_HTTPGET, 1L);
    }
    if (call.method != KDRESTAPIMethod::Get && call.method != KDRESTAPIMethod::Post)
        curl.easy_setopt(easy.get(), CURLOPT_CUSTOMREQUEST, methodName(call.method));
    // libcurl sends a request again on a new connection when a kept one closes before any answer;
    // the server may have done a write before it closed, so a write never rides a kept connection.
    if (call.method != KDRESTAPIMethod::Get)
        curl.easy_setopt(easy.get(), CURLOPT_FRESH_CONNECT, 1L);
    curl.easy_setopt(easy.get(), CURLOPT_SSL_SESSIONID_CACHE, 0L);
    curl.easy_setopt(easy.get(), CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy.get(), CURLOPT_FOLLOWLOCATION, 0L);
    curl.easy_setopt(easy.get(), CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy.get(), CURLOPT_TIMEOUT_MS, long(call.timeout.value_or(m_timeout).count()));
    curl.easy_setopt(easy.get(), CURLOPT_HTTPHEADER, headers.data());
    curl.easy_setopt(easy.get(), CURLOPT_SSL_VERIFYPEER, 1L);
    curl.easy_setopt(easy.get(), CURLOPT_SSL_VERIFYHOST, 2L);
    QByteArray pin;
    if (const PinnedKey* pinned = pinnedKeyForBaseURL(); pinned && m_isHTTPS) {
        transfer->pinnedHash = pinned->SHA256;
        pin = "sha256//" + pinned->SHA256.toBase64();
        curl.easy_setopt(easy.get(), CURLOPT_PINNEDPUBLICKEY, pin.constData());
        curl.easy_setopt(easy.get(), CURLOPT_SSL_CTX_FUNCTION, installPinnedKeyVerification);
        curl.easy_setopt(easy.get(), CURLOPT_SSL_CTX_DATA, &transfer->pinnedHash);
    }
    Body body;
    ReceivedHeaders received;
    curl.easy_setopt(easy.get(), CURLOPT_WRITEFUNCTION, appendToBody);
    curl.easy_setopt(easy.get(), CURLOPT_WRITEDATA, &body);
    curl.easy_setopt(easy.get(), CURLOPT_HEADERFUNCTION, appendHeader);
    curl.easy_setopt(easy.get(), CURLOPT_HEADERDATA, &received);
    curl.multi_add_handle(multi.get(), easy.get());

    CURLcode result = CURLE_OK;
    bool cancelled = false;
    for (;;) {
        int running = 0;
        if (curl.multi_perform(multi.get(), &running) != CURLM_OK) {
            result = CURLE_FAILED_INIT;
            break;
        }
        if (!running) {
            int left = 0;
            while (CURLMsg* message = curl.multi_info_read(multi.get(), &left))
                if (message->msg == CURLMSG_DONE)
                    result = message->data.result;
            break;
        }
        if (request.isCancelled()) {
            cancelled = true;
            break;
        }
        curl.multi_poll(multi.get(), nullptr, 0, int(PollInterval.count()), nullptr);
    }
    long status = 0;
    curl.easy_getinfo(easy.get(), CURLINFO_RESPONSE_CODE, &status);
    // What of the request went out: a write the server may have read is never "not reached".
    long requestSize = 0;
    curl.easy_getinfo(easy.get(), CURLINFO_REQUEST_SIZE, &requestSize);
    curl.multi_remove_handle(multi.get(), easy.get());
    response.statusCode = int(status);
    response.headerLines = std::move(received.lines);

    if (cancelled) {
        response.error =
            makeError(KDRESTAPIErrorCode::Cancelled, QStringLiteral("The request was cancelled."));
    } else if (body.tooLarge) {
        response.error =
            makeError(KDRESTAPIErrorCode::ResponseTooLarge, QStringLiteral("The answer is too large."));
    } else if (result != CURLE_OK && call.method != KDRESTAPIMethod::Get && requestSize > 0 &&
               !isServerTrustFailure(result)) {
        response.error = makeError(KDRESTAPIErrorCode::UnansweredWrite,
                                   QStringLiteral("The request was sent, but no answer came."),
                                   QString::fromUtf8(curl.easy_strerror(result)));
    } else if (result == CURLE_OPERATION_TIMEDOUT) {
        response.error =
            makeError(KDRESTAPIErrorCode::TimedOut, QStringLiteral("The server did not answer in time."),
                      QString::fromUtf8(curl.easy_strerror(result)));
    } else if (isServerTrustFailure(result)) {
        response.error = makeError(KDRESTAPIErrorCode::ServerTrustFailed,
                                   QStringLiteral("The server's identity could not be verified."),
                                   QString::fromUtf8(curl.easy_strerror(result)));
    } else if (result != CURLE_OK) {
        response.error =
            makeError(KDRESTAPIErrorCode::TransportFailed, QStringLiteral("The server could not be reached."),
                      QString::fromUtf8(curl.easy_strerror(result)));
    } else if (status < 200 || status >= 300) {
        response.error =
            makeError(KDRESTAPIErrorCode::HTTPError,
                      QStringLiteral("The server answered with status %1.").arg(status), {}, int(status),
                      {{QString::fromLatin1(KDRESTAPIErrorBodyKey),
                        QVariant::fromValue(KDRESTAPIErrorBody{body.data.left(MaximumErrorBodySize)})}});
    } else {
        if (call.didReceiveHead)
            call.didReceiveHead(response);
        if (!call.readsBody || QByteArrayView(body.data).trimmed().isEmpty())
            return response;
        if (!call.parsesJSON) {
            response.body = std::move(body.data);
            return response;
        }
        QJsonParseError parseError;
        response.JSON = QJsonDocument::fromJson(body.data, &parseError);
        if (parseError.error != QJsonParseError::NoError)
            response.error = makeError(KDRESTAPIErrorCode::InvalidResponse,
                                       QStringLiteral("The answer is not JSON."), parseError.errorString());
    }
    return response;
}
