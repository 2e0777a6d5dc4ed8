#pragma once

#include "Error.h"
#include "VLServiceAccountCredentials.h"

#include <QByteArray>
#include <QList>
#include <QVariantMap>
#include <optional>

// The accounts backup: an XML property list, an array of one dictionary per account in one of
// three formats (3 is written; 1 and 2 come from older versions). It identifies an account (type,
// API URL, account and user name, method, key file, token flag) and never holds a secret; the
// keychain names are built from exactly these fields, so a restored account finds its secrets.
//
// The file is untrusted input: values of the wrong type count as absent, an API URL must be http
// or https, a key file an absolute local file URL; a record that fails is skipped.
class VLServiceAccountsSerialization {
public:
    static constexpr int CurrentFormat = 3;
    // Formats without a reader: no format validated any record.
    static constexpr int UnknownFormat = 4;

    static bool serviceAccountRepresentationIsValidForFormat(const QVariantMap& representation, int format);
    // Empty for a format other than 1, 2 or 3.
    static QVariantMap representationOfCredentials(const VLServiceAccountCredentials& credentials,
                                                   int format);
    // Empty when the format has no reader or the record names no usable service.
    static std::optional<VLServiceAccountCredentials>
    credentialsFromRepresentation(const QVariantMap& representation, int format);

    static std::optional<QByteArray>
    dataWithServiceAccountCredentials(const QList<VLServiceAccountCredentials>& accounts, int format,
                                      ErrorPtr* error);
    // Format 0 detects it. Records that fail validation are skipped and counted in `skipped`.
    static std::optional<QList<VLServiceAccountCredentials>>
    serviceAccountCredentialsWithData(const QByteArray& data, int format, ErrorPtr* error,
                                      int* skipped = nullptr);
    // Newest first; the first format any record validates for, else UnknownFormat.
    static int serializationFormatFromSerializedServiceAccounts(const QVariantList& records);
};
