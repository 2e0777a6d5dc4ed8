#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariantMap>
#include <memory>

// Standard user-info keys of every error domain.
inline constexpr char ErrorDescriptionKey[] = "ErrorDescription";
inline constexpr char ErrorFailureReasonKey[] = "ErrorFailureReason";
inline constexpr char ErrorRecoverySuggestionKey[] = "ErrorRecoverySuggestion";
inline constexpr char ErrorUnderlyingErrorKey[] = "ErrorUnderlyingError"; // an ErrorPtr
inline constexpr char ErrorDetailedErrorsKey[] = "ErrorDetailedErrors";   // a QList<ErrorPtr>
inline constexpr char ErrorFilePathKey[] = "ErrorFilePath";

class Error;
using ErrorPtr = std::shared_ptr<const Error>;

// An immutable failure value: a domain, an integer code and user info. Never thrown.
class Error {
public:
    Error(QString domain, int code, QVariantMap userInfo = {});
    static ErrorPtr make(QString domain, int code, QVariantMap userInfo = {});

    const QString& domain() const { return m_domain; }
    int code() const { return m_code; }
    const QVariantMap& userInfo() const { return m_userInfo; }
    bool is(const QString& domain, int code) const { return m_code == code && m_domain == domain; }

    // The description from user info, else a generic text naming domain and code.
    QString localizedDescription() const;
    QString localizedFailureReason() const;
    QString localizedRecoverySuggestion() const;
    ErrorPtr underlyingError() const;
    // The errors under ErrorDetailedErrorsKey; empty when absent or not a list of errors.
    std::optional<QList<ErrorPtr>> detailedErrors() const;
    QString debugDescription() const;

private:
    QString m_domain;
    int m_code;
    QVariantMap m_userInfo;
};

Q_DECLARE_METATYPE(ErrorPtr)
Q_DECLARE_METATYPE(QList<ErrorPtr>)

// Stores an error into an optional out-parameter.
inline void setError(ErrorPtr* out, ErrorPtr error)
{
    if (out)
        *out = std::move(error);
}

QVariant variantFromError(const ErrorPtr& error);
ErrorPtr errorFromVariant(const QVariant& value);
