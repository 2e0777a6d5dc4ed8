#pragma once

#include "VLStateManager.h"
#include "VLViewStylesObserving.h"

#include <QWidget>
#include <memory>
#include <optional>

class QFrame;
class QLabel;
class QLineEdit;
class QListView;
class QPushButton;
class QScrollArea;
class QToolButton;
class VLDiffChunkView;
class VLThemeColorWell;
class VLViewStylesObserver;
class ZODivDiffChunk;

// What the themes pane shows: the list with its add, remove and warning buttons, the font row,
// the four colour wells and a sample diff drawn with the diff styles, so that it follows the
// active theme. Built in code.
class UserPreferencesThemesView : public QWidget, private VLViewStylesObserving {
    Q_OBJECT
public:
    explicit UserPreferencesThemesView(QWidget* parent = nullptr);
    ~UserPreferencesThemesView() override;

    QListView* themeTableView() const { return m_themeTableView; }
    QToolButton* addThemeButton() const { return m_addThemeButton; }
    QToolButton* removeThemeButton() const { return m_removeThemeButton; }
    QToolButton* warningButton() const { return m_warningButton; }
    QLineEdit* fontTextField() const { return m_fontTextField; }
    QPushButton* fontSelectorButton() const { return m_fontSelectorButton; }
    VLThemeColorWell* fontColorSelectorButton() const { return m_fontColorSelectorButton; }
    VLThemeColorWell* addedColorButton() const { return m_addedColorButton; }
    VLThemeColorWell* deletedColorButton() const { return m_deletedColorButton; }
    VLThemeColorWell* backgroundColorButton() const { return m_backgroundColorButton; }
    QScrollArea* diffPreviewScrollView() const { return m_diffPreviewScrollView; }
    VLDiffChunkView* diffPreviewView() const { return m_diffPreviewView; }
    QFrame* actionBarSeparator() const { return m_actionBarSeparator; }

    // Hands the chunk to the preview and draws it anew.
    void updatePreview(const std::optional<ZODivDiffChunk>& chunk);
    // The action bar's separator while the list scrolls; the preview's ground in the diff styles'.
    void updateViewState();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void viewStylesDidChangeWithNotification(const Notification& notification) override;

    std::unique_ptr<VLViewStylesObserver> m_viewStylesObserver;
    QListView* m_themeTableView;
    QWidget* m_themeActionBar;
    QToolButton* m_addThemeButton;
    QToolButton* m_removeThemeButton;
    QToolButton* m_warningButton;
    QFrame* m_actionBarSeparator;
    QLineEdit* m_fontTextField;
    QPushButton* m_fontSelectorButton;
    VLThemeColorWell* m_fontColorSelectorButton;
    VLThemeColorWell* m_addedColorButton;
    VLThemeColorWell* m_deletedColorButton;
    VLThemeColorWell* m_backgroundColorButton;
    QScrollArea* m_diffPreviewScrollView;
    VLDiffChunkView* m_diffPreviewView;
    VLStateManager m_viewState;
};
