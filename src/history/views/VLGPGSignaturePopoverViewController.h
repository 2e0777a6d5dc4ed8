#pragma once

#include "VLGPGSignature.h"
#include "VLViewController.h"

#include <optional>

class QFormLayout;

// The content of a commit's signature popover: who signed, the fingerprint and key, the status.
class VLGPGSignaturePopoverViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLGPGSignaturePopoverViewController(QObject* parent = nullptr);

    const std::optional<VLGPGSignature>& gpgSignature() const { return m_gpgSignature; }
    void setGpgSignature(const std::optional<VLGPGSignature>& signature);
    void update() override;

protected:
    QWidget* loadView() override;

private:
    std::optional<VLGPGSignature> m_gpgSignature;
    QFormLayout* m_layout = nullptr;
};
