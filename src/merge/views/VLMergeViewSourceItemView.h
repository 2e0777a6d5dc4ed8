#pragma once

#include "VLMergeViewBasicItemView.h"
#include "VLMergeViewSourceItem.h"

class QLabel;

// The box of one version: the basic box with, for a version from a commit, its author, date and
// hash with message; a version from no commit shows the basic box alone.
class VLMergeViewSourceItemView : public VLMergeViewBasicItemView {
    Q_OBJECT
public:
    explicit VLMergeViewSourceItemView(QWidget* parent = nullptr);

    void setSourceModel(const VLMergeViewSourceItem& model);
    const VLMergeViewSourceItem& sourceModel() const { return m_sourceModel; }

private:
    VLMergeViewSourceItem m_sourceModel;
    QPointer<QWidget> m_commitArea;
    QPointer<QLabel> m_authorLabel;
    QPointer<QLabel> m_dateLabel;
    QPointer<QLabel> m_hashLabel;
    QPointer<QLabel> m_commitLabel;
};
