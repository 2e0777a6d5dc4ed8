/*
 * Shows one submodule on a stack of pages: a placeholder when its record is invalid, else the
 * installed settings page, else the built-in details. The record is not stored: submodule() looks
 * it up by name at each use, so records replaced by a reload are picked up. loadView() builds the
 * widgets, updateViewState() notes the values the page depends on, and updateViewComponents()
 * chooses the page and fills it. The widget pointers are null before loadView() has run, which the
 * accessors pass on as null or empty results.
 */
#include "VLSubmoduleViewController.h"

#include "VLEmptyViewButton.h"
#include "VLEmptyViewController.h"
#include "VLGitRepository.h"
#include "VLGitSubmodule.h"
#include "VLGitSubmoduleCustomOptions.h"
#include "VLGitSubmoduleDefaultOptions.h"
#include "VLGitSubmoduleViewHelpers.h"
#include "VLSubmoduleConfigView.h"
#include "VLSubmoduleSettingsPageFactory.h"
#include "VLSubmodulesRepositoryCommands.h"

#include <QFormLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

namespace {

// The rows of the details, in order.
const char* const RowLabels[] = {QT_TRANSLATE_NOOP("VLSubmoduleViewController", "Path"),
                                 QT_TRANSLATE_NOOP("VLSubmoduleViewController", "URL"),
                                 QT_TRANSLATE_NOOP("VLSubmoduleViewController", "Status"),
                                 QT_TRANSLATE_NOOP("VLSubmoduleViewController", "Revision"),
                                 QT_TRANSLATE_NOOP("VLSubmoduleViewController", "Recorded Revision"),
                                 QT_TRANSLATE_NOOP("VLSubmoduleViewController", "Local Changes")};

// Only one direction is told, ahead before behind: 2 ahead and 3 behind ends in ", 2 commits
// ahead", and with both at 0 the status name stands alone.
QString statusText(const VLGitSubmodule& submodule)
{
    QString text = VLGitSubmoduleViewHelpers::displayNameForSubmoduleStatus(submodule.status());
    const quint64 ahead = submodule.updatedCommitsAhead();
    const quint64 behind = submodule.updatedCommitsBehind();
    if (ahead > 0)
        text += ahead == 1 ? VLSubmoduleViewController::tr(", 1 commit ahead")
                           : VLSubmoduleViewController::tr(", %1 commits ahead").arg(ahead);
    else if (behind > 0)
        text += behind == 1 ? VLSubmoduleViewController::tr(", 1 commit behind")
                            : VLSubmoduleViewController::tr(", %1 commits behind").arg(behind);
    return text;
}

} // namespace

VLSubmoduleViewController::VLSubmoduleViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLSubmoduleSettingsNavigationIdentifier), parent)
{
}

VLSubmoduleViewController::~VLSubmoduleViewController() = default;

std::shared_ptr<VLGitSubmodule> VLSubmoduleViewController::submodule() const
{
    return repository() ? repository()->submoduleForName(arguments().submoduleName) : nullptr;
}

QTabBar* VLSubmoduleViewController::tabBar() const
{
    return m_tabBar;
}

VLSubmoduleConfigView* VLSubmoduleViewController::configView(int tab) const
{
    // Tab 0 is General and has no configuration view, so tab 1 maps to element 0 and tab 2 to
    // element 1. Other indexes, and calls before the views are built, give null.
    return tab >= 1 && tab <= m_configViews.size() ? m_configViews[tab - 1].data() : nullptr;
}

QWidget* VLSubmoduleViewController::currentView() const
{
    return m_stack ? m_stack->currentWidget() : nullptr;
}

VLEmptyViewController& VLSubmoduleViewController::invalidSubmoduleViewController()
{
    // Made on the first call and kept. loadView() makes that call at the latest, so the page is on
    // the stack before updateViewComponents() selects it.
    if (!m_invalidSubmoduleViewController) {
        m_invalidSubmoduleViewController = std::make_unique<VLEmptyViewController>();
        m_invalidSubmoduleViewController->setTitleText(tr("Invalid Submodule"));
        // Stands until updateViewComponents() puts in the words for the record's actual status.
        m_invalidSubmoduleViewController->setDescriptionText(tr("Submodule configuration is incomplete."));
        // Each finds the shown submodule when pressed: a reload may have replaced the record.
        const auto withSubmodule = [this](auto command) {
            return [this, command] {
                if (const auto shown = submodule())
                    command(VLSubmodulesRepositoryCommands::forRepository(repository()), shown);
            };
        };
        // The buttons are held by unique_ptr, which an initializer list could not hand over, so
        // they are pushed one by one and the vector is moved on.
        std::vector<std::unique_ptr<VLEmptyViewButton>> buttons;
        buttons.push_back(VLEmptyViewButton::buttonWithTitle(
            tr("Repair"), withSubmodule([](VLSubmodulesRepositoryCommands& commands, const auto& shown) {
                commands.showRestoreSubmoduleDialogueForSubmodule(shown);
            })));
        buttons.push_back(VLEmptyViewButton::buttonWithTitle(
            tr("Delete"), withSubmodule([](VLSubmodulesRepositoryCommands& commands, const auto& shown) {
                commands.deleteSubmodules({shown});
            })));
        m_invalidSubmoduleViewController->setButtons(std::move(buttons));
    }
    return *m_invalidSubmoduleViewController;
}

