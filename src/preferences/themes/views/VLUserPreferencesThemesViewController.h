#pragma once

#include "UserPreferencesThemesItemController.h"
#include "UserPreferencesThemesItemControllerDelegate.h"
#include "VLThemesObserving.h"
#include "VLViewController.h"
#include "ZODivDiff.h"

#include <QColorDialog>
#include <QFontDialog>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <memory>
#include <optional>
#include <vector>

class QTemporaryDir;
class UserPreferencesThemesInvalidThemesPopoverViewController;
class UserPreferencesThemesTableModel;
class UserPreferencesThemesView;
class VLPopover;
class VLThemeActionController;
class VLThemeColorWell;
class VLThemesObserver;

// The Themes pane: every theme of the themes folder, the active one of the current appearance
// selected (selecting another activates it); add, remove and rename in place; the font and the
// four colours of the selected theme with a live preview; themes dragged out as files and theme
// files dropped in. Every change goes through the theme action controller, and the list follows
// "themesDidChange". Colour changes are written 0.3 s after the last one, every changed well's.
class VLUserPreferencesThemesViewController : public VLViewController,
                                              private UserPreferencesThemesItemControllerDelegate,
                                              private VLThemesObserving {
    Q_OBJECT
public:
    explicit VLUserPreferencesThemesViewController(QObject* parent = nullptr);
    VLUserPreferencesThemesViewController(QUrl themesFolderURL,
                                          std::shared_ptr<VLThemeActionController> themeActionController,
                                          QObject* parent = nullptr);
    ~VLUserPreferencesThemesViewController() override;

    UserPreferencesThemesView* contentView();
    UserPreferencesThemesItemController& itemController() { return m_itemController; }
    std::optional<UserPreferencesThemeItem> selectedItem() const { return m_selectedItem; }
    QFontDialog* fontPanel() const { return m_fontPanel; }
    QColorDialog* colorPanel() const { return m_colorPanel; }
    VLPopover* invalidThemesPopover() const { return m_invalidThemesPopover.get(); }
    UserPreferencesThemesInvalidThemesPopoverViewController* invalidThemesPopoverViewController() const
    {
        return m_invalidThemesPopoverViewController;
    }
    // The first chunk of the sample diff.
    std::optional<ZODivDiffChunk> previewChunk() const;

    void addTheme();
    void removeTheme();
    void showFontPanel();
    void toggleInvalidThemesPopover();
    void reloadThemes();
    // "New Theme", else "New Theme " and the first free number from 1.
    static QString newThemeName(const QStringList& names);
    // "Family – 11.0", or "Error loading font." when the family is not installed.
    static QString fontDescription(const VLTheme& theme);

protected:
    QWidget* loadView() override;
    void viewWillAppear() override;
    void viewDidAppear() override;
    void viewWillDisappear() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void itemControllerDidUpdateItems() override;
    void themesDidChangeWithNotification(const Notification& notification) override;
    void selectionDidChange();
    void selectActiveItem();
    void updateViewComponentsOfPane();
    void showColorPanel(VLThemeColorWell* well);
    void colorDidChange(VLThemeColorWell* well, const QColor& color);
    void writePendingColors();
    void changeFont(const QFont& font);
    bool renameTheme(const VLThemePtr& theme, const QString& name);
    QUrl dragOutTheme(const VLThemePtr& theme);
    VLThemeActionController& themeActionController() const;

    const QUrl m_themesFolderURL;
    std::shared_ptr<VLThemeActionController> m_themeActionController;
    UserPreferencesThemesItemController m_itemController;
    UserPreferencesThemesTableModel* m_model = nullptr;
    std::optional<UserPreferencesThemeItem> m_selectedItem;
    std::optional<ZODivDiff> m_previewDiff;
    std::unique_ptr<VLThemesObserver> m_themesObserver;
    QTimer m_colorDidChangeTimer;
    // Each well changed since the last write, with its newest colour.
    QHash<VLThemeColorWell*, QColor> m_pendingColors;
    VLThemeColorWell* m_editedWell = nullptr;
    bool m_isDefaultThemeSelected = false;
    bool m_shouldUpdateSelection = true;
    QPointer<QFontDialog> m_fontPanel;
    QPointer<QColorDialog> m_colorPanel;
    UserPreferencesThemesInvalidThemesPopoverViewController* m_invalidThemesPopoverViewController = nullptr;
    std::unique_ptr<VLPopover> m_invalidThemesPopover;
    // Private 0700 folders holding the files of themes dragged out, for the drops to copy.
    std::vector<std::unique_ptr<QTemporaryDir>> m_dragFolders;
};
