/*
 * Shows and edits the quick-open settings and follows the repository finder. The check box only
 * writes the user default; folding the container is the work of the defaults callback, so a change
 * made elsewhere takes the same path as a click. The ignored folders are read back from the paths
 * manager after each edit instead of being patched in the list. Both observers run only between
 * appearing and disappearing, which is why the appearance methods read the current state afresh.
 */
#include "VLUserPreferencesAdvancedViewController.h"

#include "Assert.h"
#include "KDOpenPanel.h"
#include "UserDefaults.h"
#include "VLGitRepositoryFinder.h"
#include "VLGitRepositoryFinderInitializer.h"
#include "VLGitRepositoryFinderPathsManager.h"
#include "VLImages.h"
#include "VLUserDefaultsKeyObserver.h"

#include <QCheckBox>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The container's largest height in pixels while quick open is on; a limit of 0 folds it away.
constexpr int ExpandedHeight = 300;
// Holds the full path of a list item, whose text is shortened for display and could not be handed
// back to the paths manager.
constexpr int PathRole = Qt::UserRole;

QString defaultsKey(const char* key)
{
    return QString::fromLatin1(key);
}

// With the home folder “/home/user”, “/home/user/Dev” becomes “~/Dev”. “/home/user2” stays whole,
// because the slash is part of the prefix compared.
QString abbreviatedPath(const QString& path)
{
    const QString home = QDir::homePath();
    if (path == home)
        return QStringLiteral("~");
    return path.startsWith(home + QLatin1Char('/')) ? QStringLiteral("~") + path.mid(home.size()) : path;
}

} // namespace

VLUserPreferencesAdvancedViewController::VLUserPreferencesAdvancedViewController(QObject* parent)
    : VLViewController(parent)
    , m_repositoryFinderObserver(*this)
{
    setIdentifier(QStringLiteral("VLUserPreferencesAdvancedViewController"));
}

// Defined here, where KDOpenPanel is a complete type: the header only declares it, and the
// unique_ptr needs the full class to delete the panel.
VLUserPreferencesAdvancedViewController::~VLUserPreferencesAdvancedViewController() = default;

QString VLUserPreferencesAdvancedViewController::refusalToIgnoreFilePath(const QString& path,
                                                                         const QStringList& ignoredFilePaths,
                                                                         const QStringList& searchPaths)
{
    // Cleaning drops a trailing slash and resolves “..”, so “/srv/Dev/” and “/srv/Dev” count as
    // the same folder.
    const QString candidate = QDir::cleanPath(path);
    for (const QString& ignored : ignoredFilePaths)
        if (QDir::cleanPath(ignored) == candidate)
            return tr("“%1” is ignored already.").arg(candidate);
    // The root folder already ends in a slash; a second one would give “//”, which no cleaned
    // search path starts with, and the root would be accepted.
    const QString asAncestor =
        candidate.endsWith(QLatin1Char('/')) ? candidate : candidate + QLatin1Char('/');
    for (const QString& searchPath : searchPaths) {
        const QString search = QDir::cleanPath(searchPath);
        if (search == candidate)
            return tr("“%1” is not ignored: Quick Open searches it for repositories.").arg(candidate);
        // Only folders above a search path are refused. With “/srv/Dev” searched, “/srv” is turned
        // down while “/srv/Dev/old” may be ignored.
        if (search.startsWith(asAncestor))
            return tr("“%1” is not ignored: Quick Open searches “%2” in it for repositories.")
                .arg(candidate, search);
    }
    return {};
}

// Each count chooses its own noun, and zero takes the plural: 1 and 3 give “Found 1 repository in
// 3 directories.”
QString VLUserPreferencesAdvancedViewController::resultSummary(qint64 repositoryCount, qint64 directoryCount)
{
    const char* format = repositoryCount == 1
                             ? (directoryCount == 1 ? "Found %1 repository in %2 directory."
                                                    : "Found %1 repository in %2 directories.")
                             : (directoryCount == 1 ? "Found %1 repositories in %2 directory."
                                                    : "Found %1 repositories in %2 directories.");
    return tr(format).arg(repositoryCount).arg(directoryCount);
}

QWidget* VLUserPreferencesAdvancedViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(40, 20, 40, 20);
    m_quickOpenEnabledButton =
        new QCheckBox(tr("Search for repositories on this computer for Quick Open"), view);
    m_quickOpenEnabledButton->setObjectName(QStringLiteral("quickOpenEnabledButton"));
    // Listens to clicked, not toggled: clicked comes from the user alone, so the setChecked call
    // in configureConfigurationViewContainer does not write the value back to the defaults.
    connect(m_quickOpenEnabledButton, &QCheckBox::clicked, this, [this](bool checked) {
        userDefaults().setValue(defaultsKey(VLUserDefaultsQuickOpenEnabled), checked);
    });
    layout->addWidget(m_quickOpenEnabledButton);

    m_configurationViewsContainer = new QWidget(view);
    m_configurationViewsContainer->setObjectName(QStringLiteral("configurationViewsContainer"));
    auto* container = new QVBoxLayout(m_configurationViewsContainer);
    container->setContentsMargins(0, 8, 0, 0);
    container->addWidget(new QLabel(tr("Ignored folders:"), m_configurationViewsContainer));
    m_ignorePathsTableView = new QListWidget(m_configurationViewsContainer);
    m_ignorePathsTableView->setObjectName(QStringLiteral("ignorePathsTableView"));
    m_ignorePathsTableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    connect(m_ignorePathsTableView, &QListWidget::itemSelectionChanged, this,
            &VLUserPreferencesAdvancedViewController::updateButtons);
    container->addWidget(m_ignorePathsTableView, 1);
    auto* actionBar = new QHBoxLayout;
    m_addIgnoredFilePathButton = new QPushButton(QStringLiteral("+"), m_configurationViewsContainer);
    m_addIgnoredFilePathButton->setObjectName(QStringLiteral("addIgnoredFilePathButton"));
    m_addIgnoredFilePathButton->setToolTip(tr("Ignore a Folder…"));
    // The button's text is a bare sign, so assistive tools get the tooltip's words as its name.
    m_addIgnoredFilePathButton->setAccessibleName(m_addIgnoredFilePathButton->toolTip());
    connect(m_addIgnoredFilePathButton, &QPushButton::clicked, this,
            &VLUserPreferencesAdvancedViewController::addIgnoredFilePath);
    m_removeIgnoredFilePathButton = new QPushButton(QStringLiteral("−"), m_configurationViewsContainer);
    m_removeIgnoredFilePathButton->setObjectName(QStringLiteral("removeIgnoredFilePathButton"));
    m_removeIgnoredFilePathButton->setToolTip(tr("Stop Ignoring the Selected Folders"));
    m_removeIgnoredFilePathButton->setAccessibleName(m_removeIgnoredFilePathButton->toolTip());
    connect(m_removeIgnoredFilePathButton, &QPushButton::clicked, this,
            &VLUserPreferencesAdvancedViewController::removeIgnoredFilePath);
    actionBar->addWidget(m_addIgnoredFilePathButton);
    actionBar->addWidget(m_removeIgnoredFilePathButton);
    actionBar->addStretch();
    container->addLayout(actionBar);
    // A folder the finder cannot ignore says why: the list stayed as it was, without a word.
    m_refusalLabel = new QLabel(m_configurationViewsContainer);
    m_refusalLabel->setObjectName(QStringLiteral("refusalLabel"));
    m_refusalLabel->setWordWrap(true);
    m_refusalLabel->setStyleSheet(QStringLiteral("color: #d03030;"));
    m_refusalLabel->hide();
    container->addWidget(m_refusalLabel);
    layout->addWidget(m_configurationViewsContainer);

    auto* statusRow = new QHBoxLayout;
    m_progressIndicator = new QProgressBar(view);
    m_progressIndicator->setObjectName(QStringLiteral("progressIndicator"));
    // Equal bounds of 0 make a busy indicator that shows activity without a percentage.
    m_progressIndicator->setRange(0, 0);
    m_progressIndicator->setMaximumWidth(80);
    m_resultLabel = new QLabel(view);
    m_resultLabel->setObjectName(QStringLiteral("resultLabel"));
    statusRow->addWidget(m_progressIndicator);
    statusRow->addWidget(m_resultLabel, 1);
    layout->addLayout(statusRow);
    layout->addStretch();
    return view;
}

void VLUserPreferencesAdvancedViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    // Sets the check box and the fold before the first showing, with no animation to be seen.
    configureConfigurationViewContainer(false);
}

void VLUserPreferencesAdvancedViewController::viewWillAppear()
{
    VLViewController::viewWillAppear();
    // A refusal belongs to the attempt that caused it, so a returning pane starts without the old
    // one.
    m_refusalLabel->hide();
    reloadIgnoredFilePaths();
    // Observing starts before the finder's state is read, so a change after the reading still
    // arrives as a callback.
    m_repositoryFinderObserver.startObserving();
    updateProgress();
    updateResultSummary();
}

void VLUserPreferencesAdvancedViewController::viewDidAppear()
{
    VLViewController::viewDidAppear();
    userDefaultsObserver().setKeys({defaultsKey(VLUserDefaultsQuickOpenIgnoredFilePaths),
                                    defaultsKey(VLUserDefaultsQuickOpenSearchPaths),
                                    defaultsKey(VLUserDefaultsQuickOpenEnabled)});
    userDefaultsObserver().startObserving();
    // Catches up with a switch of quick open made while the defaults were not observed.
    configureConfigurationViewContainer(false);
}

void VLUserPreferencesAdvancedViewController::viewWillDisappear()
{
    VLViewController::viewWillDisappear();
    userDefaultsObserver().stopObserving();
    m_repositoryFinderObserver.stopObserving();
}

// A click on the check box ends up here too, through the default it wrote, and this is the one
// place that asks for the animated fold.
void VLUserPreferencesAdvancedViewController::userDefaultsDidChangeKey(const QString& key, const QVariantMap&)
{
    if (key == defaultsKey(VLUserDefaultsQuickOpenIgnoredFilePaths))
        reloadIgnoredFilePaths();
    else if (key == defaultsKey(VLUserDefaultsQuickOpenEnabled))
        configureConfigurationViewContainer(true);
}

// Clearing the list drops its selection, so the buttons are brought up to date at the end.
void VLUserPreferencesAdvancedViewController::reloadIgnoredFilePaths()
{
    m_ignorePathsTableView->clear();
    for (const QString& path : VLGitRepositoryFinderPathsManager::sharedManager().ignoredFilePaths()) {
        // Giving the list as parent also appends the item to it, and the list then owns it.
        auto* item =
            new QListWidgetItem(VLImages::folderIcon(), abbreviatedPath(path), m_ignorePathsTableView);
        item->setData(PathRole, path);
        item->setToolTip(path);
    }
    updateButtons();
}

void VLUserPreferencesAdvancedViewController::configureConfigurationViewContainer(bool animated)
{
    const bool enabled = userDefaults().boolForKey(defaultsKey(VLUserDefaultsQuickOpenEnabled));
    m_quickOpenEnabledButton->setChecked(enabled);
    const int height = enabled ? ExpandedHeight : 0;
    // A container folded to height 0 is not hidden and still counts as visible, so unfolding is
    // animated as well. While the pane is off screen the height is set at once.
    if (animated && m_configurationViewsContainer->isVisible()) {
        auto* animation = new QPropertyAnimation(m_configurationViewsContainer, "maximumHeight", this);
        animation->setDuration(200);
        animation->setStartValue(m_configurationViewsContainer->maximumHeight());
        animation->setEndValue(height);
        // The animation deletes itself at its end; otherwise one would pile up under the pane with
        // each switch.
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    } else {
        m_configurationViewsContainer->setMaximumHeight(height);
    }
    m_configurationViewsContainer->setMinimumHeight(0);
    updateButtons();
}

// Removing needs a selection as well as quick open switched on, so this runs after changes of
// either.
void VLUserPreferencesAdvancedViewController::updateButtons()
{
    const bool enabled = userDefaults().boolForKey(defaultsKey(VLUserDefaultsQuickOpenEnabled));
    m_addIgnoredFilePathButton->setEnabled(enabled);
    m_removeIgnoredFilePathButton->setEnabled(enabled && !m_ignorePathsTableView->selectedItems().isEmpty());
}

