#pragma once

#include "VLGitEnumerations.h"

#include <QColor>
#include <QWidget>
#include <memory>
#include <optional>

class QLabel;
class VLGitChangesetEntry;

// A changed file's row: its status word in the status's colour and its path ("old → new" for a
// rename).
class VLHistoryCommitChangesetItemCellView : public QWidget {
    Q_OBJECT
public:
    static constexpr int rowHeight = 30;

    explicit VLHistoryCommitChangesetItemCellView(QWidget* parent = nullptr);

    void setChangesetEntry(const std::shared_ptr<const VLGitChangesetEntry>& entry);
    QString filePathText() const;
    // On a selected row both texts take the selection's text colour, as the outline draws it;
    // none for a row not selected.
    void setHighlightedTextColor(const std::optional<QColor>& color);

    static QString filePathTextForEntry(const VLGitChangesetEntry& entry);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateTextColors();

    QLabel* m_statusLabel = nullptr;
    QLabel* m_pathLabel = nullptr;
    std::optional<QColor> m_highlightedTextColor;
    VLGitFileStatus m_fileStatus = VLGitFileStatus::None;
};
