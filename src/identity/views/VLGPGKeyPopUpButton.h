#pragma once

#include <QComboBox>

// The signing keys as the identity area lists them, by their one-line descriptions, for a sheet to
// choose one: the key matching the given signing key is selected; "GPG Key Not Found" stands for a
// signing key that matches none, "No GPG Key" for no keys at all (both choose no fingerprint).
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
