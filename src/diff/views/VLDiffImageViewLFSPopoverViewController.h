#pragma once

#include "VLGitLFSPointer.h"
#include "VLViewController.h"

#include <optional>

class QLabel;

// The popover of an image side's "LFS" badge: the pointer's version, object ID and size, the
// values selectable but not editable. Main thread only.
class VLDiffImageViewLFSPopoverViewController : public VLViewController {
    Q_OBJECT
public:
    explicit VLDiffImageViewLFSPopoverViewController(QObject* parent = nullptr);

    void updateWith(const std::optional<VLGitLFSPointer>& pointer);
    const std::optional<VLGitLFSPointer>& pointer() const { return m_pointer; }
    QLabel* versionValueLabel();
    QLabel* objectIDValueLabel();
    QLabel* sizeValueLabel();

protected:
    QWidget* loadView() override;

private:
    void updateLabels();

    std::optional<VLGitLFSPointer> m_pointer;
    QLabel* m_versionValueLabel = nullptr;
    QLabel* m_objectIDValueLabel = nullptr;
    QLabel* m_sizeValueLabel = nullptr;
};
