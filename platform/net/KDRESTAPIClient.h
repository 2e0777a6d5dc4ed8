#pragma once

#include "KDRESTAPICall.h"
#include "KDRESTAPIResponse.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <optional>
#include <utility>

class KDRESTAPIRequest;

// A JSON client of one web API over libcurl: GET, POST, PUT, PATCH and DELETE below a base URL
// (http or https only), form or JSON bodies, headers both ways, JSON answers, a timeout for the
// whole request, cancellation from any thread. Requests block the calling thread, which is a
// background operation's: a redirect is not followed, and an answer larger than
// MaximumResponseSize is refused. Nothing it sends or receives is logged. A write (any method but
// GET) is sent once, on a connection of its own: it is never sent again by the client, nor by
// libcurl, which re-sends a request whose kept connection closed before any answer. A GET refused
// with 429 and a Retry-After of at most MaximumRetryAfter is asked once more after that wait.
class KDRESTAPIClient {
public:
    using Query = KDRESTAPICall::Items;
    static constexpr qint64 MaximumResponseSize = 16 * 1024 * 1024;
    // What an error keeps of an error answer's body.
    static constexpr qint64 MaximumErrorBodySize = 64 * 1024;
    static constexpr std::chrono::milliseconds DefaultTimeout{30000};
    // How often a waiting request looks at its cancellation.
    static constexpr std::chrono::milliseconds PollInterval{10};
    // The longest a rate-limited read waits to be asked again. A service operation gives up on an
    // answer after 45 s, which this wait and the second request's own time-out must stay within.
    static constexpr std::chrono::seconds MaximumRetryAfter{10};

    explicit KDRESTAPIClient(QUrl baseURL);
    // Loads the network library, and makes the calling thread's transfer handles, ahead of a
    // request: the first request of a process otherwise waits for both.
    static void prepareTransfer();

    const QUrl& baseURL() const { return m_baseURL; }
    std::chrono::milliseconds timeout() const { return m_timeout; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }
    // The SHA-256 of the DER public key (SubjectPublicKeyInfo) the server of that host and port
    // must show over https. The certificate is still verified; one whose chain no authority
    // vouches for is taken only when its key is this one (a certificate the user accepted).
    void setPinnedPublicKey(const QString& host, int port, const QByteArray& SHA256);

    // A call made ready to send: its address, header lines and body, or why it cannot be sent.
    struct PreparedCall {
        QByteArray address;
        // The lines one after another, each ended by a NUL.
        QByteArray headerLines;
        QByteArray body;
        ErrorPtr error;
    };

    // The path, one piece a segment, goes below the base URL's path. Pieces are names, so each is
    // percent-encoded whole ("/" too), as are the query's names and values.
    KDRESTAPIResponse GET(const QStringList& path, const Query& query, const KDRESTAPIRequest& request) const;
    KDRESTAPIResponse perform(const KDRESTAPICall& call, const KDRESTAPIRequest& request) const;
    // Makes the call ready to send, on any thread: a caller that hands its request to a worker
    // prepares it first, so that the worker, woken meanwhile, has only the transfer left to do.
    PreparedCall prepare(const KDRESTAPICall& call) const;
    // Sends the call as prepare made it ready; an error of the preparation is the response's.
    KDRESTAPIResponse perform(const KDRESTAPICall& call, const PreparedCall& prepared,
                              const KDRESTAPIRequest& request) const;
    // Clears the options the calling thread's last request left on its handle, which perform
    // otherwise does before the next one: a worker that has handed its answer on does it then,
    // rather than on the way to its next request.
    static void readyThreadForNextRequest();
    // The address, encoded as sent, a request of that path and query goes to; built from the
    // encoded base without a round trip through QUrl. InvalidRequest, and an empty address, when
    // the base URL is not http(s) with a host or a piece is empty, "." or "..", which would reach
    // another path than the one named.
    QByteArray addressForPath(const QStringList& path, const Query& query, ErrorPtr* error) const;
    // Whether a whole address (a list's next page, say) is one below the base URL: its scheme,
    // host and port, no user, and a path inside the base's.
    bool isBelowBaseURL(const QUrl& URL) const;

    // The wait a 429's Retry-After asks for (seconds, or an HTTP date); none for another answer or
    // a value that is neither.
    static std::optional<std::chrono::seconds> retryAfter(const KDRESTAPIResponse& response);
    // The wait a Retry-After value asks for, whatever the answer's status.
    static std::optional<std::chrono::seconds> retryAfter(QByteArrayView value);

private:
    KDRESTAPIResponse transfer(const KDRESTAPICall& call, const PreparedCall& prepared,
                               const KDRESTAPIRequest& request) const;
    struct PinnedKey {
        QString host;
        int port = 0;
        QByteArray SHA256;
    };
    const PinnedKey* pinnedKeyForBaseURL() const;

    QUrl m_baseURL;
    // The base URL without query, fragment or closing "/", encoded; empty when it is not http(s)
    // with a host.
    QByteArray m_encodedBase;
    bool m_isHTTPS = false;
    std::chrono::milliseconds m_timeout = DefaultTimeout;
    QList<PinnedKey> m_pinnedKeys;
};
