/*
 * Builds the pane's form of pop-ups and ties each to one user-defaults key. addPopUp fills a
 * pop-up, stores the user's pick as soon as it is made, and enters the pop-up in m_popUps;
 * viewWillAppear walks that list and has selectStoredValue show what is stored. The terminal
 * pop-up needs more steps: its last item opens a file panel, and a stored program that is not in
 * its list gets an item first. Selection set by code writes nothing back, so the stored value
 * stays the single source of what is shown.
 */
#include "VLUserPreferencesGeneralViewController.h"

#include "KDOpenPanel.h"
#include "UserDefaults.h"
#include "VLAppErrors.h"
#include "VLCloningDirectoryMenuController.h"
#include "VLExecutableOpenPanelFolder.h"
#include "VLGeneralDefaults.h"
#include "VLGitViewHelpers.h"
#include "VLHistoryItemController.h"
#include "VLOpenFileController.h"
#include "VLRepositoryViewSettingsController.h"
#include "VLWorkingCopyDefaults.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>

namespace {

QString defaultsKey(const char* key)
{
    return QString::fromLatin1(key);
}

// The option's type decides how the two are compared, because a settings file may hand back a
// number as text. With the Int option 300, a stored "300" becomes 300 and matches; a comparison by
// type would miss it.
bool isEqualValue(const QVariant& stored, const QVariant& option)
{
    if (option.typeId() == QMetaType::Double)
        return qFuzzyCompare(stored.toDouble(), option.toDouble());
    if (option.typeId() == QMetaType::Int)
        return stored.toLongLong() == option.toLongLong();
    return stored.toString() == option.toString();
}

// Marks the item of a stored value that none of the options has.
constexpr int HandSetRole = Qt::UserRole + 1;

} // namespace

VLUserPreferencesGeneralViewController::VLUserPreferencesGeneralViewController(QObject* parent)
    : VLViewController(parent)
{
    setIdentifier(QStringLiteral("VLUserPreferencesGeneralViewController"));
}

VLUserPreferencesGeneralViewController::~VLUserPreferencesGeneralViewController() = default;

// PATH is searched anew on each call, so the list reflects what is installed at that moment. The
// result may be empty, and the callers have to cope with that.
QList<VLUserPreferencesGeneralViewController::Option>
VLUserPreferencesGeneralViewController::installedTerminalApplications()
{
    // The Debian alternative first: it is the terminal the desktop chose.
    static const QList<std::pair<const char*, const char*>> terminals = {
        {"x-terminal-emulator", "Default Terminal"},
        {"gnome-terminal", "GNOME Terminal"},
        {"konsole", "Konsole"},
        {"xfce4-terminal", "Xfce Terminal"},
        {"mate-terminal", "MATE Terminal"},
        {"tilix", "Tilix"},
        {"kitty", "kitty"},
        {"alacritty", "Alacritty"},
        {"xterm", "XTerm"},
    };
    QList<Option> options;
    for (const auto& [program, title] : terminals)
        if (!QStandardPaths::findExecutable(QString::fromLatin1(program)).isEmpty())
            options.append({QString::fromLatin1(title), QString::fromLatin1(program)});
    // The user's own choice for programs that start a terminal.
    const QString fromEnvironment = qEnvironmentVariable("TERMINAL").trimmed();
    // The comparison is by the text as written. With TERMINAL=kitty and kitty installed, the entry
    // is already there and nothing is added; with TERMINAL=/usr/bin/kitty the text differs from
    // "kitty", so a second entry titled "kitty (from $TERMINAL)" follows.
    if (!fromEnvironment.isEmpty() && !QStandardPaths::findExecutable(fromEnvironment).isEmpty() &&
        std::none_of(options.cbegin(), options.cend(),
                     [&](const Option& option) { return option.value.toString() == fromEnvironment; }))
        options.append(
            {tr("%1 (from $TERMINAL)").arg(QFileInfo(fromEnvironment).fileName()), fromEnvironment});
    return options;
}