// The finder's callbacks touch widgets, which Qt allows on the main thread only, hence the
// assertion in each.
void VLUserPreferencesAdvancedViewController::repositoryFinderDidStartGathering()
{
    VL_ASSERT_MAIN_THREAD();
    updateProgress();
}

void VLUserPreferencesAdvancedViewController::repositoryFinderDidStartProcessing()
{
    VL_ASSERT_MAIN_THREAD();
    updateProgress();
}

// The counts are refreshed here and on appearing, not during a search, so the line keeps the
// earlier result until processing stops.
void VLUserPreferencesAdvancedViewController::repositoryFinderDidStopProcessing()
{
    VL_ASSERT_MAIN_THREAD();
    updateResultSummary();
    updateProgress();
}

// Asks the finder for its state instead of counting callbacks, so the indicator is right even when
// the pane appears in the middle of a search.
void VLUserPreferencesAdvancedViewController::updateProgress()
{
    const VLGitRepositoryFinder& finder = VLGitRepositoryFinder::sharedFinder();
    m_progressIndicator->setVisible(finder.isProcessing() || finder.isGathering());
}

void VLUserPreferencesAdvancedViewController::updateResultSummary()
{
    const VLGitRepositoryFinder& finder = VLGitRepositoryFinder::sharedFinder();
    m_resultLabel->setText(resultSummary(finder.repositoryURLs().size(), finder.processedItemCount()));
}

void VLUserPreferencesAdvancedViewController::addIgnoredFilePath()
{
    // The panel lives in a member because this method returns while the sheet is still open.
    // Opening another one destroys the previous panel.
    m_openPanel = std::make_unique<KDOpenPanel>();
    m_openPanel->setCanChooseFiles(false);
    m_openPanel->setCanChooseDirectories(true);
    m_openPanel->setDirectoryURL(QUrl::fromLocalFile(QDir::homePath()));
    m_openPanel->dialog()->setObjectName(QStringLiteral("ignoredFolderOpenPanel"));
    KDOpenPanel* panel = m_openPanel.get();
    // The pane may be gone by the time the sheet answers; the QPointer is null then and the
    // callback returns before it touches a member.
    const QPointer<VLUserPreferencesAdvancedViewController> self(this);
    panel->beginSheetModalForWindow(window(), [self, panel](int response) {
        if (!self || response != 1)
            return;
        VLGitRepositoryFinderPathsManager& manager = VLGitRepositoryFinderPathsManager::sharedManager();
        QStringList accepted;
        QStringList refusals;
        for (const QUrl& url : panel->URLs()) {
            const QString path = QDir::cleanPath(url.toLocalFile());
            // Folders accepted earlier in the same choice count as ignored already, so a folder
            // picked twice is added once and refused the second time. One refusal does not hold
            // back the others.
            const QString refusal =
                refusalToIgnoreFilePath(path, manager.ignoredFilePaths() + accepted, manager.searchPaths());
            if (refusal.isEmpty())
                accepted.append(path);
            else
                refusals.append(refusal);
        }
        if (!accepted.isEmpty())
            manager.addIgnoredFilePaths(accepted);
        // Runs after a choice without refusals too, which clears and hides the message of an
        // earlier attempt.
        self->m_refusalLabel->setText(refusals.join(QLatin1Char('\n')));
        self->m_refusalLabel->setVisible(!refusals.isEmpty());
        self->reloadIgnoredFilePaths();
    });
}

void VLUserPreferencesAdvancedViewController::removeIgnoredFilePath()
{
    // The full paths are copied out first, since reloading the list deletes the items that hold
    // them.
    QStringList paths;
    for (const QListWidgetItem* item : m_ignorePathsTableView->selectedItems())
        paths.append(item->data(PathRole).toString());
    if (!paths.isEmpty())
        VLGitRepositoryFinderPathsManager::sharedManager().removeIgnoredFilePaths(paths);
    reloadIgnoredFilePaths();
}
