#include "KDKeychain.h"

#include <dlfcn.h>
#include <libsecret/secret.h>

namespace {

// libsecret, with the GIO and GObject it brings, is loaded at the first keychain call: most starts
// need no secret, and loading it at start made every start pay for those libraries. Only its
// headers are used at build time; glib is Qt's own already.
constexpr const char* SecretLibrary = "libsecret-1.so.0";

struct SecretFunctions {
    decltype(&::secret_value_new) value_new = nullptr;
    decltype(&::secret_value_get) value_get = nullptr;
    decltype(&::secret_value_unref) value_unref = nullptr;
    decltype(&::secret_service_store_sync) store_sync = nullptr;
    decltype(&::secret_service_lookup_sync) lookup_sync = nullptr;
    decltype(&::secret_service_search_sync) search_sync = nullptr;
    decltype(&::secret_service_clear_sync) clear_sync = nullptr;
    decltype(&::secret_item_get_attributes) item_get_attributes = nullptr;
    decltype(&::g_object_unref) object_unref = nullptr;
    QString failure; // why the library could not be loaded; empty once loaded
};

SecretFunctions loadSecretFunctions()
{
    SecretFunctions functions;
    void* library = ::dlopen(SecretLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        functions.failure = QString::fromLocal8Bit(::dlerror());
        return functions;
    }
    const auto resolve = [&](auto& function, const char* name) {
        function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(::dlsym(library, name));
        if (!function && functions.failure.isEmpty())
            functions.failure = QStringLiteral("%1 cannot be found").arg(QString::fromLatin1(name));
    };
    resolve(functions.value_new, "secret_value_new");
    resolve(functions.value_get, "secret_value_get");
    resolve(functions.value_unref, "secret_value_unref");
    resolve(functions.store_sync, "secret_service_store_sync");
    resolve(functions.lookup_sync, "secret_service_lookup_sync");
    resolve(functions.search_sync, "secret_service_search_sync");
    resolve(functions.clear_sync, "secret_service_clear_sync");
    resolve(functions.item_get_attributes, "secret_item_get_attributes");
    // GObject comes with libsecret, so its handle finds it.
    resolve(functions.object_unref, "g_object_unref");
    return functions;
}

const SecretSchema* genericSchema()
{
    static const SecretSchema schema = {"com.kadrano.velto.generic",
                                        SECRET_SCHEMA_NONE,
                                        {{"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SecretSchemaAttributeType(0)}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

const SecretSchema* internetSchema()
{
    static const SecretSchema schema = {"com.kadrano.velto.internet",
                                        SECRET_SCHEMA_NONE,
                                        {{"server", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SecretSchemaAttributeType(0)}},
                                        0,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr,
                                        nullptr};
    return &schema;
}

// The service's message only: libsecret's texts name attributes, never the secret.
ErrorPtr keychainError(KDKeychainErrorCode code, GError* gerror)
{
    QString reason = gerror ? QString::fromUtf8(gerror->message) : QString();
    if (gerror)
        g_error_free(gerror);
    if (reason.isEmpty())
        reason = code == KDKeychainErrorCode::ItemNotFound ? QStringLiteral("The keychain has no such item.")
                                                           : QStringLiteral("The keychain is not available.");
    return Error::make(QString::fromLatin1(KDKeychainErrorDomain), int(code),
                       {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Keychain Error")},
                        {QString::fromLatin1(ErrorFailureReasonKey), reason}});
}

const SecretFunctions* secretFunctions(ErrorPtr* error)
{
    static const SecretFunctions functions = loadSecretFunctions();
    if (!functions.failure.isEmpty()) {
        setError(error,
                 Error::make(QString::fromLatin1(KDKeychainErrorDomain),
                             int(KDKeychainErrorCode::ServiceUnavailable),
                             {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Keychain Error")},
                              {QString::fromLatin1(ErrorFailureReasonKey), functions.failure}}));
        return nullptr;
    }
    return &functions;
}

GHashTable* attributes(const char* firstKey, const QString& first, const QString& account)
{
    GHashTable* table = g_hash_table_new_full(g_str_hash, g_str_equal, g_free, g_free);
    g_hash_table_insert(table, g_strdup(firstKey), g_strdup(first.toUtf8().constData()));
    if (!account.isNull())
        g_hash_table_insert(table, g_strdup("account"), g_strdup(account.toUtf8().constData()));
    return table;
}

bool store(const SecretSchema* schema, GHashTable* table, const QString& label, const QByteArray& password,
           ErrorPtr* error)
{
    const SecretFunctions* secret = secretFunctions(error);
    if (!secret) {
        g_hash_table_unref(table);
        return false;
    }
    GError* gerror = nullptr;
    // The secret goes through libsecret's non-pageable memory; the text copy is wiped at once.
    QByteArray text = password;
    SecretValue* value = secret->value_new(text.constData(), text.size(), "text/plain");
    text.fill('\0');
    const gboolean stored = secret->store_sync(nullptr, schema, table, SECRET_COLLECTION_DEFAULT,
                                               label.toUtf8().constData(), value, nullptr, &gerror);
    secret->value_unref(value);
    g_hash_table_unref(table);
    if (!stored) {
        setError(error, keychainError(KDKeychainErrorCode::ServiceUnavailable, gerror));
        return false;
    }
    return true;
}

std::optional<QByteArray> lookup(const SecretSchema* schema, GHashTable* table, ErrorPtr* error)
{
    const SecretFunctions* secret = secretFunctions(error);
    if (!secret) {
        g_hash_table_unref(table);
        return std::nullopt;
    }
    GError* gerror = nullptr;
    SecretValue* value = secret->lookup_sync(nullptr, schema, table, nullptr, &gerror);
    g_hash_table_unref(table);
    if (!value) {
        setError(error, keychainError(gerror ? KDKeychainErrorCode::ServiceUnavailable
                                             : KDKeychainErrorCode::ItemNotFound,
                                      gerror));
        return std::nullopt;
    }
    gsize length = 0;
    const gchar* bytes = secret->value_get(value, &length);
    QByteArray password(bytes, qsizetype(length));
    secret->value_unref(value);
    return password;
}

std::optional<QList<KDKeychain::Item>> search(const SecretSchema* schema, GHashTable* table, ErrorPtr* error)
{
    const SecretFunctions* secret = secretFunctions(error);
    if (!secret) {
        g_hash_table_unref(table);
        return std::nullopt;
    }
    GError* gerror = nullptr;
    GList* found = secret->search_sync(nullptr, schema, table, SECRET_SEARCH_ALL, nullptr, &gerror);
    g_hash_table_unref(table);
    if (gerror) {
        setError(error, keychainError(KDKeychainErrorCode::ServiceUnavailable, gerror));
        return std::nullopt;
    }
    QList<KDKeychain::Item> items;
    for (GList* entry = found; entry; entry = entry->next) {
        // Every entry of the search is an item.
        GHashTable* itemAttributes = secret->item_get_attributes(static_cast<SecretItem*>(entry->data));
        const auto text = [&](const char* key) {
            return QString::fromUtf8(static_cast<const char*>(g_hash_table_lookup(itemAttributes, key)));
        };
        KDKeychain::Item result;
        result.account = text("account");
        if (schema == genericSchema())
            result.service = text("service");
        else
            result.url = QUrl(text("server"));
        items.append(result);
        g_hash_table_unref(itemAttributes);
    }
    g_list_free_full(found, secret->object_unref);
    return items;
}

bool clear(const SecretSchema* schema, GHashTable* table, ErrorPtr* error)
{
    const SecretFunctions* secret = secretFunctions(error);
    if (!secret) {
        g_hash_table_unref(table);
        return false;
    }
    GError* gerror = nullptr;
    secret->clear_sync(nullptr, schema, table, nullptr, &gerror);
    g_hash_table_unref(table);
    if (gerror) {
        setError(error, keychainError(KDKeychainErrorCode::ServiceUnavailable, gerror));
        return false;
    }
    return true;
}

} // namespace

QString KDKeychain::normalizedServerURL(const QUrl& url)
{
    QUrl normal;
    normal.setScheme(url.scheme().toLower());
    normal.setHost(url.host().toLower());
    const int defaultPort = normal.scheme() == QLatin1String("https")  ? 443
                            : normal.scheme() == QLatin1String("http") ? 80
                            : normal.scheme() == QLatin1String("ssh")  ? 22
                                                                       : -1;
    if (url.port() != defaultPort)
        normal.setPort(url.port());
    QString path = url.path();
    while (path.endsWith(QLatin1Char('/')))
        path.chop(1);
    normal.setPath(path);
    return normal.toString(QUrl::FullyEncoded);
}

bool KDKeychain::setGenericPassword(const QByteArray& password, const QString& service,
                                    const QString& account, ErrorPtr* error)
{
    return store(genericSchema(), attributes("service", service, account),
                 QStringLiteral("%1 (%2)").arg(service, account), password, error);
}

std::optional<QByteArray> KDKeychain::genericPassword(const QString& service, const QString& account,
                                                      ErrorPtr* error)
{
    return lookup(genericSchema(), attributes("service", service, account), error);
}

bool KDKeychain::removeGenericPassword(const QString& service, const QString& account, ErrorPtr* error)
{
    return clear(genericSchema(), attributes("service", service, account), error);
}

bool KDKeychain::removeInternetPassword(const QUrl& url, const QString& account, ErrorPtr* error)
{
    return clear(internetSchema(), attributes("server", normalizedServerURL(url), account), error);
}

std::optional<QList<KDKeychain::Item>> KDKeychain::genericItems(const QString& service, ErrorPtr* error)
{
    return search(genericSchema(), attributes("service", service, QString()), error);
}

bool KDKeychain::setInternetPassword(const QByteArray& password, const QUrl& url, const QString& account,
                                     ErrorPtr* error)
{
    const QString server = normalizedServerURL(url);
    return store(internetSchema(), attributes("server", server, account),
                 QStringLiteral("%1 (%2)").arg(server, account), password, error);
}

std::optional<QByteArray> KDKeychain::internetPassword(const QUrl& url, const QString& account,
                                                       ErrorPtr* error)
{
    return lookup(internetSchema(), attributes("server", normalizedServerURL(url), account), error);
}

std::optional<QList<KDKeychain::Item>> KDKeychain::internetItems(const QUrl& url, ErrorPtr* error)
{
    return search(internetSchema(), attributes("server", normalizedServerURL(url), QString()), error);
}
