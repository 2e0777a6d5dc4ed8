#pragma once

#include "BenchTiming.h"
#include "LoopbackHTTPServer.h"

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <curl/curl.h>

// The requests a run made, asked again one after the other over one libcurl handle with their
// answers discarded: what the same HTTP costs without Velto. A GitLab token, when given, goes in
// its header. Returns the wall time in milliseconds.
inline double plainRequestLoop(const QList<LoopbackHTTPServer::Request>& requests, const QUrl& server,
                               const QByteArray& token)
{
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, +[](char*, size_t size, size_t count, void*) {
        return size * count;
    });
    curl_slist* headers = nullptr;
    if (!token.isEmpty()) {
        headers = curl_slist_append(headers, ("PRIVATE-TOKEN: " + token).constData());
        curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    }
    const QByteArray base = server.toString().toUtf8();
    const double elapsed = milliseconds([&] {
        for (const auto& request : requests) {
            const QByteArray url = base + request.target;
            curl_easy_setopt(easy, CURLOPT_URL, url.constData());
            curl_easy_perform(easy);
        }
    });
    curl_easy_cleanup(easy);
    curl_slist_free_all(headers);
    return elapsed;
}
