#pragma once

#include <QComboBox>

// The signing keys as the identity area lists them, by their one-line descriptions, for a sheet to
// choose one: the key matching the given signing key is selected; a signing key that matches none
// reads why gpg will not sign with it or "GPG Key Not Found", "No GPG Key" stands for no keys at
// all (both choose no fingerprint).
// Main thread only.
class VLGPGKeyPopUpButton : public QComboBox {
    Q_OBJECT
public:
    explicit VLGPGKeyPopUpButton(QWidget* parent = nullptr);

    // Refills the rows from the key records of the main context.
    void reloadWithSigningKey(const QString& signingKey);
    // The chosen key's fingerprint; empty when the row chooses none.
    QString selectedFingerprint() const { return currentData().toString(); }
};
