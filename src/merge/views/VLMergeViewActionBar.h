#pragma once

#include "VLMergeViewSelectionController.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QWidget>

// The buttons below the merge view's result: before a resolution the resolve button, titled by
// what pressing it does; while one runs a spinner and Cancel; once it waits for confirmation
// Start Over and Confirm.
class VLMergeViewActionBar : public QWidget {
    Q_OBJECT
public:
    explicit VLMergeViewActionBar(QWidget* parent = nullptr);

    void updateBar(const VLMergeViewIndexSet& selected, const VLMergeViewIndexSet& hinted,
                   bool showAlternatives, bool allowMultiSelection);
    // The display name of the chosen merge tool; empty for none.
    void setMergeToolTitle(const QString& title);
    void displayBeforeResolveState();
    void displayDuringResolveState();
    void displayAfterResolveState();

    QPushButton* resolveButton() const { return m_resolveButton; }

Q_SIGNALS:
    void startResolving();
    void cancelResolving();
    void startOver();
    void confirm();

private:
    void showControls(const QList<QWidget*>& controls);
    void retitleResolveButton();
    QString openMergeToolTitle() const;

    QHBoxLayout* m_layout = nullptr;
    QPointer<QPushButton> m_resolveButton;
    QPointer<QProgressBar> m_progress;
    QPointer<QPushButton> m_cancelButton;
    QPointer<QPushButton> m_startOverButton;
    QPointer<QPushButton> m_confirmButton;
    VLMergeViewIndexSet m_selected;
    VLMergeViewIndexSet m_hinted;
    bool m_showAlternatives = false;
    bool m_allowMultiSelection = false;
    QString m_mergeToolTitle;
};
