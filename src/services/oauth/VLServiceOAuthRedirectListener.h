#pragma once

#include <QPointer>
#include <QUrl>
#include <QUrlQuery>
#include <functional>

class KDSocketConnection;
class KDSocketServer;

// Where the browser brings the service's redirect back: a listener on 127.0.0.1 and a port the
// system chose, for one sign-in. Each GET of its path goes to the handler; the one it takes ends
// the listening, any other (a wrong state, a stray request) is answered and the wait goes on.
// Main thread.
class VLServiceOAuthRedirectListener {
public:
    // The query of the redirect; answers whether it ended the wait.
    using Handler = std::function<bool(const QUrlQuery& query)>;
    static constexpr char CallbackPath[] = "/oauth/callback";

    VLServiceOAuthRedirectListener();
    ~VLServiceOAuthRedirectListener();
    VLServiceOAuthRedirectListener(const VLServiceOAuthRedirectListener&) = delete;
    VLServiceOAuthRedirectListener& operator=(const VLServiceOAuthRedirectListener&) = delete;

    bool start(Handler handler);
    void stop();
    bool isListening() const;
    // "http://127.0.0.1:<port>/oauth/callback"; empty while not listening.
    QUrl redirectURI() const;

private:
    void serve(KDSocketConnection* socket);

    Handler m_handler;
    QPointer<KDSocketServer> m_server;
};