void VLUserPreferencesGeneralViewController::registerDefaults()
{
    // With no terminal found, the registered value is an empty string. selectStoredValue then
    // selects nothing, and loadView's placeholder text shows through.
    const QList<Option> terminals = installedTerminalApplications();
    UserDefaults::standardUserDefaults().registerDefaults(
        {{QString::fromLatin1(VLUserDefaultsDefaultTerminalApplication),
          terminals.isEmpty() ? QString() : terminals.first().value.toString()}});
}

QList<VLUserPreferencesGeneralViewController::Option>
VLUserPreferencesGeneralViewController::historyDateFormats()
{
    // Both titles are made from this one date, so they differ just in their style. They are texts
    // fixed when the list is built and do not move on while the pane stays loaded.
    const QDateTime sample = QDateTime::currentDateTime().addDays(-3);
    return {
        {VLGitViewHelpers::localizedStringValueFromDate(sample, VLGitViewHelpers::DateFormatStyle::Absolute,
                                                        false),
         defaultsKey(VLUserDefaultsDateFormatAbsolute)},
        {VLGitViewHelpers::localizedStringValueFromDate(sample, VLGitViewHelpers::DateFormatStyle::Relative,
                                                        false),
         defaultsKey(VLUserDefaultsDateFormatRelative)},
    };
}

QWidget* VLUserPreferencesGeneralViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(40, 20, 40, 20);
    auto* form = new QFormLayout;
    // The form has to join the view's layout before the first row is made: addPopUp takes the
    // parent of its pop-up from form->parentWidget(), which is null for a layout that belongs to
    // no widget yet.
    layout->addLayout(form);

    // This row is not entered in m_popUps; viewWillAppear brings it up to date through its own
    // controller.
    m_cloningDirectoryController = VLCloningDirectoryMenuController::addPopUpRowToForm(*form);
    addPopUp(form, tr("Clone suggests:"), "cloneSuggestionsPopUp",
             VLUserDefaultsCloneSuggestsPublicRepositories,
             {{tr("Nothing"), 0}, {tr("Public GitHub repositories for the words typed"), 1}});
    const QList<Option> terminals = installedTerminalApplications();
    m_terminalPopUp = addPopUp(form, tr("Terminal:"), "terminalApplicationPopUp",
                               VLUserDefaultsDefaultTerminalApplication, terminals);
    // Shown while nothing is chosen: a blank pop-up read as a setting that failed to load.
    if (terminals.isEmpty())
        m_terminalPopUp->setPlaceholderText(tr("No Terminal Found"));
    // The separator and "Choose…" must stay the last two items. reloadTerminalPopUp inserts at
    // count() - 2 and the handler below knows "Choose…" by count() - 1, so an item appended after
    // them would break both.
    m_terminalPopUp->insertSeparator(m_terminalPopUp->count());
    m_terminalPopUp->addItem(tr("Choose…"));
    // This is a second handler beside the one from addPopUp. "Choose…" carries no data, so the
    // first handler stores nothing for it and just this one acts.
    connect(m_terminalPopUp, &QComboBox::activated, this, [this](int index) {
        if (index == m_terminalPopUp->count() - 1)
            chooseTerminalApplication();
    });
    // The values are seconds: five minutes are 5 × 60 = 300, one hour is 3600. Zero stands for no
    // automatic fetch.
    addPopUp(form, tr("Fetch remotes:"), "autoFetchIntervalPopUp", VLUserDefaultsAutoFetchTimeInterval,
             {{tr("Never (only manually)"), 0},
              {tr("Every 5 Minutes"), 300},
              {tr("Every 10 Minutes"), 600},
              {tr("Every 30 Minutes"), 1800},
              {tr("Every hour"), 3600}});
    // Both values are doubles, which sends them through the fuzzy comparison of isEqualValue.
    // Where the application font is itself 12 points, both options match and the first, "Regular",
    // is shown.
    addPopUp(form, tr("Working copy font size:"), "workingCopyFontSizePopUp",
             VLUserDefaultsWorkingCopyFilePathFontSize,
             {{tr("Regular"), QApplication::font().pointSizeF()}, {tr("Medium"), 12.0}});
    addPopUp(form, tr("Long file paths:"), "workingCopyTruncationPopUp",
             VLUserDefaultsWorkingCopyLineBreakMode,
             {{tr("Truncate beginning"), 3}, {tr("Truncate middle"), 5}});
    addPopUp(form, tr("Merge commits show:"), "historyMergeDiffModePopUp", VLUserDefaultsHistoryMergeDiffMode,
             {{tr("None"), 0}, {tr("First parent"), 1}, {tr("Merged file paths"), 2}});
    addPopUp(form, tr("History loads:"), "historyNumberOfCommitsPopUp",
             VLUserDefaultsNumberOfCommitsInHistory,
             {{tr("100 commits"), 100},
              {tr("200 commits"), 200},
              {tr("500 commits"), 500},
              {tr("1000 commits"), 1000}});
    addPopUp(
        form, tr("Double-click on a file:"), "doubleClickActionPopUp",
        VLUserDefaultsWorkingCopyFileStatusDoubleClickAction,
        {{tr("Open with default application"),
          defaultsKey(VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenFile)},
         {tr("Open Diff tool"), defaultsKey(VLUserDefaultsWorkingCopyFileStatusDoubleClickActionOpenDiff)}});
    addPopUp(form, tr("Space bar on a file:"), "spacebarActionPopUp", VLUserDefaultsWorkingCopySpacebarAction,
             {{tr("Toggle staging"), 1}, {tr("Preview"), 0}});
    addPopUp(form, tr("Dates:"), "dateFormatPopUp", VLUserDefaultsDateFormat, historyDateFormats());
    layout->addStretch();
    return view;
}

