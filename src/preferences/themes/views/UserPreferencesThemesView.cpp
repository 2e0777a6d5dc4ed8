/*
 * Builds the themes pane in its constructor: a list column of fixed width with an action bar below
 * it, and a detail column with the font row, the colour wells and the diff preview. Afterwards a
 * resize, a change of the list's scroll range and a style notification all lead to
 * updateViewState, which records in m_viewState whether the list scrolls and which background the
 * diff styles give, and touches the widgets only for a changed value. The buttons and wells are
 * not connected here; other code reaches them through the accessors.
 */
#include "UserPreferencesThemesView.h"

#include "VLDiffChunkView.h"
#include "VLDiffViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLThemeColorConversion.h"
#include "VLThemeColorWell.h"
#include "VLViewStyles.h"
#include "VLViewStylesObserver.h"
#include "ZODivDiffChunk.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

const char IsScrollingVerticallyKey[] = "isScrollingVertically";
const char DiffThemeBackgroundColorKey[] = "diffThemeBackgroundColor";

// The text goes on only when the icon is null, as QIcon::fromTheme returns it where the icon theme
// lacks the name; otherwise the button would be blank. At 20 high it fits the bar's 22.
QToolButton* barButton(QWidget* parent, const QString& objectName, const QIcon& icon, const QString& text)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIcon(icon);
    if (icon.isNull())
        button->setText(text);
    button->setFixedSize(22, 20);
    return button;
}

QFrame* separatorLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

} // namespace

