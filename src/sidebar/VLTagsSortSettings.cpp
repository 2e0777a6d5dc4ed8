/*
 * Derives a sort setting's identifier from the mode alone, as the hex MD5 of its decimal digits,
 * and reads the current mode through a temporary controller on the standard user defaults.
 */
#include "VLTagsSortSettings.h"

#include "VLTagsSortSettingsController.h"

#include <QCryptographicHash>

QString VLTagsSortSettings::identifier() const
{
    return QString::fromLatin1(
        QCryptographicHash::hash(QByteArray::number(m_tagsSortMode), QCryptographicHash::Md5).toHex());
}

QString VLTagsSortSettings::description() const
{
    return QStringLiteral("<VLTagsSortSettings tagsSortMode: %1>").arg(m_tagsSortMode);
}

VLTagsSortSettings VLTagsSortSettings::currentTagsSortSettings()
{
    return VLTagsSortSettingsController().currentTagsSortSettings();
}
