/*
 * Builds the getting-started window and moves it through its steps. A step is one index shared by
 * m_pages, the sidebar's rows and the page stack, so the three must be filled in the same order
 * and stay equally long. Next, Back, the sidebar and a page's needsAttention all end in
 * showStep(), which brings stack, sidebar, buttons and focus into line. The last Next and an early
 * close both end in finish(), which reports to the pages and the handler once.
 */
#include "VLGettingStartedWindowController.h"

#include "VLGettingStartedGitViewController.h"
#include "VLGettingStartedRepositoriesViewController.h"
#include "VLGettingStartedSidebarCellView.h"
#include "VLGettingStartedTourViewController.h"
#include "VLGettingStartedViewStyles.h"
#include "VLViewStyles.h"
#include "VLWindowCloseAndQuitActions.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Without a services page its row shows, disabled, and the step is passed over.
constexpr int ServicesStep = 1;

VLGettingStartedWindowController::PageFactory& servicesPageFactory()
{
    static VLGettingStartedWindowController::PageFactory factory;
    return factory;
}
} // namespace

// The constructor asks for the factory once, so it has to be installed before the window is
// created.
void VLGettingStartedWindowController::setServicesPageFactory(PageFactory factory)
{
    servicesPageFactory() = std::move(factory);
}

VLGettingStartedWindowController::VLGettingStartedWindowController()
    : KDWindowController(new QWidget)
{
    QWidget* window = this->window();
    window->setObjectName(QStringLiteral("VLGettingStartedWindow"));
    window->setWindowTitle(tr("Welcome to Velto"));
    window->resize(820, 520);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* body = new QHBoxLayout;
    const VLGettingStartedViewStyles& styles = VLViewStyles::styles<VLGettingStartedViewStyles>();
    // The steps sit on the sidebar's own colour, a little below the window's top edge.
    auto* sidebarView = new QWidget(window);
    sidebarView->setObjectName(QStringLiteral("gettingStartedSidebarView"));
    sidebarView->setFixedWidth(220);
    sidebarView->setAutoFillBackground(true);
    // Both roles are needed: the sidebar view fills itself with Window, while the list inside it
    // fills its own area with Base.
    QPalette sidebarPalette = sidebarView->palette();
    sidebarPalette.setColor(QPalette::Base, styles.sidebarBackgroundColor);
    sidebarPalette.setColor(QPalette::Window, styles.sidebarBackgroundColor);
    sidebarView->setPalette(sidebarPalette);
    auto* sidebarLayout = new QVBoxLayout(sidebarView);
    sidebarLayout->setContentsMargins(0, 12, 0, 12);
    m_sidebar = new QListWidget(sidebarView);
    m_sidebar->setObjectName(QStringLiteral("gettingStartedSidebar"));
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setPalette(sidebarPalette);
    // A view does not take ownership of its delegate, so the list is made its parent to have it
    // deleted along with the list.
    m_sidebar->setItemDelegate(new VLGettingStartedSidebarCellView(m_sidebar));
    m_sidebar->setIconSize(
        QSize(VLGettingStartedSidebarCellView::ImageSize, VLGettingStartedSidebarCellView::ImageSize));
    m_sidebar->setFont(styles.sidebarFont);
    sidebarLayout->addWidget(m_sidebar);
    m_pageStack = new QStackedWidget(window);
    m_pages.push_back(std::make_unique<VLGettingStartedGitViewController>());
    // Without a factory a null page still takes its place at index 1, which keeps the later pages
    // at 2 and 3.
    m_pages.push_back(servicesPageFactory() ? servicesPageFactory()() : nullptr);
    m_pages.push_back(std::make_unique<VLGettingStartedRepositoriesViewController>());
    m_pages.push_back(std::make_unique<VLGettingStartedTourViewController>());
    const QStringList titles = {tr("Git Config"), tr("Service Accounts"), tr("Add Repositories"), tr("Ready to Go")};
    const QList<QIcon> images = {styles.gitConfigImage, styles.serviceAccountsImage, styles.addRepoImage,
                                 styles.readyToGoImage};
    for (int step = 0; step < int(m_pages.size()); ++step) {
        auto* row = new QListWidgetItem(images.at(step), titles.at(step), m_sidebar);
        if (!m_pages[step]) {
            // No flags at all means the row can be neither chosen nor enabled, and the cell view
            // dims it for that reason.
            row->setFlags(Qt::NoItemFlags);
            // An empty label stands in for the missing page, otherwise the stack's indexes would
            // fall one behind the steps.
            m_pageStack->addWidget(new QLabel);
            continue;
        }
        m_pageStack->addWidget(m_pages[step]->view());
        connect(m_pages[step].get(), &VLGettingStartedDetailController::needsAttention, this,
                [this, step] { showStep(step); });
    }
    body->addWidget(sidebarView);
    body->addWidget(m_pageStack, 1);
    layout->addLayout(body, 1);
    auto* footerLine = new QFrame(window);
    footerLine->setFrameShape(QFrame::HLine);
    footerLine->setFrameShadow(QFrame::Plain);
    footerLine->setFixedHeight(1);
    QPalette linePalette = footerLine->palette();
    linePalette.setColor(QPalette::WindowText, styles.sidebarGridColor);
    footerLine->setPalette(linePalette);
    layout->addWidget(footerLine);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 10, 16, 12);
    m_backButton = new QPushButton(tr("Back"), window);
    m_backButton->setObjectName(QStringLiteral("gettingStartedBackButton"));
    m_nextButton = new QPushButton(tr("Next"), window);
    m_nextButton->setObjectName(QStringLiteral("gettingStartedNextButton"));
    m_nextButton->setDefault(true);
    footer->addStretch(1);
    footer->addWidget(m_backButton);
    footer->addWidget(m_nextButton);
    layout->addLayout(footer);
    connect(m_nextButton, &QPushButton::clicked, this, &VLGettingStartedWindowController::next);
    // The window is no dialogue, so its default button needs Return bound to it.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)})
        connect(new QShortcut(key, window), &QShortcut::activated, this,
                &VLGettingStartedWindowController::returnPressed);
    connect(m_backButton, &QPushButton::clicked, this, &VLGettingStartedWindowController::back);
    // The first window of a first start, and it has no menu bar: Quit must work from it too.
    addCloseAndQuitActions(window);
    // A step chosen in the list shows its page.
    connect(m_sidebar, &QListWidget::currentRowChanged, this, [this](int row) {
        // The list reports -1 when it has no current row. A row that matches the page already
        // shown needs no work.
        if (row >= 0 && row != m_pageStack->currentIndex())
            showStep(row);
    });
    // Comes last because it uses the stack, the sidebar and both buttons, which must exist by
    // then.
    showStep(0);
}

