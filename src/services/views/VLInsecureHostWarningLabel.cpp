/*
 * Sets its fixed warning text once and starts hidden; each updateWithURLString call then decides
 * visibility anew from the trimmed text, so spaces around a pasted address do not matter.
 */
#include "VLInsecureHostWarningLabel.h"

#include "VLServiceHostURLFormatValidator.h"

VLInsecureHostWarningLabel::VLInsecureHostWarningLabel(QWidget* parent)
    : QLabel(tr("This server is reached over plain HTTP: your password or token is sent to it unencrypted."),
             parent)
{
    setObjectName(QStringLiteral("insecureHostWarning"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    hide();
}

void VLInsecureHostWarningLabel::updateWithURLString(const QString& text)
{
    setVisible(VLServiceHostURLFormatValidator::isInsecureServiceHostURL(QUrl(text.trimmed())));
}
