/*
 * Runs the pane that lists, edits and previews themes. Loads run on the theme queue and end in
 * itemControllerDidUpdateItems, which refills the table model, selects the active theme again and
 * refreshes the editors from m_selectedItem. Edits go the other way: the font and colour panels
 * change the selected theme object, then pass it to the theme action controller to be updated.
 * Colours wait in m_pendingColors until a timer fires or the pane disappears. Observing and the
 * application event filter last only from viewWillAppear to viewWillDisappear, and
 * m_shouldUpdateSelection keeps a refill of the list from counting as a choice by the user.
 */
#include "VLUserPreferencesThemesViewController.h"

#include "ThemeQueue.h"
#include "ThemeStyling.h"
#include "UserPreferencesThemesInvalidThemesPopoverViewController.h"
#include "UserPreferencesThemesTableModel.h"
#include "UserPreferencesThemesView.h"
#include "VLDiffChunkView.h"
#include "VLPopover.h"
#include "VLThemeActionController.h"
#include "VLThemeColorConversion.h"
#include "VLThemeColorWell.h"
#include "VLThemeFileLocations.h"
#include "VLThemesObserver.h"
#include "ZODivDiffParser.h"

#include <QApplication>
#include <QColorDialog>
#include <QDir>
#include <QEvent>
#include <QFontDialog>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// The preview's sample: one chunk of a small change. Its two empty lines are context lines, written
// as git writes them (a lone space); a bare line feed would end the chunk for the parser.
const char SampleDiff[] = "diff --git a/test.txt b/test.txt\n"
                          "index 5118f14..638cbeb 100644\n"
                          "--- a/test.txt\n"
                          "+++ b/test.txt\n"
                          "@@ -1,5 +1,5 @@\n"
                          " This is the first line.\n"
                          " \n"
                          "-This is the second line.\n"
                          "+This is the middle line.\n"
                          " \n"
                          " This third and final line.";

// Runs the sample text through the real diff parser, so the preview shows an ordinary chunk. A
// result without chunks becomes nullopt, which previewChunk() passes on to the view as "no preview
// chunk".
std::optional<ZODivDiff> parsedSampleDiff()
{
    ZODivDiff::Data data;
    data.filePathBytes = data.oldFilePathBytes = "test.txt";
    // Octal, as git writes the mode of a regular, non-executable file; it matches the 100644 in
    // the sample's index line.
    data.fileMode = data.originalFileMode = 0100644;
    data.rawDiff = SampleDiff;
    data.isSummary = true;
    const ZODivDiff diff = ZODivDiffParser::diffWithChunks(ZODivDiff(std::move(data)));
    if (diff.chunks().isEmpty())
        return std::nullopt;
    return diff;
}

// In milliseconds, counted from the latest colour change, because each change restarts the timer.
constexpr int ColorWriteDelay = 300;

} // namespace

VLUserPreferencesThemesViewController::VLUserPreferencesThemesViewController(QObject* parent)
    : VLUserPreferencesThemesViewController(VLThemeFileLocations::themesFolderURL(), nullptr, parent)
{
}

VLUserPreferencesThemesViewController::VLUserPreferencesThemesViewController(
    QUrl themesFolderURL, std::shared_ptr<VLThemeActionController> themeActionController, QObject* parent)
    : VLViewController(parent)
    , m_themesFolderURL(std::move(themesFolderURL))
    , m_themeActionController(std::move(themeActionController))
    , m_itemController(m_themesFolderURL)
    , m_previewDiff(parsedSampleDiff())
{
    // Single-shot, so one burst of changes leads to one write and the timer then rests until the
    // next change.
    m_colorDidChangeTimer.setSingleShot(true);
    m_colorDidChangeTimer.setInterval(ColorWriteDelay);
    connect(&m_colorDidChangeTimer, &QTimer::timeout, this, [this] { writePendingColors(); });
}

VLUserPreferencesThemesViewController::~VLUserPreferencesThemesViewController()
{
    // The item controller holds this object as its delegate; clearing that first keeps it from
    // calling into an object that is being destroyed.
    m_itemController.setDelegate(nullptr);
    // The observer is made in loadView, so it is null if the view was never loaded.
    if (m_themesObserver)
        m_themesObserver->stopObserving();
}

VLThemeActionController& VLUserPreferencesThemesViewController::themeActionController() const
{
    // A controller given to the constructor wins. The shared one is looked up at each use, so
    // constructing the pane does not create it.
    return m_themeActionController ? *m_themeActionController : VLThemeActionController::sharedController();
}