QString VLSubmoduleViewController::valueForLabel(const QString& label) const
{
    // Labels are compared as loadView() stored them, that is translated, so the caller must pass
    // the translated word. An unknown label, or one whose widget is gone, gives an empty string.
    for (const auto& [rowLabel, value] : m_values)
        if (rowLabel == label && value)
            return value->text();
    return {};
}

QString VLSubmoduleViewController::windowSubtitle() const
{
    const auto shown = submodule();
    return shown ? tr("Submodule “%1”").arg(shown->name()) : QString();
}

void VLSubmoduleViewController::repositoryDidUpdateSubmodules(const Notification&)
{
    setNeedsUpdate(true);
    update();
}

QWidget* VLSubmoduleViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(view);
    m_stack->setObjectName(QStringLiteral("VLSubmoduleViewController"));
    layout->addWidget(m_stack);

    // The details are built even when a settings page is made further down; which of them is seen
    // is decided in updateViewComponents().
    m_details = new QWidget(m_stack);
    auto* detailsLayout = new QVBoxLayout(m_details);
    m_title = new QLabel(m_details);
    m_title->setObjectName(QStringLiteral("submoduleTitle"));
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    m_title->setFont(titleFont);
    detailsLayout->addWidget(m_title);
    m_tabBar = new QTabBar(m_details);
    m_tabBar->setObjectName(QStringLiteral("submoduleTabs"));
    m_tabBar->setExpanding(false);
    m_tabBar->setDrawBase(false);
    // The tab order must match the order of pages added to m_tabs, as one index serves both.
    // configView() also counts on the configuration tabs being 1 and 2, and updateViewComponents()
    // on .git/config being 2.
    m_tabBar->addTab(tr("General"));
    m_tabBar->addTab(QStringLiteral(".gitmodules"));
    m_tabBar->addTab(QStringLiteral(".git/config"));
    detailsLayout->addWidget(m_tabBar);
    m_tabs = new QStackedWidget(m_details);
    auto* general = new QWidget(m_tabs);
    auto* form = new QFormLayout(general);
    // The i-th label here receives the i-th entry of rowValues(), so a row added to one list must
    // be added to the other at the same place.
    for (const char* label : RowLabels) {
        auto* value = new QLabel(general);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // The table only marks the labels for translation; tr() does the lookup here, in the same
        // context.
        form->addRow(tr(label) + u':', value);
        m_values.append({tr(label), value});
    }
    m_tabs->addWidget(general);
    for (const VLGitSubmoduleConfigType type :
         {VLGitSubmoduleConfigType::Gitmodules, VLGitSubmoduleConfigType::LocalConfig}) {
        // The captured type ties each view's two callbacks to its own configuration file, while
        // the submodule is found only when a callback runs, so the same view serves one submodule
        // after another.
        auto* config = new VLSubmoduleConfigView(
            type,
            [this, type](VLGitSubmoduleOption option, qint64 value) {
                // A record is found only when there is a repository, so repository() needs no test
                // of its own here.
                if (const auto shown = submodule())
                    VLSubmodulesRepositoryCommands::forRepository(repository())
                        .setSubmoduleOption(shown, option, type, value);
            },
            [this, type] {
                if (const auto shown = submodule())
                    VLSubmodulesRepositoryCommands::forRepository(repository())
                        .editRemoteURLForSubmodule(shown, type);
            },
            m_tabs);
        m_tabs->addWidget(config);
        m_configViews.append(config);
    }
    // Connected once tabs and pages are in place, both standing at index 0. The signal also comes
    // from setCurrentIndex() in code, so the fallback to General in updateViewComponents() turns
    // the page too.
    connect(m_tabBar, &QTabBar::currentChanged, m_tabs, &QStackedWidget::setCurrentIndex);
    detailsLayout->addWidget(m_tabs);
    detailsLayout->addStretch();
    m_stack->addWidget(m_details);
    m_stack->addWidget(invalidSubmoduleViewController().view());
    // Asked for once, while the view is built: a factory installed later has no effect on this
    // page, and a null repository at this point leaves the details in use.
    m_settingsViewController = VLSubmoduleSettingsPageFactory::makeSettingsViewController(repository());
    if (m_settingsViewController)
        m_stack->addWidget(m_settingsViewController->settingsViewController().view());
    return view;
}

