/*
 * Builds the text of a public key's table row by joining name, fingerprint and, if known, creation
 * date as separate lines.
 */
#include "VLServicesPublicKeyItem.h"

#include "VLServicePublicKey.h"
#include "VLServicesViewStyles.h"
#include "VLViewStyles.h"

#include <QCoreApplication>

VLServicesPublicKeyItem::VLServicesPublicKeyItem(std::shared_ptr<VLServicePublicKey> key)
    : VLSettingsTextValueItem(QString())
    , m_servicePublicKey(std::move(key))
{
    // Reads the member because the parameter has been moved from; the key must not be null.
    QStringList lines{m_servicePublicKey->name(), m_servicePublicKey->fingerprint()};
    // The date is local: a key made at 23:30 UTC shows the next day at UTC+2.
    if (const QDateTime created = m_servicePublicKey->publicKeyCreationDate(); created.isValid())
        lines.append(QCoreApplication::translate("VLServicesPublicKeyItem", "created %1")
                         .arg(created.toLocalTime().date().toString(Qt::ISODate)));
    setStringValue(lines.join(QLatin1Char('\n')));
}

QIcon VLServicesPublicKeyItem::image() const
{
    return VLViewStyles::styles<VLServicesViewStyles>().sshKeyImage;
}
