#pragma once

#include "VLGPGSignature.h"
#include "VLViewController.h"

#include <optional>

class QFormLayout;
class QLabel;
class QStackedLayout;
class VLAvatarImageView;

// The content of a signature popover: the signer's avatar, name and e-mail, the short fingerprint
// and signing key and the status; or, for a signature whose key is not at hand, its status and
// key; or that no signature was found. The opener sets the signature, then calls update; the
// content view and the avatar change only when what they show changed.
class VLGPGSignaturePopoverViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLGPGSignaturePopoverViewController(QObject* parent = nullptr);

    const std::optional<VLGPGSignature>& gpgSignature() const { return m_gpgSignature; }
    void setGpgSignature(const std::optional<VLGPGSignature>& signature);
    void update() override;

    // "signatureDetails", "signatureCannotBeChecked" or "signatureNotFound".
    QString shownContentName() const;
    VLAvatarImageView* avatarImageView() const { return m_avatarImageView; }

protected:
    QWidget* loadView() override;
    void updateViewState() override;
    void updateViewComponents() override;

private:
    QWidget* contentViewForState();
    // The texts follow every signature, whatever the view state saw change.
    void showSignatureTexts();

    std::optional<VLGPGSignature> m_gpgSignature;
    QStackedLayout* m_contentLayout = nullptr;
    QWidget* m_signatureView = nullptr;
    QWidget* m_signatureCannotBeCheckedView = nullptr;
    QWidget* m_signatureNotFoundView = nullptr;
    VLAvatarImageView* m_avatarImageView = nullptr;
    QLabel* m_usernameLabel = nullptr;
    QLabel* m_emailLabel = nullptr;
    QLabel* m_fingerprintLabel = nullptr;
    QLabel* m_signingKeyLabel = nullptr;
    QFormLayout* m_signatureFields = nullptr;
    QLabel* m_statusImageLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_uncheckedStatusImageLabel = nullptr;
    QLabel* m_uncheckedStatusLabel = nullptr;
    QLabel* m_uncheckedSigningKeyLabel = nullptr;
    QLabel* m_missingKeyHintLabel = nullptr;
};
