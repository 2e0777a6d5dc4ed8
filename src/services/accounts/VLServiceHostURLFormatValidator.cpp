/*
 * Judges the form of a typed server address without contacting the server. The static check wraps
 * the address in a temporary validator, and the answer is a plain yes or no: the error pointer
 * stays untouched.
 */
#include "VLServiceHostURLFormatValidator.h"

VLServiceHostURLFormatValidator::VLServiceHostURLFormatValidator(const QUrl& serviceHostURL)
    : m_serviceHostURL(serviceHostURL)
{
}

bool VLServiceHostURLFormatValidator::validateServiceHostURLFormat(const QUrl& serviceHostURL,
                                                                   ErrorPtr* error)
{
    return VLServiceHostURLFormatValidator(serviceHostURL).validate(error);
}

bool VLServiceHostURLFormatValidator::isInsecureServiceHostURL(const QUrl& serviceHostURL)
{
    return serviceHostURL.scheme() == QLatin1String("http");
}

bool VLServiceHostURLFormatValidator::validate(ErrorPtr*) const
{
    // QUrl keeps schemes in lower case, so "HTTPS://" is the same address as "https://".
    const QString scheme = m_serviceHostURL.scheme();
    // A bare "myserver" parses as a path without a scheme and is refused; a "name@" before the
    // host is refused as well.
    return m_serviceHostURL.isValid() &&
           (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
           m_serviceHostURL.userInfo().isEmpty() && !m_serviceHostURL.host().isEmpty();
}
