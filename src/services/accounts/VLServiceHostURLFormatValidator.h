#pragma once

#include "Error.h"

#include <QUrl>

// A self-hosted server's address: http or https, a host, no user part (a
// user name belongs in its own field, never in an address that is stored and shown). Makes no error.
class VLServiceHostURLFormatValidator {
public:
    explicit VLServiceHostURLFormatValidator(const QUrl& serviceHostURL);
    static bool validateServiceHostURLFormat(const QUrl& serviceHostURL, ErrorPtr* error);
    // Plain http sends passwords and tokens in clear: accepted, and the forms say so.
    static bool isInsecureServiceHostURL(const QUrl& serviceHostURL);

    bool validate(ErrorPtr* error) const;

private:
    QUrl m_serviceHostURL;
};
