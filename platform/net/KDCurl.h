#pragma once

#include <QString>
#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>
#include <type_traits>

// libcurl, and the OpenSSL calls of the pinned-key check, loaded at the first request: most starts
// make none, and libcurl's TLS, Kerberos, LDAP and SSH libraries would otherwise be loaded, and a
// good part of the idle memory, before the first window shows. Any thread.
class KDCurl {
public:
    // Loaded and initialised once; null when libcurl or OpenSSL cannot be loaded, with the reason.
    static const KDCurl* shared(QString* failure);

    decltype(&::curl_easy_init) easy_init = nullptr;
    decltype(&::curl_easy_cleanup) easy_cleanup = nullptr;
    decltype(&::curl_easy_reset) easy_reset = nullptr;
    decltype(&::curl_easy_setopt) easy_setopt = nullptr;
    decltype(&::curl_easy_getinfo) easy_getinfo = nullptr;
    decltype(&::curl_easy_strerror) easy_strerror = nullptr;
    decltype(&::curl_multi_init) multi_init = nullptr;
    decltype(&::curl_multi_cleanup) multi_cleanup = nullptr;
    decltype(&::curl_multi_add_handle) multi_add_handle = nullptr;
    decltype(&::curl_multi_remove_handle) multi_remove_handle = nullptr;
    decltype(&::curl_multi_perform) multi_perform = nullptr;
    decltype(&::curl_multi_poll) multi_poll = nullptr;
    decltype(&::curl_multi_info_read) multi_info_read = nullptr;

    decltype(&::SSL_CTX_set_cert_verify_callback) SSL_CTX_set_cert_verify_callback = nullptr;
    decltype(&::X509_verify_cert) X509_verify_cert = nullptr;
    decltype(&::X509_STORE_CTX_get0_cert) X509_STORE_CTX_get0_cert = nullptr;
    decltype(&::X509_STORE_CTX_set_error) X509_STORE_CTX_set_error = nullptr;
    decltype(&::X509_get0_pubkey) X509_get0_pubkey = nullptr;
    decltype(&::i2d_PUBKEY) i2d_PUBKEY = nullptr;
    decltype(&::CRYPTO_free) CRYPTO_free = nullptr;

private:
    KDCurl() = default;
    bool load(QString* failure);
};