// Makes one labelled row and returns its pop-up. The key is kept as a bare pointer, in the handler
// and in m_popUps, so it must point to text that lives as long as the pane, such as a constant; a
// temporary buffer would dangle.
QComboBox* VLUserPreferencesGeneralViewController::addPopUp(QFormLayout* form, const QString& label,
                                                            const char* name, const char* key,
                                                            const QList<Option>& options)
{
    auto* popUp = new QComboBox(form->parentWidget());
    popUp->setObjectName(QString::fromLatin1(name));
    for (const Option& option : options)
        popUp->addItem(option.title, option.value);
    // QComboBox emits activated for a pick by the user and not for setCurrentIndex. That lets
    // selectStoredValue move the selection without writing a value back.
    connect(popUp, &QComboBox::activated, this, [this, popUp, key](int index) {
        // Items without a value (such as "Choose…") store nothing themselves.
        if (popUp->itemData(index).isValid())
            userDefaults().setValue(defaultsKey(key), popUp->itemData(index));
    });
    form->addRow(label, popUp);
    m_popUps.append({popUp, key});
    return popUp;
}

// Finds the item whose value equals the stored one and selects it, or adds an extra item for a
// value that no option has. With a stored history length of 300, for example, the options 100,
// 200, 500 and 1000 do not match, and "300 (set by hand)" is appended and selected.
void VLUserPreferencesGeneralViewController::selectStoredValue(QComboBox* popUp, const char* key)
{
    const QVariant stored = userDefaults().value(defaultsKey(key));
    // The extra item of an earlier call goes first. Otherwise hand-set values would pile up, and
    // an old one could still be picked after the stored value had changed.
    const int earlierHandSetIndex = popUp->findData(true, HandSetRole);
    if (earlierHandSetIndex >= 0)
        popUp->removeItem(earlierHandSetIndex);
    // Clearing the selection first means that an empty stored value leaves the pop-up blank
    // instead of showing whatever was selected before.
    popUp->setCurrentIndex(-1);
    for (int index = 0; index < popUp->count(); ++index)
        if (popUp->itemData(index).isValid() && isEqualValue(stored, popUp->itemData(index))) {
            popUp->setCurrentIndex(index);
            return;
        }
    // A value edited into the settings file is still what the app uses: shown as it stands, not
    // as an empty pop-up that reads as no setting at all.
    if (stored.toString().isEmpty())
        return;
    // The item carries the stored value as its data, so picking it again stores the same value.
    popUp->addItem(tr("%1 (set by hand)").arg(stored.toString()), stored);
    popUp->setItemData(popUp->count() - 1, true, HandSetRole);
    popUp->setCurrentIndex(popUp->count() - 1);
}