UserPreferencesThemesView* VLUserPreferencesThemesViewController::contentView()
{
    return static_cast<UserPreferencesThemesView*>(view());
}

std::optional<ZODivDiffChunk> VLUserPreferencesThemesViewController::previewChunk() const
{
    if (!m_previewDiff || m_previewDiff->chunks().isEmpty())
        return std::nullopt;
    return m_previewDiff->chunks().first();
}

QWidget* VLUserPreferencesThemesViewController::loadView()
{
    auto* view = new UserPreferencesThemesView;
    view->resize(609, 377);
    m_model = new UserPreferencesThemesTableModel(this);
    m_model->setRenameHandler(
        [this](const VLThemePtr& theme, const QString& name) { return renameTheme(theme, name); });
    m_model->setDragHandler([this](const VLThemePtr& theme) { return dragOutTheme(theme); });
    m_model->setDropHandler([this](const QUrl& url) { themeActionController().importThemeAt(url); });
    view->themeTableView()->setModel(m_model);
    connect(view->themeTableView()->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionDidChange(); });
    connect(view->addThemeButton(), &QToolButton::clicked, this, [this] { addTheme(); });
    connect(view->removeThemeButton(), &QToolButton::clicked, this, [this] { removeTheme(); });
    connect(view->warningButton(), &QToolButton::clicked, this, [this] { toggleInvalidThemesPopover(); });
    connect(view->fontSelectorButton(), &QPushButton::clicked, this, [this] { showFontPanel(); });
    // The four wells share one colour panel; the captured well tells showColorPanel which of them
    // the panel is to edit.
    for (VLThemeColorWell* well : {view->fontColorSelectorButton(), view->addedColorButton(),
                                   view->deletedColorButton(), view->backgroundColorButton()})
        connect(well, &QToolButton::clicked, this, [this, well] { showColorPanel(well); });
    m_itemController.setDelegate(this);
    // Only made here. It starts observing in viewWillAppear, so a loaded but hidden pane does not
    // reload on theme changes.
    m_themesObserver = std::make_unique<VLThemesObserver>(static_cast<VLThemesObserving*>(this));
    view->updatePreview(previewChunk());
    return view;
}

void VLUserPreferencesThemesViewController::viewWillAppear()
{
    VLViewController::viewWillAppear();
    // Installed on the application object, since that is where eventFilter looks for the palette
    // change; viewWillDisappear removes it again.
    qApp->installEventFilter(this);
    m_themesObserver->startObserving();
    reloadThemes();
    // The load just started finishes later, so the editors first show what is already known.
    updateViewComponentsOfPane();
}

void VLUserPreferencesThemesViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    contentView()->themeTableView()->setFocus();
    reloadThemes();
}

void VLUserPreferencesThemesViewController::viewWillDisappear()
{
    // Before anything is closed or stopped: a colour picked less than 300 ms ago is still waiting
    // for the timer and is written now, while the selected theme is still at hand.
    writePendingColors();
    if (m_fontPanel)
        m_fontPanel->close();
    if (m_colorPanel)
        m_colorPanel->close();
    qApp->removeEventFilter(this);
    m_themesObserver->stopObserving();
    VLViewController::viewWillDisappear();
}

bool VLUserPreferencesThemesViewController::eventFilter(QObject* watched, QEvent* event)
{
    // A new palette can be the other appearance, whose active theme the list then marks.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange)
        reloadThemes();
    // The palette event is only watched here, not consumed; the base class decides whether it goes
    // on.
    return VLViewController::eventFilter(watched, event);
}

void VLUserPreferencesThemesViewController::themesDidChangeWithNotification(const Notification&)
{
    reloadThemes();
}

void VLUserPreferencesThemesViewController::reloadThemes()
{
    // The load finishes after this call returns, and the pane may be gone by then. The QPointer
    // turns null in that case and the result is dropped.
    ThemeQueue::enqueueLoadThemesOperation(
        m_themesFolderURL,
        [self = QPointer(this)](const QList<VLThemePtr>& themes, const QList<QUrl>& invalid) {
            if (self)
                self->m_itemController.updateItems(themes, invalid);
        });
}

void VLUserPreferencesThemesViewController::itemControllerDidUpdateItems()
{
    if (!isViewLoaded())
        return;
    // Refilling the model can change the table's selection. With the flag down, selectionDidChange
    // ignores this, so it neither clears the selected item nor activates another theme.
    m_shouldUpdateSelection = false;
    m_model->setItems(m_itemController.items());
    m_shouldUpdateSelection = true;
    selectActiveItem();
    contentView()->updateViewState();
    updateViewComponentsOfPane();
}