QStringList VLSubmoduleViewController::rowValues() const
{
    const auto shown = submodule();
    if (!shown)
        return {};
    // In the order of RowLabels, since values and labels are paired by index. A submodule that is
    // not dirty reads "None" whatever its count; a dirty one with 3 changes reads "3 changes".
    return {shown->path(),
            shown->url(),
            statusText(*shown),
            VLGitSubmoduleViewHelpers::currentSubmoduleRevisionForSubmodule(shown.get()),
            VLGitSubmoduleViewHelpers::indexSubmoduleRevisionForSubmodule(shown.get()),
            !shown->isDirty()                    ? tr("None")
            : shown->numberOfDirtyChanges() == 1 ? tr("1 change")
                                                 : tr("%1 changes").arg(shown->numberOfDirtyChanges())};
}

QString VLSubmoduleViewController::configValues() const
{
    const auto shown = submodule();
    if (!shown)
        return {};
    // The result has nine lines: registration, three options for each of the two files, and two
    // URLs. What is absent stays as an empty line, so a URL missing from one configuration cannot
    // look like one missing from the other.
    QStringList values{shown->isRegistered() ? QStringLiteral("registered") : QString()};
    for (const VLGitSubmoduleConfigType type :
         {VLGitSubmoduleConfigType::Gitmodules, VLGitSubmoduleConfigType::LocalConfig})
        for (const VLGitSubmoduleOption option :
             {VLGitSubmoduleOption::IgnoreMode, VLGitSubmoduleOption::UpdateStrategy,
              VLGitSubmoduleOption::RecurseSubmodules})
            values.append(QString::number(VLSubmoduleConfigView::valueOfOption(*shown, option, type)));
    values.append(shown->defaultConfig() ? shown->defaultConfig()->url() : QString());
    values.append(shown->customConfig() ? shown->customConfig()->url() : QString());
    return values.join(u'\n');
}

void VLSubmoduleViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    const auto shown = submodule();
    // Without a submodule the entries are still written, as empty, false or zero, so that the
    // previous submodule's values do not stay in the state.
    viewState().setObject(QStringLiteral("submoduleName"), shown ? shown->name() : QString());
    viewState().setBool(QStringLiteral("validSubmodule"), shown && shown->isValid());
    // Each invalid status has its own words on the page.
    viewState().setObject(QStringLiteral("submoduleStatus"), shown ? qint64(shown->status()) : qint64(0));
    viewState().setObject(QStringLiteral("submoduleValues"), rowValues().join(QChar(u'\n')));
    viewState().setObject(QStringLiteral("submoduleConfigs"), configValues());
    viewState().setObject(QStringLiteral("submoduleConfigs"), configValues());
}

void VLSubmoduleViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    // The stack is null until loadView() has run, and again once the view has been destroyed.
    if (!m_stack)
        return;
    const auto shown = submodule();
    // The placeholder comes first, even where a settings page is installed. No record at all is
    // not an invalid one: it goes on to the settings page or the details, which are then given
    // null or empty values.
    if (shown && !shown->isValid()) {
        invalidSubmoduleViewController().setDescriptionText(
            VLGitSubmoduleViewHelpers::invalidSubmoduleDescription(*shown));
        m_stack->setCurrentWidget(invalidSubmoduleViewController().view());
    } else if (m_settingsViewController) {
        m_settingsViewController->setSubmodule(shown);
        m_stack->setCurrentWidget(m_settingsViewController->settingsViewController().view());
    } else {
        m_stack->setCurrentWidget(m_details);
        m_title->setText(shown ? shown->name() : QString());
        const QStringList values = rowValues();
        // value() gives an empty string past the end of the list, so the empty list returned
        // without a submodule clears the rows.
        for (qsizetype i = 0; i < m_values.size(); ++i)
            m_values[i].second->setText(values.value(i));
        // The local configuration holds a section only once the submodule is registered there.
        const bool registered = shown && shown->isRegistered();
        // Done before the tab is disabled, because QTabBar moves to another enabled tab by itself
        // when the current one is disabled, and that need not be General.
        if (!registered && m_tabBar->currentIndex() == 2)
            m_tabBar->setCurrentIndex(0);
        m_tabBar->setTabEnabled(2, registered);
        for (VLSubmoduleConfigView* config : std::as_const(m_configViews))
            config->showSubmodule(shown);
    }
    // The subtitle holds the submodule's name, so it is refreshed whichever page was chosen.
    invalidateWindowTitle();
}
