#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>
#include <chrono>
#include <functional>
#include <optional>

class QObject;

// What Velto uses of Qt's network module: downloads, a TLS server's key, the system's network
// state. The module, with the Kerberos, proxy and TLS libraries it brings, is loaded at first use
// from a library of Velto's own (FileName, found along the executable's run path), so that a start
// maps none of it. Main thread; completions and handlers run on it, later.
class KDNetworkLibrary {
public:
    using DownloadCompletion = std::function<void(const QByteArray& body, const QString& failure)>;
    // The DER public key (SubjectPublicKeyInfo), empty with the reason when it could not be read.
    using PublicKeyCompletion = std::function<void(const QByteArray& publicKey, const QString& failure)>;
    using ReachabilityHandler = std::function<void(bool isReachable)>;

    static constexpr char FileName[] = "libvelto-network.so";
    // extern "C" KDNetworkLibrary* veltoNetworkLibrary(): the library's one instance.
    static constexpr char EntryPoint[] = "veltoNetworkLibrary";

    // Loaded once; null, with the loader's reason, when it cannot be.
    static KDNetworkLibrary* shared(QString* failure);

    virtual ~KDNetworkLibrary() = default;

    // A GET that follows redirects as long as they stay as safe (never https to http). The
    // completion gets the body, or why there is none: an error answer, a body over maximumSize,
    // nothing for the timeout (zero: no limit).
    virtual void download(const QUrl& url, qint64 maximumSize, std::chrono::milliseconds timeout,
                          DownloadCompletion completion) = 0;
    // Reads the key over TLS whether or not anybody vouches for the certificate; sends nothing.
    virtual void fetchServerPublicKey(const QString& host, quint16 port, std::chrono::milliseconds timeout,
                                      PublicKeyCompletion completion) = 0;
    // Whether the system says it is connected; none when no backend knows (a container).
    virtual std::optional<bool> isReachable() = 0;
    // As isReachable(), and while the context lives the handler hears of every change; it is not
    // kept when no backend knows.
    virtual std::optional<bool> followReachability(QObject* context, ReachabilityHandler handler) = 0;
};
