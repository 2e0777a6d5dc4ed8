/*
 * Holds five controls and shows those of the current phase, laid out anew by showControls at each
 * change. The button clicks are passed on as the bar's own signals, and the owner picks the next
 * phase through the display methods. updateBar and setMergeToolTitle store what they are given,
 * and retitleResolveButton works out the resolve button's text and enabled state from it.
 */
#include "VLMergeViewActionBar.h"

#include <QHBoxLayout>
#include <QProgressBar>
#include <QPushButton>

VLMergeViewActionBar::VLMergeViewActionBar(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QHBoxLayout(this))
{
    setObjectName(QStringLiteral("mergeActionBar"));
    m_layout->setContentsMargins(8, 0, 8, 0);
    m_layout->setSpacing(8);
    // Each button starts hidden and its click is wired straight to one of the bar's signals;
    // showControls decides later which appear.
    const auto makeButton = [this](const char* name, const QString& title,
                                   void (VLMergeViewActionBar::*signal)()) {
        auto* button = new QPushButton(title, this);
        button->setObjectName(QString::fromLatin1(name));
        connect(button, &QPushButton::clicked, this, signal);
        button->hide();
        return button;
    };
    m_resolveButton = makeButton("resolveButton", tr("Resolve"), &VLMergeViewActionBar::startResolving);
    m_resolveButton->setDefault(true);
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("resolvingProgress"));
    m_progress->setRange(0, 0); // busy
    m_progress->setTextVisible(false);
    // A thin bar, as the other busy bars of the window: at nearly a button's height its busy chunk
    // filled it, and it read as a blank blue button beside Cancel.
    m_progress->setFixedSize(96, 8);
    m_progress->hide();
    m_cancelButton =
        makeButton("cancelResolvingButton", tr("Cancel"), &VLMergeViewActionBar::cancelResolving);
    m_startOverButton = makeButton("startOverButton", tr("Start Over"), &VLMergeViewActionBar::startOver);
    m_startOverButton->setIcon(QIcon::fromTheme(QStringLiteral("view-refresh")));
    m_confirmButton = makeButton("confirmButton", tr("Confirm"), &VLMergeViewActionBar::confirm);
    m_confirmButton->setIcon(QIcon::fromTheme(QStringLiteral("dialog-ok")));
    // With nothing chosen and multi-selection off by default, this leaves a disabled "Resolve"
    // until the first updateBar.
    retitleResolveButton();
    displayBeforeResolveState();
}

void VLMergeViewActionBar::updateBar(const VLMergeViewIndexSet& selected, const VLMergeViewIndexSet& hinted,
                                     bool showAlternatives, bool allowMultiSelection)
{
    // Remembered so that a later change of the tool title can retitle the button without being
    // told the choice again.
    m_selected = selected;
    m_hinted = hinted;
    m_showAlternatives = showAlternatives;
    m_allowMultiSelection = allowMultiSelection;
    retitleResolveButton();
}

void VLMergeViewActionBar::setMergeToolTitle(const QString& title)
{
    m_mergeToolTitle = title;
    retitleResolveButton();
    m_cancelButton->setText(title.isEmpty() ? tr("Cancel") : tr("Cancel %1").arg(title));
}

QString VLMergeViewActionBar::openMergeToolTitle() const
{
    // Comes before the tool's name, so Alt wins even when a tool is set. It has no effect on the
    // titles that do not open a tool.
    if (m_showAlternatives)
        return tr("Resolve in Text Editor");
    return m_mergeToolTitle.isEmpty() ? tr("Choose Merge Tool") : tr("Open %1").arg(m_mergeToolTitle);
}

void VLMergeViewActionBar::retitleResolveButton()
{
    // One branch below disables the button, so it is enabled first or it would stay grey after a
    // choice.
    m_resolveButton->setEnabled(true);
    // The choice outranks the hints. Chosen {0, 1} opens the merge tool and chosen {1} takes their
    // version; nothing chosen with {0, 1} hinted takes the current version. A single hint counts
    // as none and falls through to the last two branches.
    if (m_selected.size() > 1) {
        m_resolveButton->setText(openMergeToolTitle());
    } else if (m_selected.size() == 1) {
        const int index = *m_selected.begin();
        m_resolveButton->setText(index == 0   ? tr("Resolve Using My Version")
                                 : index == 1 ? tr("Resolve Using Their Version")
                                              : tr("Resolve"));
    } else if (m_hinted.size() > 1) {
        m_resolveButton->setText(tr("Resolve Using Current Version"));
    } else if (!m_allowMultiSelection) {
        m_resolveButton->setText(tr("Resolve"));
        m_resolveButton->setEnabled(false);
    } else {
        m_resolveButton->setText(openMergeToolTitle());
    }
}

void VLMergeViewActionBar::showControls(const QList<QWidget*>& controls)
{
    // All five are taken out first, so the layout ends up holding just the given controls, left to
    // right in list order. Removing one that is not in the layout does nothing, which the first
    // call from the constructor relies on.
    for (QWidget* control : {static_cast<QWidget*>(m_resolveButton), static_cast<QWidget*>(m_progress),
                             static_cast<QWidget*>(m_cancelButton), static_cast<QWidget*>(m_startOverButton),
                             static_cast<QWidget*>(m_confirmButton)}) {
        m_layout->removeWidget(control);
        control->hide();
    }
    for (QWidget* control : controls) {
        m_layout->addWidget(control, 0, Qt::AlignVCenter);
        control->show();
    }
}

void VLMergeViewActionBar::displayBeforeResolveState()
{
    showControls({m_resolveButton});
}

void VLMergeViewActionBar::displayDuringResolveState()
{
    // Hiding the resolve button here also stops VLMergeView from answering Return.
    showControls({m_progress, m_cancelButton});
}

void VLMergeViewActionBar::displayAfterResolveState()
{
    showControls({m_startOverButton, m_confirmButton});
}