void VLUserPreferencesThemesViewController::selectActiveItem()
{
    // A theme of the last load that is no longer listed is none to edit: a colour or Delete would
    // write or remove the file of a theme the list does not show (one being mended by hand, say).
    m_selectedItem.reset();
    m_isDefaultThemeSelected = false;
    const std::optional<UserPreferencesThemeItem> active = m_itemController.activeItem();
    if (!active)
        return;
    const QList<UserPreferencesThemeItem>& items = m_itemController.items();
    for (qsizetype row = 0; row < items.size(); ++row) {
        // Matched by identifier, since a reload delivers new theme objects and comparing pointers
        // would not find the same theme again.
        if (items[row].theme()->identifier() != active->theme()->identifier())
            continue;
        // Set before the table's current index moves. The move calls selectionDidChange, which
        // then finds the same identifier already selected and returns without activating the theme
        // again.
        m_selectedItem = items[row];
        m_isDefaultThemeSelected =
            UserPreferencesThemesTableModel::isDefaultThemeName(items[row].theme()->name());
        QListView* table = contentView()->themeTableView();
        const QModelIndex index = m_model->index(int(row));
        if (table->currentIndex() != index)
            table->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
        return;
    }
}

void VLUserPreferencesThemesViewController::selectionDidChange()
{
    if (!m_shouldUpdateSelection)
        return;
    const QModelIndexList rows = contentView()->themeTableView()->selectionModel()->selectedRows();
    const int row = rows.isEmpty() ? -1 : rows.first().row();
    // Covers both an empty selection, given as row -1, and a row beyond the current items. The
    // editors are then emptied and disabled, and the active theme stays as it is.
    if (row < 0 || row >= m_itemController.items().size()) {
        m_selectedItem.reset();
        m_isDefaultThemeSelected = false;
        updateViewComponentsOfPane();
        return;
    }
    // Copied before m_selectedItem is overwritten, because the check below needs the identifier of
    // the old selection.
    const std::optional<UserPreferencesThemeItem> previous = m_selectedItem;
    m_selectedItem = m_itemController.items()[row];
    m_isDefaultThemeSelected =
        UserPreferencesThemesTableModel::isDefaultThemeName(m_selectedItem->theme()->name());
    updateViewComponentsOfPane();
    if (!previous || previous->theme()->identifier() == m_selectedItem->theme()->identifier())
        return;
    themeActionController().activateTheme(m_selectedItem->theme());
}

void VLUserPreferencesThemesViewController::updateViewComponentsOfPane()
{
    if (!isViewLoaded())
        return;
    UserPreferencesThemesView* view = contentView();
    view->removeThemeButton()->setEnabled(m_selectedItem && !m_isDefaultThemeSelected);
    // With no theme chosen (the active one's file left out, or deleted) the editors show no
    // colour and take none, rather than black swatches or the last theme's.
    const VLTheme* theme = m_selectedItem ? m_selectedItem->theme().get() : nullptr;
    // Takes a pointer to one of the theme's colour getters, so the test for a missing theme stands
    // in one place. Without a theme it gives an invalid QColor, which a well shows as an empty
    // checkerboard.
    const auto color = [theme](const VLColorInfo& (VLTheme::*info)() const) {
        return theme ? VLThemeColorConversion::colorWithColorInfo((theme->*info)()) : QColor();
    };
    view->addedColorButton()->setColor(color(&VLTheme::addedColor));
    view->deletedColorButton()->setColor(color(&VLTheme::deletedColor));
    view->backgroundColorButton()->setColor(color(&VLTheme::backgroundColor));
    view->fontColorSelectorButton()->setColor(color(&VLTheme::textColor));
    view->fontTextField()->setText(theme ? fontDescription(*theme) : QString());
    for (QWidget* editor : std::initializer_list<QWidget*>{
             view->addedColorButton(), view->deletedColorButton(), view->backgroundColorButton(),
             view->fontColorSelectorButton(), view->fontSelectorButton(), view->fontTextField()})
        editor->setEnabled(theme);
    view->warningButton()->setVisible(!m_itemController.invalidThemeURLs().isEmpty());
    view->updatePreview(previewChunk());
}