// The terminal's item has to be inserted before the loop. Without it, selectStoredValue would find
// no match for a program chosen from a file and append a hand-set item behind "Choose…", where the
// last two places are reserved.
void VLUserPreferencesGeneralViewController::viewWillAppear()
{
    VLViewController::viewWillAppear();
    reloadTerminalPopUp();
    for (const auto& [popUp, key] : m_popUps)
        if (popUp)
            selectStoredValue(popUp, key);
    // The home folder's "Development" may have come or gone.
    m_cloningDirectoryController->reload();
}

void VLUserPreferencesGeneralViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    // The window is handed over once the view has appeared, and viewDidDisappear takes it back
    // with a null, so the two calls belong together.
    m_cloningDirectoryController->setWindow(window());
}

void VLUserPreferencesGeneralViewController::viewDidDisappear()
{
    VLViewController::viewDidDisappear();
    m_cloningDirectoryController->setWindow(nullptr);
}

void VLUserPreferencesGeneralViewController::reloadTerminalPopUp()
{
    if (!m_terminalPopUp)
        return;
    const QString stored = userDefaults().stringForKey(defaultsKey(VLUserDefaultsDefaultTerminalApplication));
    // An empty value needs no item, and one already listed must not be listed twice. With three
    // terminals, the separator and "Choose…" the count is 5, so a new item goes in at index 3 and
    // pushes the separator to 4. An item added this way stays in the list when the user later
    // picks another terminal.
    if (stored.isEmpty() || m_terminalPopUp->findData(stored) >= 0)
        return;
    // Before the separator and "Choose…".
    m_terminalPopUp->insertItem(m_terminalPopUp->count() - 2, QFileInfo(stored).fileName(), stored);
}

void VLUserPreferencesGeneralViewController::chooseTerminalApplication()
{
    // The sheet outlives this call, so the panel is held in a member. Opening the chooser again
    // replaces, and thereby destroys, the panel of the time before.
    m_terminalOpenPanel = std::make_unique<KDOpenPanel>();
    m_terminalOpenPanel->setCanChooseFiles(true);
    m_terminalOpenPanel->setCanChooseDirectories(false);
    m_terminalOpenPanel->setShowsOnlyExecutables(true);
    m_terminalOpenPanel->setPrompt(tr("Choose"));
    // A path typed into the panel passes its listing of executables: a file that cannot be started
    // was stored, and Open in Terminal failed later, far from this choice.
    m_terminalOpenPanel->setURLValidator([](const QUrl& url, std::function<void(const ErrorPtr&)> reply) {
        const QFileInfo program(url.toLocalFile());
        // Both tests are needed: a directory usually has its execute permission set too, and it is
        // isFile that turns it away. An empty path, as from a URL that is not a local file, fails
        // here as well.
        if (program.isFile() && program.isExecutable()) {
            reply(nullptr);
            return;
        }
        reply(VLAppErrors::appErrorWithCode(
            VLApplicationErrorCode::VLApplicationGenericError,
            {{QString::fromLatin1(ErrorDescriptionKey), tr("“%1” Is Not a Program").arg(program.fileName())},
             {QString::fromLatin1(ErrorFailureReasonKey),
              tr("Choose a program that can be started, such as a terminal's executable file.")}}));
    });
    m_terminalOpenPanel->setDirectoryURL(executableOpenPanelFolder(
        userDefaults().stringForKey(defaultsKey(VLUserDefaultsDefaultTerminalApplication))));
    KDOpenPanel* panel = m_terminalOpenPanel.get();
    // The panel belongs to this controller, so the callback looks at self before it touches the
    // raw panel pointer.
    const QPointer<VLUserPreferencesGeneralViewController> self(this);
    panel->beginSheetModalForWindow(window(), [self, panel](int response) {
        if (!self)
            return;
        if (response == 1 && !panel->URLs().isEmpty())
            self->userDefaults().setValue(defaultsKey(VLUserDefaultsDefaultTerminalApplication),
                                          panel->URLs().first().toLocalFile());
        // This runs after a cancel too, because by then "Choose…" is the current item and the
        // pop-up has to return to the stored terminal. After a choice, the new path needs its item
        // before it can be selected.
        self->reloadTerminalPopUp();
        self->selectStoredValue(self->m_terminalPopUp, VLUserDefaultsDefaultTerminalApplication);
    });
}