// The cast to VLViewStylesObserving is written out because that base is private: make_unique could
// not convert the pointer itself. The observer exists before the widgets do, so it is started only
// at the end of the body.
UserPreferencesThemesView::UserPreferencesThemesView(QWidget* parent)
    : QWidget(parent)
    , m_viewStylesObserver(std::make_unique<VLViewStylesObserver>(static_cast<VLViewStylesObserving*>(this)))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(20);

    // The list, with its action bar along the bottom.
    auto* listColumn = new QFrame(this);
    listColumn->setFrameShape(QFrame::StyledPanel);
    listColumn->setFixedWidth(150);
    auto* listLayout = new QVBoxLayout(listColumn);
    listLayout->setContentsMargins(1, 1, 1, 1);
    listLayout->setSpacing(0);
    m_themeTableView = new QListView(listColumn);
    m_themeTableView->setObjectName(QStringLiteral("themeTableView"));
    m_themeTableView->setFrameShape(QFrame::NoFrame);
    m_themeTableView->setAccessibleName(tr("Themes"));
    m_themeTableView->setSelectionMode(QAbstractItemView::SingleSelection);
    // A long name ends in "…" within the list's width: scrolled sideways, every row was cut mid-word
    // and the short names slid out of sight.
    m_themeTableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_themeTableView->setTextElideMode(Qt::ElideRight);
    m_themeTableView->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed);
    m_themeTableView->setDragEnabled(true);
    m_themeTableView->setAcceptDrops(true);
    m_themeTableView->setDropIndicatorShown(true);
    m_themeTableView->setDragDropMode(QAbstractItemView::DragDrop);
    // After a drag that ends as a move the view removes the dragged rows; copying by default keeps
    // the theme listed when its file is dropped elsewhere.
    m_themeTableView->setDefaultDropAction(Qt::CopyAction);
    listLayout->addWidget(m_themeTableView, 1);
    m_actionBarSeparator = separatorLine(listColumn);
    m_actionBarSeparator->hide();
    listLayout->addWidget(m_actionBarSeparator);
    m_themeActionBar = new QWidget(listColumn);
    m_themeActionBar->setObjectName(QStringLiteral("themeActionBar"));
    m_themeActionBar->setFixedHeight(22);
    auto* barLayout = new QHBoxLayout(m_themeActionBar);
    barLayout->setContentsMargins(4, 0, 4, 0);
    barLayout->setSpacing(4);
    m_addThemeButton = barButton(m_themeActionBar, QStringLiteral("addThemeButton"),
                                 QIcon::fromTheme(QStringLiteral("list-add")), QStringLiteral("+"));
    m_addThemeButton->setToolTip(tr("New Theme"));
    m_addThemeButton->setAccessibleName(m_addThemeButton->toolTip());
    m_removeThemeButton = barButton(m_themeActionBar, QStringLiteral("removeThemeButton"),
                                    QIcon::fromTheme(QStringLiteral("list-remove")), QStringLiteral("−"));
    m_removeThemeButton->setToolTip(tr("Remove Theme"));
    m_removeThemeButton->setAccessibleName(m_removeThemeButton->toolTip());
    m_warningButton = barButton(m_themeActionBar, QStringLiteral("warningButton"),
                                style()->standardIcon(QStyle::SP_MessageBoxWarning), QStringLiteral("!"));
    m_warningButton->setToolTip(tr("Theme files that could not be loaded"));
    m_warningButton->setAccessibleName(m_warningButton->toolTip());
    // Nothing in this class shows the button again; that is left to whoever uses warningButton().
    m_warningButton->hide();
    barLayout->addWidget(m_addThemeButton);
    barLayout->addWidget(m_removeThemeButton);
    barLayout->addStretch(1);
    barLayout->addWidget(m_warningButton);
    listLayout->addWidget(m_themeActionBar);
    layout->addWidget(listColumn);

    // The font and colour rows above the preview.
    auto* detail = new QVBoxLayout;
    detail->setSpacing(8);
    auto* fontRow = new QHBoxLayout;
    fontRow->setSpacing(4);
    m_fontTextField = new QLineEdit(this);
    m_fontTextField->setObjectName(QStringLiteral("fontTextField"));
    m_fontTextField->setReadOnly(true);
    m_fontTextField->setMinimumWidth(200);
    m_fontSelectorButton = new QPushButton(tr("Change…"), this);
    m_fontSelectorButton->setObjectName(QStringLiteral("fontSelectorButton"));
    m_fontColorSelectorButton = new VLThemeColorWell(this);
    m_fontColorSelectorButton->setObjectName(QStringLiteral("fontColorSelectorButton"));
    m_fontColorSelectorButton->setToolTip(tr("Text"));
    m_fontColorSelectorButton->setAccessibleName(m_fontColorSelectorButton->toolTip());
    m_fontColorSelectorButton->setFixedSize(25, 25);
    fontRow->addWidget(m_fontTextField, 1);
    fontRow->addWidget(m_fontSelectorButton);
    fontRow->addSpacing(4);
    fontRow->addWidget(m_fontColorSelectorButton);
    detail->addLayout(fontRow);

    auto* colorRow = new QHBoxLayout;
    colorRow->setSpacing(30);
    // The member pointer comes in by reference so that the new well lands in it. The captured
    // locals live only as long as the constructor runs, so the lambda must not be kept. One
    // caption serves as tooltip, accessible name and the label beneath.
    const auto well = [&](VLThemeColorWell*& button, const QString& name, const QString& caption) {
        auto* column = new QVBoxLayout;
        column->setSpacing(4);
        button = new VLThemeColorWell(this);
        button->setObjectName(name);
        button->setFixedSize(50, 30);
        button->setToolTip(caption);
        button->setAccessibleName(caption);
        auto* label = new QLabel(caption, this);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(button, 0, Qt::AlignHCenter);
        column->addWidget(label, 0, Qt::AlignHCenter);
        colorRow->addLayout(column);
    };
    well(m_addedColorButton, QStringLiteral("addedColorButton"), QStringLiteral("Added"));
    well(m_deletedColorButton, QStringLiteral("deletedColorButton"), QStringLiteral("Deleted"));
    well(m_backgroundColorButton, QStringLiteral("backgroundColorButton"), QStringLiteral("Background"));
    colorRow->addStretch(1);
    detail->addLayout(colorRow);
    detail->addWidget(separatorLine(this));

    // The preview, drawn by the diff views themselves.
    m_diffPreviewScrollView = new QScrollArea(this);
    m_diffPreviewScrollView->setObjectName(QStringLiteral("diffPreviewScrollView"));
    m_diffPreviewScrollView->setFrameShape(QFrame::Box);
    m_diffPreviewScrollView->setWidgetResizable(true);
    m_diffPreviewScrollView->setMinimumSize(400, 200);
    // Its few lines fit: Tab stopped on it, showing the keyboard nowhere.
    m_diffPreviewScrollView->setFocusPolicy(Qt::NoFocus);
    // Created without a parent: setWidget below hands it to the scroll area, which then deletes
    // it.
    m_diffPreviewView = new VLDiffChunkView;
    m_diffPreviewView->setObjectName(QStringLiteral("diffPreviewView"));
    m_diffPreviewView->setAutoFillBackground(false);
    m_diffPreviewScrollView->setWidget(m_diffPreviewView);
    m_diffPreviewScrollView->viewport()->setAutoFillBackground(true);
    detail->addWidget(m_diffPreviewScrollView, 1);
    layout->addLayout(detail, 1);

    // Started only now that every widget exists: a notification reads the list's scroll bar and
    // reloads the preview, and those pointers hold nothing valid before the lines above have set
    // them.
    m_viewStylesObserver->startObserving();
    // Rows added or removed can start or end the list's scrolling as a resize does.
    connect(m_themeTableView->verticalScrollBar(), &QScrollBar::rangeChanged, this,
            &UserPreferencesThemesView::updateViewState);
    updateViewState();
}

