#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QList>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <utility>

struct KDRESTAPIResponse;

enum class KDRESTAPIMethod { Get, Post, Put, Patch, Delete };

// What one request of the REST client sends: a method, a path below the client's base URL, a
// query, extra headers and at most one body, form items or a JSON document.
struct KDRESTAPICall {
    using Items = QList<std::pair<QString, QString>>;
    using Headers = QList<std::pair<QByteArray, QByteArray>>;

    KDRESTAPIMethod method = KDRESTAPIMethod::Get;
    QStringList path;
    Items query;
    // Sent after the client's own ("Accept", "User-Agent"), which one of the same name replaces.
    Headers headers;
    // Sent as application/x-www-form-urlencoded.
    std::optional<Items> form;
    // Sent as application/json.
    std::optional<QJsonDocument> JSON;
    // Instead of the client's timeout, for this request only.
    std::optional<std::chrono::milliseconds> timeout;
    // False for a call that reads only the status (a server's address answers a page, not JSON):
    // a successful answer's body is then neither parsed nor an error.
    bool readsBody = true;
    // False for a caller that reads a successful answer's text itself (a long list, read without
    // a document): the response then holds the text instead of its JSON.
    bool parsesJSON = true;
    // Called on the requesting thread when a successful answer's status and headers are in, before
    // its body is parsed: a caller that learns enough from them (a list's next page) need not wait
    // for the parse. The response holds no JSON yet.
    std::function<void(const KDRESTAPIResponse& head)> didReceiveHead;
};
