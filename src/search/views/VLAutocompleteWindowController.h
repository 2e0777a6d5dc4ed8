#pragma once

#include "VLAutocompleteInputValidator.h"
#include "VLAutocompleteItemController.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <map>
#include <memory>
#include <optional>

class QKeyEvent;
class QLineEdit;
class QListWidget;
class QWidget;
class QAbstractItemDelegate;
class VLAutocompleteStatusBarViewController;
class VLAutocompleteTableCellViewProvider;
class VLAutocompleteViewHelper;
class VLDefaultAutocompleteTableCellViewProvider;

// The owner of a suggestion popup, told on the main thread.
class VLAutocompleteWindowControllerDelegate {
public:
    virtual ~VLAutocompleteWindowControllerDelegate() = default;
    // The selection moved to a suggestion.
    virtual void autocompleteControllerDidSelectItem(const VLAutocompleteItemPtr& item) = 0;
    virtual void autocompleteControllerDidAcceptItem(const VLAutocompleteItemPtr& item) = 0;
    // Completion ended: the popup closed.
    virtual void autocompleteControllerDidEnd() = 0;
};

// The popup of suggestions under a text field: the rows of one provider, in a frameless window
// that never takes the focus from the field (Qt::Popup would take its keys) and follows the field
// when it or its window moves or resizes. The owner forwards the field's text changes and its
// Return, Escape, Up and Down; slow searches start only after a pause in typing, and a provider's
// lone loading row shows only when nothing else follows quickly. Main thread only.
class VLAutocompleteWindowController : public QObject, public VLAutocompleteItemControllerDelegate {
    Q_OBJECT
public:
    enum class Command { InsertNewline, CancelOperation, MoveUp, MoveDown };
    // The row's item (VLAutocompleteItemPtr), for the cells.
    static constexpr int AutocompleteItemRole = Qt::UserRole + 1;
    // The command a key of the field stands for, if any.
    static std::optional<Command> commandForKeyEvent(const QKeyEvent& event);
    // Row heights by kind, in pixels.
    static int heightForItemType(VLAutocompleteItemType type);

    explicit VLAutocompleteWindowController(QObject* parent = nullptr);
    ~VLAutocompleteWindowController() override;

    void setDelegate(VLAutocompleteWindowControllerDelegate* delegate) { m_delegate = delegate; }
    const std::shared_ptr<VLAutocompleteItemController>& itemController() const { return m_itemController; }
    // Owned; the popup becomes its delegate.
    void setItemController(std::shared_ptr<VLAutocompleteItemController> itemController);
    // The owner's choice of cells, asked before the popup's own.
    void setTableCellProvider(std::shared_ptr<VLAutocompleteTableCellViewProvider> provider);
    // The identifier of the cell that draws the row (its class name).
    QString tableCellIdentifierForAutocompleteItem(const VLAutocompleteItem& item) const;
    // Not owned.
    void setViewHelper(const VLAutocompleteViewHelper* viewHelper) { m_viewHelper = viewHelper; }
    // 0 or less: half a second.
    void setRemoteSearchesDelay(int milliseconds) { m_remoteSearchesDelay = milliseconds; }
    // How many suggestions show before the list scrolls; 20 unless set.
    void setNumberOfVisibleResults(int count) { m_numberOfVisibleResults = count; }
    // A text holding one of these is not completed: the popup ends instead.
    void setExcludedInputCharacters(const QString& characters)
    {
        m_inputValidator.setExcludedCharacters(characters);
    }
    // Off, no row is chosen until the user moves to one (arrow keys, a click), and Return with
    // none chosen ends the suggestions and is left to the field: it searches what was typed.
    void setAutomaticallySelectsFirstSuggestion(bool selects)
    {
        m_automaticallySelectsFirstSuggestion = selects;
    }
    // A strip under the rows that says while the slow searches wait for a pause in typing, and
    // then how many suggestions there are. Off unless set.
    bool showsStatusBar() const { return m_showsStatusBar; }
    void setShowsStatusBar(bool shows);
    // Made with the window when the strip shows; null otherwise.
    VLAutocompleteStatusBarViewController* statusBarViewController() const { return m_statusBarViewController.get(); }

    // Starts or refreshes completion of the field for the text.
    void showAutocompleteWindowForSearchText(const QString& text, QLineEdit* field);
    // While the popup shows: Return accepts, Escape ends, Up and Down move the selection; answers
    // whether it took the command (not Return with no row chosen, when the first is not chosen for
    // the user).
    bool performActionForCommand(Command command);
    void cancelCompleting();
    void selectNextSuggestion();
    void selectPreviousSuggestion();
    void acceptSelection();
    bool isVisible() const { return m_visible; }
    int numberOfSuggestions() const;

    // The popup's window and list, for their owner's tests and placement.
    QWidget* window() const;
    QListWidget* tableView() const;
    // The height that shows rowsToFit suggestions of the rows (with the rows between them).
    int heightForRowsToFit(int rowsToFit) const;

    void autocompleteItemControllerDidFinishLoading(VLAutocompleteItemController& controller) override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void loadWindow();
    void updateWithItems();
    void reloadTable();
    void updateFrame();
    void updateStatusBar();
    void moveSelectedRowIndex(int delta);
    void selectionDidChange();
    void startObserving(QLineEdit* field);
    void stopObserving();
    // The cell of a kind of its own (a contributor's), none for the standard kinds.
    QAbstractItemDelegate* cellForIdentifier(const QString& identifier);

    VLAutocompleteWindowControllerDelegate* m_delegate = nullptr;
    std::shared_ptr<VLAutocompleteItemController> m_itemController;
    const VLAutocompleteViewHelper* m_viewHelper = nullptr;
    std::unique_ptr<VLDefaultAutocompleteTableCellViewProvider> m_defaultCellProvider;
    std::map<QString, std::unique_ptr<QAbstractItemDelegate>> m_cells;
    QPointer<QLineEdit> m_completingView;
    QPointer<QWidget> m_observedWindow;
    std::unique_ptr<QWidget> m_window;
    QPointer<QListWidget> m_tableView;
    QList<VLAutocompleteItemPtr> m_items;
    QList<VLAutocompleteItemPtr> m_selectedItems;
    VLAutocompleteInputValidator m_inputValidator;
    QTimer m_delayTimer;
    QTimer m_loadingItemTimer;
    int m_remoteSearchesDelay = 0;
    int m_numberOfVisibleResults = 20;
    bool m_automaticallySelectsFirstSuggestion = true;
    bool m_showsStatusBar = false;
    std::unique_ptr<VLAutocompleteStatusBarViewController> m_statusBarViewController;
    bool m_visible = false;
    bool m_reloading = false;
};
