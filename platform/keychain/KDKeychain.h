#pragma once

#include "Error.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <optional>

inline constexpr char KDKeychainErrorDomain[] = "KDKeychainErrorDomain";

enum class KDKeychainErrorCode {
    ServiceUnavailable = 1, // no Secret Service on the session bus, or it refused
    ItemNotFound = 2,
};

// Passwords in the desktop's Secret Service: generic ones by service and account, internet ones
// by URL (scheme, host, port and path in one normal form) and account. A secret never goes to a
// file, an argument, a log or an error text. Blocking; call off the main thread where it matters.
class KDKeychain {
public:
    struct Item {
        QString service; // generic items
        QUrl url;        // internet items
        QString account;
        qint64 createdSeconds = 0; // since the epoch, as the keyring stamped the item
    };

    // Creates the item or replaces its secret.
    static bool setGenericPassword(const QByteArray& password, const QString& service, const QString& account,
                                   ErrorPtr* error);
    static std::optional<QByteArray> genericPassword(const QString& service, const QString& account,
                                                     ErrorPtr* error);
    static bool removeGenericPassword(const QString& service, const QString& account, ErrorPtr* error);
    // Every generic item of the service.
    static std::optional<QList<Item>> genericItems(const QString& service, ErrorPtr* error);

    static bool setInternetPassword(const QByteArray& password, const QUrl& url, const QString& account,
                                    ErrorPtr* error);
    static std::optional<QByteArray> internetPassword(const QUrl& url, const QString& account,
                                                      ErrorPtr* error);
    // Removing an item that is not there succeeds.
    static bool removeInternetPassword(const QUrl& url, const QString& account, ErrorPtr* error);
    // Every internet item of the URL's server.
    static std::optional<QList<Item>> internetItems(const QUrl& url, ErrorPtr* error);
    // Of a server's items, the login that answers a URL naming no user: the one the keyring stamped
    // first, which answered while it was the only one; none without items.
    static std::optional<Item> firstStoredItem(const QList<Item>& items);

    // "https://host:port/path": lower-case scheme and host, the scheme's default port dropped, no
    // user, query, fragment or trailing slash.
    static QString normalizedServerURL(const QUrl& url);
};
