/*
 * Builds the confirmation text shown before a public key is deleted, from the key's name and the
 * display name of the account's service; everything is set once in the constructor, and the
 * account and key are not kept.
 */
#include "VLServicesDeletePublicKeyViewController.h"

#include "VLService.h"
#include "VLServiceAccount.h"
#include "VLServicePublicKey.h"
#include "VLServicesLabelViewHelper.h"

VLServicesDeletePublicKeyViewController::VLServicesDeletePublicKeyViewController(
    const VLServiceAccount& account, const VLServicePublicKey& key, QObject* parent)
    : VLDialogueViewController(parent)
{
    const auto service = account.service();
    // An account without a service leaves this name empty rather than dereferencing null.
    const QString serviceName =
        service ? VLServicesLabelViewHelper::displayNameForService(*service) : QString();
    setMessageTitle(tr("Delete %1 Public Key").arg(serviceName));
    // The key's name is an argument, never part of the pattern.
    setMessageText(
        tr("This will delete the public key “%1” from your %2 service account. This cannot be undone.")
            .arg(key.name(), serviceName));
    setSubmitButtonTitle(tr("Delete Public Key"));
}
