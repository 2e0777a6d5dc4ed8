/*
 * Opens libcurl and OpenSSL at run time and fills a table of function pointers by name. shared()
 * makes one attempt for the whole process and gives each caller its outcome, the same table or
 * null with the same reason. load() goes through libraries, functions and libcurl's global
 * initialisation in that order. A single missing function fails it, so the pointers of a table
 * that shared() returns need no check for null.
 */
#include "KDCurl.h"

#include <dlfcn.h>
#include <mutex>

namespace {

// The libraries the build's libcurl and OpenSSL headers belong to.
constexpr const char* CurlLibrary = "libcurl.so.4";
constexpr const char* SSLLibrary = "libssl.so.3";
constexpr const char* CryptoLibrary = "libcrypto.so.3";

struct Loaded {
    const KDCurl* library = nullptr;
    QString failure;
};

} // namespace

bool KDCurl::load(QString* failure)
{
    void* curl = ::dlopen(CurlLibrary, RTLD_NOW | RTLD_LOCAL);
    // Each library is opened only after the one before it, so a null crypto stands for a failure
    // of any of the three, and dlerror() still tells of that one.
    void* ssl = curl ? ::dlopen(SSLLibrary, RTLD_NOW | RTLD_LOCAL) : nullptr;
    void* crypto = ssl ? ::dlopen(CryptoLibrary, RTLD_NOW | RTLD_LOCAL) : nullptr;
    if (!crypto) {
        *failure = QString::fromLocal8Bit(::dlerror());
        return false;
    }
    bool found = true;
    // Casts the symbol to the type of the member it fills. A missing name does not stop the
    // lookups, but only the first is reported.
    const auto resolve = [&](void* library, auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
        if (!function && found) {
            found = false;
            *failure = QStringLiteral("%1 cannot be found").arg(QString::fromLatin1(name));
        }
    };
    resolve(curl, easy_init, "curl_easy_init");
    resolve(curl, easy_cleanup, "curl_easy_cleanup");
    resolve(curl, easy_reset, "curl_easy_reset");
    resolve(curl, easy_setopt, "curl_easy_setopt");
    resolve(curl, easy_getinfo, "curl_easy_getinfo");
    resolve(curl, easy_strerror, "curl_easy_strerror");
    resolve(curl, multi_init, "curl_multi_init");
    resolve(curl, multi_cleanup, "curl_multi_cleanup");
    resolve(curl, multi_add_handle, "curl_multi_add_handle");
    resolve(curl, multi_remove_handle, "curl_multi_remove_handle");
    resolve(curl, multi_perform, "curl_multi_perform");
    resolve(curl, multi_poll, "curl_multi_poll");
    resolve(curl, multi_info_read, "curl_multi_info_read");
    resolve(ssl, SSL_CTX_set_cert_verify_callback, "SSL_CTX_set_cert_verify_callback");
    resolve(crypto, X509_verify_cert, "X509_verify_cert");
    resolve(crypto, X509_STORE_CTX_get0_cert, "X509_STORE_CTX_get0_cert");
    resolve(crypto, X509_STORE_CTX_set_error, "X509_STORE_CTX_set_error");
    resolve(crypto, X509_get0_pubkey, "X509_get0_pubkey");
    resolve(crypto, i2d_PUBKEY, "i2d_PUBKEY");
    resolve(crypto, CRYPTO_free, "CRYPTO_free");
    if (!found)
        return false;
    using GlobalInit = decltype(&::curl_global_init);
    // libcurl wants this done before its other functions are used, so it comes before the table is
    // handed out.
    const auto globalInit = reinterpret_cast<GlobalInit>(::dlsym(curl, "curl_global_init"));
    if (!globalInit || globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        *failure = QStringLiteral("libcurl could not be initialised");
        return false;
    }
    return true;
}

// A local static is initialised once even when threads arrive together; the others wait. A failure
// is kept too, so later calls do not try again.
const KDCurl* KDCurl::shared(QString* failure)
{
    // Loaded once and kept to the end of the process, as libcurl's global state wants.
    static const Loaded result = [] {
        Loaded attempt;
        auto* library = new KDCurl;
        if (library->load(&attempt.failure))
            attempt.library = library;
        else
            delete library;
        return attempt;
    }();
    if (!result.library && failure)
        *failure = result.failure;
    return result.library;
}