QString VLUserPreferencesThemesViewController::fontDescription(const VLTheme& theme)
{
    if (!ThemeStyling::hasFontFamily(theme.fontName()))
        return QStringLiteral("Error loading font.");
    // Format 'g' drops trailing zeros, so a whole size gets its decimal back: 11 becomes "11" and
    // then "11.0", while 11.5 stays "11.5".
    QString size = QString::number(double(theme.fontSize()), 'g', 6);
    if (!size.contains(QLatin1Char('.')))
        size += QStringLiteral(".0");
    return theme.fontName() + QStringLiteral(" – ") + size;
}

QString VLUserPreferencesThemesViewController::newThemeName(const QStringList& names)
{
    const QString base = QStringLiteral("New Theme");
    if (!names.contains(base))
        return base;
    // Ends because the list of names is finite. With "New Theme" and "New Theme 1" taken, it tries
    // 1, finds it in use and returns "New Theme 2"; a gap in the numbers is filled first.
    for (int number = 1;; ++number)
        if (const QString name = base + QLatin1Char(' ') + QString::number(number); !names.contains(name))
            return name;
}

void VLUserPreferencesThemesViewController::addTheme()
{
    QStringList names;
    for (const UserPreferencesThemeItem& item : m_itemController.items())
        names.append(item.theme()->name());
    themeActionController().createThemeWithName(newThemeName(names));
}

void VLUserPreferencesThemesViewController::removeTheme()
{
    // Checked here as well as by disabling the button, since this method is public and can be
    // called without it. Default themes are not offered for deletion.
    if (m_selectedItem && !m_isDefaultThemeSelected)
        themeActionController().askToDeleteTheme(m_selectedItem->theme());
}

// Called by the table model when a name is edited in place. Returns true only when a rename was
// passed on; false means the name was unchanged or refused.
bool VLUserPreferencesThemesViewController::renameTheme(const VLThemePtr& theme, const QString& name)
{
    // Trimmed before the comparison, so adding only spaces around the old name counts as no change
    // and starts no rename.
    const QString trimmed = name.trimmed();
    if (trimmed == theme->name())
        return false;
    // Refuses a name that is not valid for a theme file, one already in the list, and any renaming
    // of a default theme, whose name the pane uses to recognise it.
    if (!VLThemeFileLocations::isValidThemeName(trimmed) || m_itemController.hasThemeNamed(trimmed) ||
        UserPreferencesThemesTableModel::isDefaultThemeName(theme->name()))
        return false;
    themeActionController().renameTheme(theme, trimmed);
    return true;
}

void VLUserPreferencesThemesViewController::showFontPanel()
{
    // A theme whose family is not installed cannot be shown in the panel, which would offer some
    // other font in its place; the text field shows the loading error instead.
    if (!m_selectedItem || !ThemeStyling::hasFontFamily(m_selectedItem->theme()->fontName()))
        return;
    if (!m_fontPanel) {
        m_fontPanel = new QFontDialog(view());
        m_fontPanel->setObjectName(QStringLiteral("themeFontPanel"));
        m_fontPanel->setWindowFlag(Qt::Window);
        m_fontPanel->setOption(QFontDialog::NoButtons);
        // Every family: the monospaced filter goes by the font's own flag, unset for some monospaced
        // families (the built-ins'), and the panel put its first family in place of one it lacks.
        // A desktop's own panel (GTK's) tells the change only when it closes.
        m_fontPanel->setOption(QFontDialog::DontUseNativeDialog);
        connect(m_fontPanel, &QFontDialog::currentFontChanged, this,
                [this](const QFont& font) { changeFont(font); });
    }
    {
        // Setting the font would emit currentFontChanged and run changeFont, so merely opening the
        // panel would update the theme. The blocker ends with this scope, before the user can
        // choose anything.
        const QSignalBlocker blocker(m_fontPanel);
        m_fontPanel->setCurrentFont(ThemeStyling::fontForTheme(*m_selectedItem->theme()));
    }
    m_fontPanel->show();
    m_fontPanel->raise();
    m_fontPanel->activateWindow();
}

void VLUserPreferencesThemesViewController::changeFont(const QFont& font)
{
    if (!m_selectedItem)
        return;
    const VLThemePtr& theme = m_selectedItem->theme();
    // Changes the shared theme object itself and passes it on at once. Unlike colours, font
    // changes do not wait for a timer.
    theme->setFontName(font.family());
    theme->setFontSize(float(font.pointSizeF()));
    themeActionController().updateTheme(theme);
}

