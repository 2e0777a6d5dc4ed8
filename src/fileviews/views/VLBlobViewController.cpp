#include "VLBlobViewController.h"

#include "VLBlameViewController.h"
#include "VLContentViewControllerFactory.h"
#include "VLFileViewController.h"
#include "VLGitCommitHelpers.h"
#include "VLGitHelpers.h"

#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const char ShowsBlameKey[] = "showsBlame";
const char ArgumentsKey[] = "arguments";
} // namespace

VLBlobViewController::VLBlobViewController(QObject* parent)
    : VLNavigableViewController(QString::fromLatin1(VLBlobNavigationIdentifier), parent)
{
}

VLBlobViewController::~VLBlobViewController() = default;

void VLBlobViewController::registerContentViewControllerFactory()
{
    VLContentViewControllerFactory::sharedFactory().registerFactory(
        QString::fromLatin1(VLBlobNavigationIdentifier),
        [] { return std::make_unique<VLBlobViewController>(); });
}

VLBlameViewController& VLBlobViewController::blameViewController()
{
    if (!m_blameViewController)
        m_blameViewController = std::make_unique<VLBlameViewController>();
    return *m_blameViewController;
}

VLFileViewController& VLBlobViewController::fileViewController()
{
    if (!m_fileViewController)
        m_fileViewController = std::make_unique<VLFileViewController>();
    return *m_fileViewController;
}

bool VLBlobViewController::canBlame() const
{
    return VLGitHelpers::isValidCommitHash(arguments().revision);
}

void VLBlobViewController::setShowsBlame(bool showsBlame)
{
    m_showsBlame = showsBlame;
    update();
}

QString VLBlobViewController::titleText() const
{
    return m_titleLabel ? m_titleLabel->text() : QString();
}

QWidget* VLBlobViewController::loadView()
{
    auto* view = new QWidget;
    auto* layout = new QVBoxLayout(view);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QWidget(view);
    auto* barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 4, 8, 4);
    m_titleLabel = new QLabel(bar);
    m_titleLabel->setObjectName(QStringLiteral("blobTitle"));
    m_titleLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    barLayout->addWidget(m_titleLabel, 1);
    auto* modes = new QButtonGroup(bar);
    m_blameButton = new QToolButton(bar);
    m_blameButton->setText(tr("Blame"));
    m_rawButton = new QToolButton(bar);
    m_rawButton->setText(tr("Raw"));
    for (QToolButton* button : {m_blameButton, m_rawButton}) {
        button->setCheckable(true);
        modes->addButton(button);
        barLayout->addWidget(button);
    }
    connect(m_blameButton, &QToolButton::clicked, this, [this] { setShowsBlame(true); });
    connect(m_rawButton, &QToolButton::clicked, this, [this] { setShowsBlame(false); });
    layout->addWidget(bar);
    m_stack = new QStackedWidget(view);
    m_stack->addWidget(blameViewController().view());
    m_stack->addWidget(fileViewController().view());
    layout->addWidget(m_stack, 1);
    return view;
}

void VLBlobViewController::viewDidLoad()
{
    VLNavigableViewController::viewDidLoad();
    update();
}

void VLBlobViewController::viewDidAppear()
{
    VLNavigableViewController::viewDidAppear();
    update();
}

void VLBlobViewController::updateViewState()
{
    VLNavigableViewController::updateViewState();
    const VLContentViewArguments& a = arguments();
    viewState().setObject(
        QString::fromLatin1(ArgumentsKey),
        QStringList{a.revision, a.filePath, a.showsBlame ? QStringLiteral("1") : QString()});
    viewState().setInteger(QString::fromLatin1(ShowsBlameKey), m_showsBlame ? 1 : 0);
}

void VLBlobViewController::updateViewComponents()
{
    VLNavigableViewController::updateViewComponents();
    const VLContentViewArguments& a = arguments();
    if (viewState().hasChangedValueForKey(QString::fromLatin1(ArgumentsKey)))
        m_showsBlame = a.showsBlame;
    const bool blames = m_showsBlame && canBlame();
    m_titleLabel->setText(
        a.revision.isEmpty()
            ? tr("%1 in the index").arg(a.filePath)
            : tr("%1 at %2").arg(a.filePath, VLGitCommitHelpers::shortRevisionFromRevision(a.revision)));
    m_blameButton->setEnabled(canBlame());
    m_blameButton->setChecked(blames);
    m_rawButton->setChecked(!blames);
    // Only the mode shown loads: a raw look never waits for a blame.
    VLBlameViewController& blame = blameViewController();
    blame.setRepository(repository());
    blame.setFilePath(blames ? a.filePath : QString());
    blame.setRevision(blames ? a.revision : QString());
    blame.update();
    VLFileViewController& file = fileViewController();
    file.setRepository(repository());
    file.setFilePath(blames ? QString() : a.filePath);
    file.setRevision(a.revision);
    file.update();
    m_stack->setCurrentIndex(blames ? 0 : 1);
}
