#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <chrono>
#include <memory>
#include <optional>

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// Git's credential helpers through `git credential fill|approve|reject`, outside any repository.
// The credentials travel on standard input only, never in an argument or the environment; nobody
// is asked (no terminal, no askpass), and a helper that does not answer in time is ended.
namespace ZODivCredentialCommands {

inline constexpr std::chrono::milliseconds DefaultTimeout{10000};

struct Credentials {
    QString username;
    QString password;
};

// What the configured helpers know for the URL (its user, if any, as the wanted user name).
std::optional<Credentials> fill(const QUrl& url, ErrorPtr* error,
                                std::chrono::milliseconds timeout = DefaultTimeout);
// The URL is given without its user; the user name goes on its own line.
bool approve(const QUrl& url, const QString& username, const QString& password, ErrorPtr* error,
             std::chrono::milliseconds timeout = DefaultTimeout);
bool reject(const QUrl& url, ErrorPtr* error, std::chrono::milliseconds timeout = DefaultTimeout);

// The helpers the user's and the system's settings name, in the order git reads them, also those
// of one URL ("credential.https://host.helper").
std::optional<QStringList> configuredHelpers(ErrorPtr* error);

// A value the line protocol cannot misread: no line end and no NUL. The others answer
// InvalidArgument for any other value and run nothing.
bool isAcceptableValue(const QString& value);

} // namespace ZODivCredentialCommands