// Defined here, where VLViewStylesObserver is a complete type: the header only declares it, and
// unique_ptr needs the full class to delete it.
UserPreferencesThemesView::~UserPreferencesThemesView() = default;

// The chunk is set before the reload so that the reload works from the new one. An empty optional
// is passed on as it is.
void UserPreferencesThemesView::updatePreview(const std::optional<ZODivDiffChunk>& chunk)
{
    m_diffPreviewView->setDiffChunk(chunk);
    m_diffPreviewView->reloadView();
}

// Works in two steps: the current values go into m_viewState, then the widgets are updated for
// those that differ. The lock keeps the second step from starting over inside itself, since
// showing the separator takes height from the list, and the changed scroll range can call this
// method again.
void UserPreferencesThemesView::updateViewState()
{
    if (m_viewState.isLocked())
        return;
    const QScrollBar* scrollBar = m_themeTableView->verticalScrollBar();
    // A range of 0 to 0 means that all rows fit and gives false; 0 to 3 gives true.
    m_viewState.setBool(QString::fromLatin1(IsScrollingVerticallyKey),
                        scrollBar->maximum() > scrollBar->minimum());
    const QColor background = VLViewStyles::repository().diff().backgroundColor;
    // An invalid colour is kept as a null value, because its hex text would be "#000000" and look
    // like black.
    m_viewState.setObject(QString::fromLatin1(DiffThemeBackgroundColorKey),
                          background.isValid() ? QVariant(VLThemeColorConversion::hexString(background))
                                               : QVariant());
    if (!m_viewState.hasChanges())
        return;
    m_viewState.lock();
    if (m_viewState.hasChangedValueForKey(QString::fromLatin1(IsScrollingVerticallyKey))) {
        const bool isScrolling = m_viewState.boolForKey(QString::fromLatin1(IsScrollingVerticallyKey));
        // Rows passing under the bar would show through it: it takes the list's background.
        QPalette palette = m_themeActionBar->palette();
        palette.setColor(QPalette::Window, m_themeTableView->palette().color(QPalette::Base));
        m_themeActionBar->setPalette(palette);
        m_themeActionBar->setAutoFillBackground(isScrolling);
        m_actionBarSeparator->setVisible(isScrolling);
    }
    if (m_viewState.hasChangedValueForKey(QString::fromLatin1(DiffThemeBackgroundColorKey))) {
        QPalette palette = m_diffPreviewScrollView->viewport()->palette();
        // Window is the role that autoFillBackground paints with, so the colour set here becomes
        // the viewport's ground.
        palette.setColor(QPalette::Window, background);
        m_diffPreviewScrollView->viewport()->setPalette(palette);
        m_diffPreviewScrollView->viewport()->update();
    }
    m_viewState.commit();
}

// A new height alone can start or end the list's scrolling, with no row added or removed.
void UserPreferencesThemesView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateViewState();
}

// The reload runs even when the background stayed the same: updateViewState looks at no other diff
// style, and another one may have changed what the preview draws.
void UserPreferencesThemesView::viewStylesDidChangeWithNotification(const Notification&)
{
    updateViewState();
    m_diffPreviewView->reloadView();
}