void VLUserPreferencesThemesViewController::showColorPanel(VLThemeColorWell* well)
{
    if (!m_selectedItem)
        return;
    if (!m_colorPanel) {
        m_colorPanel = new QColorDialog(view());
        m_colorPanel->setObjectName(QStringLiteral("themeColorPanel"));
        m_colorPanel->setWindowFlag(Qt::Window);
        // Without buttons there is no accept step, so currentColorChanged is the only signal used
        // and each change counts at once. The alpha channel lets the user set a colour's opacity.
        m_colorPanel->setOptions(QColorDialog::ShowAlphaChannel | QColorDialog::NoButtons |
                                 QColorDialog::DontUseNativeDialog);
        connect(m_colorPanel, &QColorDialog::currentColorChanged, this, [this](const QColor& color) {
            if (m_editedWell)
                colorDidChange(m_editedWell, color);
        });
    }
    // Null while the panel takes over the well's colour, so the signal this raises is not recorded
    // as an edit, neither for the well edited before nor for the new one.
    m_editedWell = nullptr;
    m_colorPanel->setCurrentColor(well->color());
    m_editedWell = well;
    m_colorPanel->show();
    m_colorPanel->raise();
}

void VLUserPreferencesThemesViewController::colorDidChange(VLThemeColorWell* well, const QColor& color)
{
    // The swatch follows at once, while the theme and its file wait for the timer.
    well->setColor(color);
    m_pendingColors.insert(well, color);
    // Starting a running timer restarts it: changes at 0, 100 and 200 ms give one write at about
    // 500 ms, with the last colour of each well.
    m_colorDidChangeTimer.start();
}

void VLUserPreferencesThemesViewController::writePendingColors()
{
    // viewWillDisappear also calls this directly; stopping the timer keeps it from firing again
    // for the same colours.
    m_colorDidChangeTimer.stop();
    // With no theme to write to, the colours are dropped instead of kept, so they cannot end up in
    // a theme selected later.
    if (m_pendingColors.isEmpty() || !m_selectedItem || !isViewLoaded()) {
        m_pendingColors.clear();
        return;
    }
    const VLThemePtr& theme = m_selectedItem->theme();
    UserPreferencesThemesView* view = contentView();
    // The well's identity decides which colour of the theme is set. All pending wells go into the
    // theme first, so that one updateTheme call covers them together.
    for (auto it = m_pendingColors.cbegin(); it != m_pendingColors.cend(); ++it) {
        const VLColorInfo info = VLThemeColorConversion::colorInfo(it.value());
        if (it.key() == view->fontColorSelectorButton())
            theme->setTextColor(info);
        else if (it.key() == view->addedColorButton())
            theme->setAddedColor(info);
        else if (it.key() == view->deletedColorButton())
            theme->setDeletedColor(info);
        else if (it.key() == view->backgroundColorButton())
            theme->setBackgroundColor(info);
    }
    m_pendingColors.clear();
    themeActionController().updateTheme(theme);
}

QUrl VLUserPreferencesThemesViewController::dragOutTheme(const VLThemePtr& theme)
{
    // Written now, into a folder only the user can read, so that the drop copies a real file.
    auto folder = std::make_unique<QTemporaryDir>();
    if (!folder->isValid())
        return {};
    themeActionController().exportThemeWithTheme(theme, QUrl::fromLocalFile(folder->path()));
    const QString path = QDir(folder->path()).filePath(VLThemeFileLocations::themeFileName(theme->name()));
    // QTemporaryDir deletes its folder when destroyed, and the drop may copy the file after this
    // method returns. Keeping the folder in a member makes it last as long as this view
    // controller.
    m_dragFolders.push_back(std::move(folder));
    // The export's outcome is judged by whether the file exists; if it does not, an empty URL goes
    // back to the model.
    return QFileInfo::exists(path) ? QUrl::fromLocalFile(path) : QUrl();
}

void VLUserPreferencesThemesViewController::toggleInvalidThemesPopover()
{
    if (!m_invalidThemesPopoverViewController)
        m_invalidThemesPopoverViewController =
            new UserPreferencesThemesInvalidThemesPopoverViewController(this);
    // Refreshed on every call, so a popover about to open lists the invalid files of the latest
    // load.
    m_invalidThemesPopoverViewController->setInvalidThemeURLs(m_itemController.invalidThemeURLs());
    if (!m_invalidThemesPopover)
        m_invalidThemesPopover = std::make_unique<VLPopover>(*m_invalidThemesPopoverViewController);
    // The popover is made once and kept, so a second click on the warning button finds it shown
    // and closes it.
    if (m_invalidThemesPopover->isShown()) {
        m_invalidThemesPopover->close();
        return;
    }
    QToolButton* button = contentView()->warningButton();
    m_invalidThemesPopover->showRelativeToRect(button->rect(), *button);
}
