#pragma once

#include "VLGitEnumerations.h"

#include <QWidget>

// The status badge of one file. Setting the status or the highlight does not repaint: the owner
// asks for a repaint once it has set both.
class VLGitFileStatusIcon : public QWidget {
    Q_OBJECT
public:
    explicit VLGitFileStatusIcon(QWidget* parent = nullptr);

    VLGitFileStatus gitFileStatus() const { return m_gitFileStatus; }
    void setGitFileStatus(VLGitFileStatus status) { m_gitFileStatus = status; }
    bool isHighlighted() const { return m_highlighted; }
    void setHighlighted(bool highlighted) { m_highlighted = highlighted; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    VLGitFileStatus m_gitFileStatus = VLGitFileStatus::None;
    bool m_highlighted = false;
};
