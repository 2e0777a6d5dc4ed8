#include "KDKeychain.h"

#include <libsecret/secret.h>

namespace {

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
    GError* gerror = nullptr;
    // The secret goes through libsecret's non-pageable memory; the text copy is wiped at once.
    QByteArray secret = password;
    SecretValue* value = secret_value_new(secret.constData(), secret.size(), "text/plain");
    secret.fill('\0');
    const gboolean stored = secret_service_store_sync(nullptr, schema, table, SECRET_COLLECTION_DEFAULT,
                                                      label.toUtf8().constData(), value, nullptr, &gerror);
    secret_value_unref(value);
    g_hash_table_unref(table);
    if (!stored) {
        setError(error, keychainError(KDKeychainErrorCode::ServiceUnavailable, gerror));
        return false;
    }
    return true;
}

std::optional<QByteArray> lookup(const SecretSchema* schema, GHashTable* table, ErrorPtr* error)
{
    GError* gerror = nullptr;
    SecretValue* value = secret_service_lookup_sync(nullptr, schema, table, nullptr, &gerror);
    g_hash_table_unref(table);
    if (!value) {
        setError(error, keychainError(gerror ? KDKeychainErrorCode::ServiceUnavailable
                                             : KDKeychainErrorCode::ItemNotFound,
                                      gerror));
        return std::nullopt;
    }
    gsize length = 0;
    const gchar* bytes = secret_value_get(value, &length);
    QByteArray password(bytes, qsizetype(length));
    secret_value_unref(value);
    return password;
}

std::optional<QList<KDKeychain::Item>> search(const SecretSchema* schema, GHashTable* table, ErrorPtr* error)
{
    GError* gerror = nullptr;
    GList* found = secret_service_search_sync(nullptr, schema, table, SECRET_SEARCH_ALL, nullptr, &gerror);
    g_hash_table_unref(table);
    if (gerror) {
        setError(error, keychainError(KDKeychainErrorCode::ServiceUnavailable, gerror));
        return std::nullopt;
    }
    QList<KDKeychain::Item> items;
    for (GList* entry = found; entry; entry = entry->next) {
        auto* item = SECRET_ITEM(entry->data);
        GHashTable* itemAttributes = secret_item_get_attributes(item);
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
    g_list_free_full(found, g_object_unref);
    return items;
}

bool clear(const SecretSchema* schema, GHashTable* table, ErrorPtr* error)
{
    GError* gerror = nullptr;
    secret_service_clear_sync(nullptr, schema, table, nullptr, &gerror);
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
