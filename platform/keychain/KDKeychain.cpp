#include "KDKeychain.h"

#include <algorithm>
#include <dlfcn.h>
#include <libsecret/secret.h>

namespace {

// libsecret, with the GIO and GObject it brings, is loaded at the first keychain call: most starts
// need no secret, and loading it at start made every start pay for those libraries. Only its
// headers are used at build time; glib is Qt's own already.
constexpr const char* SecretLibrary = "libsecret-1.so.0";

// How long one keychain call may take, a prompt of the keyring included. A keyring answers in
// milliseconds and its unlock prompt is answered in seconds; a call still running after this meets
// a keyring nobody answers (a daemon that hangs, a prompt on a screen nobody watches), which would
// otherwise hold the operation, or the thread waiting for it, for good.
constexpr guint CallDeadlineMilliseconds = 10000;
// How long a call that meets a prompt may take: a person reads it and types a password, twice for
// a new keyring, which takes longer than a keyring's answer. It ends too, for a prompt on a screen
// nobody watches.
constexpr guint PromptDeadlineMilliseconds = 300000;

struct SecretFunctions {
    decltype(&::secret_value_new) value_new = nullptr;
    decltype(&::secret_value_get) value_get = nullptr;
    decltype(&::secret_value_unref) value_unref = nullptr;
    decltype(&::secret_service_store) store = nullptr;
    decltype(&::secret_service_store_finish) store_finish = nullptr;
    decltype(&::secret_service_lookup) lookup = nullptr;
    decltype(&::secret_service_lookup_finish) lookup_finish = nullptr;
    decltype(&::secret_service_search) search = nullptr;
    decltype(&::secret_service_search_finish) search_finish = nullptr;
    decltype(&::secret_service_clear) clear = nullptr;
    decltype(&::secret_service_clear_finish) clear_finish = nullptr;
    decltype(&::secret_item_get_attributes) item_get_attributes = nullptr;
    decltype(&::secret_item_get_locked) item_get_locked = nullptr;
    decltype(&::secret_item_get_created) item_get_created = nullptr;
    decltype(&::secret_collection_for_alias) collection_for_alias = nullptr;
    decltype(&::secret_collection_for_alias_finish) collection_for_alias_finish = nullptr;
    decltype(&::secret_collection_get_locked) collection_get_locked = nullptr;
    decltype(&::g_cancellable_new) cancellable_new = nullptr;
    decltype(&::g_cancellable_cancel) cancellable_cancel = nullptr;
    decltype(&::g_object_ref) object_ref = nullptr;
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
    resolve(functions.store, "secret_service_store");
    resolve(functions.store_finish, "secret_service_store_finish");
    resolve(functions.lookup, "secret_service_lookup");
    resolve(functions.lookup_finish, "secret_service_lookup_finish");
    resolve(functions.search, "secret_service_search");
    resolve(functions.search_finish, "secret_service_search_finish");
    resolve(functions.clear, "secret_service_clear");
    resolve(functions.clear_finish, "secret_service_clear_finish");
    resolve(functions.item_get_attributes, "secret_item_get_attributes");
    resolve(functions.item_get_locked, "secret_item_get_locked");
    resolve(functions.item_get_created, "secret_item_get_created");
    resolve(functions.collection_for_alias, "secret_collection_for_alias");
    resolve(functions.collection_for_alias_finish, "secret_collection_for_alias_finish");
    resolve(functions.collection_get_locked, "secret_collection_get_locked");
    // GIO and GObject come with libsecret, so its handle finds them.
    resolve(functions.cancellable_new, "g_cancellable_new");
    resolve(functions.cancellable_cancel, "g_cancellable_cancel");
    resolve(functions.object_ref, "g_object_ref");
    resolve(functions.object_unref, "g_object_unref");
    return functions;
}

// Reads and removals match an item by its attributes, not by the name of the schema that wrote it
// (which stores still write): a keyring loaded from its file locked, as at the next start of the
// desktop, reports every item's schema as the generic one until it is unlocked, so a match by name
// found nothing there and a stored token read as missing, without asking to unlock the keyring.
const SecretSchema* genericSchema()
{
    static const SecretSchema schema = {"com.kadrano.velto.generic",
                                        SECRET_SCHEMA_DONT_MATCH_NAME,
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
                                        SECRET_SCHEMA_DONT_MATCH_NAME,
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

ErrorPtr keychainError(KDKeychainErrorCode code, const QString& reason)
{
    return Error::make(QString::fromLatin1(KDKeychainErrorDomain), int(code),
                       {{QString::fromLatin1(ErrorDescriptionKey), QStringLiteral("Keychain Error")},
                        {QString::fromLatin1(ErrorFailureReasonKey), reason}});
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
    return keychainError(code, reason);
}

const SecretFunctions* secretFunctions(ErrorPtr* error)
{
    static const SecretFunctions functions = loadSecretFunctions();
    if (!functions.failure.isEmpty()) {
        setError(error, keychainError(KDKeychainErrorCode::ServiceUnavailable, functions.failure));
        return nullptr;
    }
    return &functions;
}

// One asynchronous libsecret call run to its end on a main context of this thread's own, as
// libsecret's blocking calls run, but cancelled (its prompt dismissed) once the deadline passed.
class DeadlineCall {
public:
    explicit DeadlineCall(const SecretFunctions& secret, guint milliseconds = CallDeadlineMilliseconds)
        : m_secret(secret)
        , m_context(g_main_context_new())
        , m_cancellable(secret.cancellable_new())
        , m_deadline(g_timeout_source_new(milliseconds))
        , m_milliseconds(milliseconds)
    {
        g_main_context_push_thread_default(m_context);
        g_source_set_callback(m_deadline, &DeadlineCall::deadlinePassed, this, nullptr);
        g_source_attach(m_deadline, m_context);
    }
    ~DeadlineCall()
    {
        g_source_destroy(m_deadline);
        g_source_unref(m_deadline);
        if (m_result)
            m_secret.object_unref(m_result);
        m_secret.object_unref(m_cancellable);
        g_main_context_pop_thread_default(m_context);
        g_main_context_unref(m_context);
    }
    DeadlineCall(const DeadlineCall&) = delete;
    DeadlineCall& operator=(const DeadlineCall&) = delete;

    GCancellable* cancellable() const { return m_cancellable; }
    bool hasTimedOut() const { return m_hasTimedOut; }
    static void didFinish(GObject*, GAsyncResult* result, gpointer data)
    {
        auto* call = static_cast<DeadlineCall*>(data);
        call->m_result = static_cast<GAsyncResult*>(call->m_secret.object_ref(result));
    }
    // The call's result, once it ended: answered, failed, or cancelled by the deadline.
    GAsyncResult* result()
    {
        while (!m_result)
            g_main_context_iteration(m_context, TRUE);
        return m_result;
    }
    // The error of a call that ended; a cancelled one says why in the keychain's words.
    ErrorPtr error(GError* gerror) const
    {
        if (!m_hasTimedOut)
            return keychainError(KDKeychainErrorCode::ServiceUnavailable, gerror);
        if (gerror)
            g_error_free(gerror);
        if (m_milliseconds == PromptDeadlineMilliseconds)
            return keychainError(
                KDKeychainErrorCode::ServiceUnavailable,
                QStringLiteral("The keychain's password prompt was not answered within %1 minutes.")
                    .arg(m_milliseconds / 60000));
        return keychainError(
            KDKeychainErrorCode::ServiceUnavailable,
            QStringLiteral("The keychain did not answer within %1 seconds.").arg(m_milliseconds / 1000));
    }

private:
    static gboolean deadlinePassed(gpointer data)
    {
        auto* call = static_cast<DeadlineCall*>(data);
        call->m_hasTimedOut = true;
        call->m_secret.cancellable_cancel(call->m_cancellable);
        return G_SOURCE_REMOVE;
    }

    const SecretFunctions& m_secret;
    GMainContext* m_context;
    GCancellable* m_cancellable;
    GSource* m_deadline;
    guint m_milliseconds;
    GAsyncResult* m_result = nullptr;
    bool m_hasTimedOut = false;
};

// The deadline of a call that stores or reads: a prompt's when the keyring will ask for a
// password first, since its default collection, where items go, is not made yet (a new keyring) or
// is locked. None, with the error, when the keyring did not even answer that.
std::optional<guint> callDeadline(const SecretFunctions& secret, ErrorPtr* error)
{
    DeadlineCall call(secret);
    secret.collection_for_alias(nullptr, "default", SECRET_COLLECTION_NONE, call.cancellable(),
                                &DeadlineCall::didFinish, &call);
    GError* gerror = nullptr;
    SecretCollection* collection = secret.collection_for_alias_finish(call.result(), &gerror);
    if (gerror) {
        if (call.hasTimedOut()) {
            setError(error, call.error(gerror));
            return std::nullopt;
        }
        // The call itself meets what failed here and says so.
        g_error_free(gerror);
        return CallDeadlineMilliseconds;
    }
    const bool prompts = !collection || secret.collection_get_locked(collection);
    if (collection)
        secret.object_unref(collection);
    return prompts ? PromptDeadlineMilliseconds : CallDeadlineMilliseconds;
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
    const auto deadline = callDeadline(*secret, error);
    if (!deadline) {
        secret->value_unref(value);
        g_hash_table_unref(table);
        return false;
    }
    DeadlineCall call(*secret, *deadline);
    secret->store(nullptr, schema, table, SECRET_COLLECTION_DEFAULT, label.toUtf8().constData(), value,
                  call.cancellable(), &DeadlineCall::didFinish, &call);
    const gboolean stored = secret->store_finish(nullptr, call.result(), &gerror);
    secret->value_unref(value);
    g_hash_table_unref(table);
    if (!stored) {
        setError(error, call.error(gerror));
        return false;
    }
    return true;
}

// Whether an item of these attributes is there but locked; asks for no unlocking.
bool hasLockedItem(const SecretFunctions& secret, const SecretSchema* schema, GHashTable* table)
{
    GError* gerror = nullptr;
    DeadlineCall call(secret);
    secret.search(nullptr, schema, table, SECRET_SEARCH_ALL, call.cancellable(), &DeadlineCall::didFinish,
                  &call);
    GList* found = secret.search_finish(nullptr, call.result(), &gerror);
    if (gerror)
        g_error_free(gerror);
    bool isLocked = false;
    for (GList* entry = found; entry; entry = entry->next)
        isLocked = isLocked || secret.item_get_locked(static_cast<SecretItem*>(entry->data));
    g_list_free_full(found, secret.object_unref);
    return isLocked;
}

std::optional<QByteArray> lookup(const SecretSchema* schema, GHashTable* table, ErrorPtr* error)
{
    const SecretFunctions* secret = secretFunctions(error);
    if (!secret) {
        g_hash_table_unref(table);
        return std::nullopt;
    }
    GError* gerror = nullptr;
    const auto deadline = callDeadline(*secret, error);
    if (!deadline) {
        g_hash_table_unref(table);
        return std::nullopt;
    }
    DeadlineCall call(*secret, *deadline);
    secret->lookup(nullptr, schema, table, call.cancellable(), &DeadlineCall::didFinish, &call);
    SecretValue* value = secret->lookup_finish(nullptr, call.result(), &gerror);
    if (!value) {
        // A lookup answers nothing for an item it could not unlock (no prompt, or one dismissed),
        // which is not a missing item: the user would enter anew a token the keyring holds.
        if (gerror)
            setError(error, call.error(gerror));
        else if (hasLockedItem(*secret, schema, table))
            setError(error,
                     keychainError(KDKeychainErrorCode::ServiceUnavailable,
                                   QStringLiteral("The keychain is locked: unlock it, then try again.")));
        else
            setError(error, keychainError(KDKeychainErrorCode::ItemNotFound, gerror));
        g_hash_table_unref(table);
        return std::nullopt;
    }
    g_hash_table_unref(table);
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
    DeadlineCall call(*secret);
    secret->search(nullptr, schema, table, SECRET_SEARCH_ALL, call.cancellable(), &DeadlineCall::didFinish,
                   &call);
    GList* found = secret->search_finish(nullptr, call.result(), &gerror);
    g_hash_table_unref(table);
    if (gerror) {
        setError(error, call.error(gerror));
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
        result.createdSeconds = qint64(secret->item_get_created(static_cast<SecretItem*>(entry->data)));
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
    const auto deadline = callDeadline(*secret, error);
    if (!deadline) {
        g_hash_table_unref(table);
        return false;
    }
    DeadlineCall call(*secret, *deadline);
    secret->clear(nullptr, schema, table, call.cancellable(), &DeadlineCall::didFinish, &call);
    secret->clear_finish(nullptr, call.result(), &gerror);
    g_hash_table_unref(table);
    if (gerror) {
        setError(error, call.error(gerror));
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

std::optional<KDKeychain::Item> KDKeychain::firstStoredItem(const QList<Item>& items)
{
    if (items.isEmpty())
        return std::nullopt;
    return *std::min_element(items.cbegin(), items.cend(), [](const Item& a, const Item& b) {
        return a.createdSeconds < b.createdSeconds;
    });
}
