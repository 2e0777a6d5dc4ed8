#pragma once

#include "VLMergeViewActionBar.h"
#include "VLMergeViewBasicItemView.h"
#include "VLMergeViewEmptyItemView.h"
#include "VLMergeViewMergeProcessView.h"
#include "VLMergeViewSelectionController.h"
#include "VLMergeViewSourceItem.h"
#include "VLMergeViewSourceItemView.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QMenu;
class QStackedLayout;

// The conflict of one file as boxes: the versions side by side, arrows down from them to the
// result, the result (or a placeholder while nothing is chosen or hinted) and the action bar. A
// click on a box or its arrow chooses it; the result follows the choice, and the resolve button
// says what pressing it does (Alt shows the alternative titles). A resolution runs in three
// states: asking, resolving (the choice is fixed, a spinner and Cancel) and resolved (Start Over,
// Confirm). Every decision goes out as a signal with the chosen indexes. Main thread only.
class VLMergeView : public QWidget {
    Q_OBJECT
public:
    explicit VLMergeView(QWidget* parent = nullptr);
    ~VLMergeView() override;

    // New sources, left to right, with their choice and hints: the view asks to resolve again.
    void setSourceItems(const QList<VLMergeViewSourceItem>& sources, const VLMergeViewIndexSet& selected = {},
                        const VLMergeViewIndexSet& hinted = {});
    const QList<VLMergeViewSourceItem>& sourceItems() const { return m_sources; }
    // The menus of the source boxes, by index; owned elsewhere.
    void setSourceMenus(const QList<QMenu*>& menus);
    // What the working file holds now, shown by an edited result, or the sentence standing for it.
    void setCurrentPreview(const QString& preview, bool isMessage);
    const VLMergeViewBasicItem& result() const { return m_result; }
    bool showsResultPlaceholder() const;
    QString mergeToolTitle() const { return m_mergeToolTitle; }
    void setMergeToolTitle(const QString& title);
    bool allowMultiSelection() const { return m_selection.allowMultiSelection(); }
    void setAllowMultiSelection(bool allow);
    const VLMergeViewIndexSet& selectedSourceItemIndices() const { return m_selection.selectedIndexes(); }
    const VLMergeViewIndexSet& hintedSourceItemIndices() const { return m_selection.hintedIndexes(); }
    bool isResolving() const { return m_isResolving; }
    bool isResolved() const { return m_isResolved; }

    void askToResolve();
    // With nothing chosen every source is chosen in turn first (all of them with multi-selection).
    void waitForResolving();
    void askToConfirm();

    QList<VLMergeViewSourceItemView*> sourceItemViews() const { return m_sourceViews; }
    VLMergeViewBasicItemView* resultView() const { return m_resultView; }
    VLMergeViewMergeProcessView* processView() const { return m_processView; }
    VLMergeViewActionBar* actionBar() const { return m_actionBar; }

Q_SIGNALS:
    void selectionChanged();
    void startResolvingRequested(const VLMergeViewIndexSet& indexes);
    void cancelResolvingRequested(const VLMergeViewIndexSet& indexes);
    void confirmRequested(const VLMergeViewIndexSet& indexes);
    void startOverRequested(const VLMergeViewIndexSet& indexes);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void rebuild();
    void refreshSelection();
    void sourceClicked(int index);
    void setHoldingAltKey(bool holding);

    QList<VLMergeViewSourceItem> m_sources;
    QList<QPointer<QMenu>> m_menus;
    VLMergeViewSelectionController m_selection;
    VLMergeViewBasicItem m_result;
    QString m_currentPreview;
    bool m_currentPreviewIsMessage = false;
    QString m_mergeToolTitle;
    bool m_isResolving = false;
    bool m_isResolved = false;
    bool m_isHoldingAltKey = false;
    QList<VLMergeViewSourceItemView*> m_sourceViews;
    QPointer<VLMergeViewMergeProcessView> m_processView;
    QPointer<VLMergeViewBasicItemView> m_resultView;
    QPointer<VLMergeViewEmptyItemView> m_emptyResultView;
    QPointer<QStackedLayout> m_resultStack;
    QPointer<VLMergeViewActionBar> m_actionBar;
    QPointer<QWidget> m_content;
};
