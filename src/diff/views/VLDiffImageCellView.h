#pragma once

#include "VLDiffImageData.h"
#include "VLDiffImageViewController.h"

#include <QWidget>

class VLActionBarView;

// A row of a changeset's diff showing a changed picture: the image diff with its switches in a
// bar of its own (30 points, only when there are switches) above it. Main thread only.
class VLDiffImageCellView : public QWidget, public VLDiffImageViewControllerDelegate {
    Q_OBJECT
public:
    explicit VLDiffImageCellView(QWidget* parent = nullptr);
    ~VLDiffImageCellView() override;

    // The image diff's height, plus the bar when it has switches.
    static int heightForDiffImageData(const VLDiffImageDataPtr& data, double width);

    const VLDiffImageDataPtr& diffImageData() const { return m_diffImageData; }
    void setDiffImageData(const VLDiffImageDataPtr& data);
    void prepareForReuse();

    VLDiffImageViewController& diffImageViewController() { return m_diffImageViewController; }
    VLActionBarView* actionBarView() const { return m_actionBarView; }

    void diffImageViewControllerDidUpdateActions(VLDiffImageViewController* controller) override;

private:
    VLDiffImageDataPtr m_diffImageData;
    VLDiffImageViewController m_diffImageViewController;
    VLActionBarView* m_actionBarView;
};