VLGettingStartedWindowController::~VLGettingStartedWindowController() = default;

// The stack's index is the only record of the current step; there is no separate counter to keep
// in line.
int VLGettingStartedWindowController::currentStep() const
{
    return m_pageStack->currentIndex();
}

// Answers null both for a step out of range and for a step that has no page, so callers need a
// single test.
VLGettingStartedDetailController* VLGettingStartedWindowController::pageForStep(int step) const
{
    return step >= 0 && step < int(m_pages.size()) ? m_pages[step].get() : nullptr;
}

void VLGettingStartedWindowController::next()
{
    // The page is told first, while it is still the current one. Its answer is not awaited: a
    // write that fails later brings the page back through needsAttention.
    const int step = currentStep();
    if (VLGettingStartedDetailController* page = pageForStep(step))
        page->didTriggeredNext();
    int following = step + 1;
    // With no services page, Next on step 0 tries 1, finds it null and shows 2. On step 3 the next
    // index is 4, equal to the number of pages, so getting started ends.
    while (following < int(m_pages.size()) && !m_pages[following])
        ++following;
    if (following >= int(m_pages.size())) {
        finish(true);
        return;
    }
    showStep(following);
}

// Starts at the focused widget and climbs through its parents, so the nearest enclosing form with
// a visible, enabled default button is the one sent. From inside a page the climb stops before the
// stack, which leaves out the other pages and the Next button.
void VLGettingStartedWindowController::returnPressed()
{
    // Return in a form of the step that can be sent, an account's filled fields, sends it, as in its own
    // sheet: going on would leave the account out without a word.
    for (QWidget* around = QApplication::focusWidget(); around && around != m_pageStack;
         around = around->parentWidget())
        for (QPushButton* button : around->findChildren<QPushButton*>())
            if (button->isDefault() && button->isVisible() && button->isEnabled()) {
                button->click();
                return;
            }
    // Clicking the button, rather than calling next(), takes the same path as the mouse and does
    // nothing while the button is disabled.
    m_nextButton->click();
}

void VLGettingStartedWindowController::back()
{
    // With no services page, Back on step 2 tries 1, finds it null and shows 0. On step 0 the
    // result is -1 and nothing happens. The loop may stop at 0 unchecked because the first step
    // has a page in every case.
    int previous = currentStep() - 1;
    while (previous > 0 && !m_pages[previous])
        --previous;
    if (previous >= 0)
        showStep(previous);
}

void VLGettingStartedWindowController::showStep(int step)
{
    // A request for the missing services page falls back to the current step; the code below then
    // puts the sidebar's mark back on that step too.
    if (step == ServicesStep && !m_pages[step])
        step = currentStep();
    m_pageStack->setCurrentIndex(step);
    {
        // Marking the row here only follows the page already set. With signals blocked, the list
        // does not report it as a choice made by the user.
        const QSignalBlocker blocker(m_sidebar);
        m_sidebar->setCurrentRow(step);
    }
    // Back is off on step 0. With four steps, index 3 is the last and gives Next its closing text.
    m_backButton->setEnabled(step > 0);
    m_nextButton->setText(step == int(m_pages.size()) - 1 ? tr("Start Velto") : tr("Next"));
    // Typing starts in the step's first field, else Return goes on.
    if (auto* field = m_pageStack->currentWidget()->findChild<QLineEdit*>())
        field->setFocus();
    else
        m_nextButton->setFocus();
}

void VLGettingStartedWindowController::finish(bool completed)
{
    // Closing the window after the last Next leads to windowWillClose(), which calls
    // finish(false). The flag makes that second call return, so a completed run is not reported
    // again as an abandoned one.
    if (m_finished)
        return;
    // Set before the pages and the handler are called, so that a close they cause cannot run this
    // a second time.
    m_finished = true;
    // Pages come before the handler, so each has handed on what it kept by the time the handler
    // runs.
    for (const auto& page : m_pages)
        if (page)
            page->gettingStartedDidEnd();
    if (m_finishHandler)
        m_finishHandler(completed);
    // Only a completed run has to close the window itself; with false it is already closing.
    if (completed)
        close();
}

void VLGettingStartedWindowController::windowWillClose()
{
    KDWindowController::windowWillClose();
    // Closed by the window manager before the end: getting started is skipped for this run only.
    finish(false);
}
