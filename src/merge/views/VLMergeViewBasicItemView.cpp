#include "VLMergeViewBasicItemView.h"

#include "VLElidingLabel.h"
#include "VLFileStatusViewStyles.h"
#include "VLGitViewHelpers.h"
#include "VLRepositoryViewStyles.h"
#include "VLSingleLineText.h"
#include "VLViewStyles.h"

#include <QEvent>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QStyleOption>
#include <QToolButton>
#include <QVBoxLayout>

VLMergeViewBasicItemView::VLMergeViewBasicItemView(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(6, 4, 6, 6);
    m_layout->setSpacing(4);
    auto* titleBar = new QHBoxLayout;
    m_titleLabel = new QLabel(this);
    m_titleLabel->setObjectName(QStringLiteral("itemTitle"));
    QFont bold = m_titleLabel->font();
    bold.setBold(true);
    m_titleLabel->setFont(bold);
    m_titleLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    // The title takes the width the box has and is shortened to it, not the box widened.
    m_titleLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_settingsButton = new QToolButton(this);
    m_settingsButton->setObjectName(QStringLiteral("itemSettingsButton"));
    m_settingsButton->setIcon(QIcon::fromTheme(QStringLiteral("preferences-other")));
    m_settingsButton->setText(QStringLiteral("…"));
    m_settingsButton->setPopupMode(QToolButton::InstantPopup);
    m_settingsButton->setAutoRaise(true);
    m_settingsButton->hide();
    titleBar->addWidget(m_titleLabel, 1);
    titleBar->addWidget(m_settingsButton);
    m_layout->addLayout(titleBar);

    m_fileRow = new QWidget(this);
    m_fileRow->setObjectName(QStringLiteral("itemFileRow"));
    m_fileRow->setAutoFillBackground(true);
    auto* fileRow = new QHBoxLayout(m_fileRow);
    fileRow->setContentsMargins(4, 2, 4, 2);
    m_iconLabel = new QLabel(m_fileRow);
    // A long name gives way with an ellipsis to the status badge beside it.
    m_fileLabel = new VLElidingLabel(m_fileRow);
    m_fileLabel->setObjectName(QStringLiteral("itemFile"));
    m_statusBadge = new QLabel(m_fileRow);
    m_statusBadge->setObjectName(QStringLiteral("itemFileStatus"));
    m_statusBadge->setAlignment(Qt::AlignCenter);
    m_statusBadge->setContentsMargins(5, 2, 5, 2);
    // A side without a status keeps the row as high as the other's, so both texts begin level.
    QSizePolicy badgePolicy = m_statusBadge->sizePolicy();
    badgePolicy.setRetainSizeWhenHidden(true);
    m_statusBadge->setSizePolicy(badgePolicy);
    fileRow->addWidget(m_iconLabel);
    fileRow->addWidget(m_fileLabel, 1);
    fileRow->addWidget(m_statusBadge);
    m_layout->addWidget(m_fileRow);
    m_noteLabel = new QLabel(this);
    m_noteLabel->setObjectName(QStringLiteral("itemNote"));
    m_noteLabel->setWordWrap(true);
    m_noteLabel->hide();
    m_layout->addWidget(m_noteLabel);

    m_preview = new QPlainTextEdit(this);
    m_preview->setObjectName(QStringLiteral("itemPreview"));
    m_preview->setReadOnly(true);
    m_preview->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_preview->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    // Selectable by keys too, but with no caret, which would read as a box to type in.
    m_preview->setCursorWidth(0);
    m_preview->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    // A click in the text chooses the box as a click on its frame does; so does Space, with the
    // keyboard in the text, where Tab brings it.
    m_preview->viewport()->installEventFilter(this);
    m_preview->installEventFilter(this);
    m_layout->addWidget(m_preview, 1);
    setMinimumSize(160, 120);
}

void VLMergeViewBasicItemView::setModel(const VLMergeViewBasicItem& model)
{
    m_model = model;
    updateTitle();
    m_fileLabel->setText(VLSingleLineText::fromPath(model.file));
    m_preview->setLineWrapMode(model.previewIsMessage ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    m_preview->setPlainText(model.preview);
    m_noteLabel->setText(model.note);
    m_noteLabel->setVisible(!model.note.isEmpty());
    // The file's type by its name alone: the versions are no files on disk.
    const QIcon icon = QFileIconProvider().icon(QFileInfo(model.file));
    m_iconLabel->setPixmap(icon.pixmap(QSize(16, 16), model.inactive ? QIcon::Disabled : QIcon::Normal));
    m_statusBadge->setText(fileStatusText());
    m_statusBadge->setVisible(!m_statusBadge->text().isEmpty());
    updateStatusBadgeColors();
    update();
}

void VLMergeViewBasicItemView::updateStatusBadgeColors()
{
    const QColor color = m_model.hasArtificialFileStatus()
                             ? palette().color(QPalette::Highlight)
                             : VLViewStyles::repository().fileStatus().colorForFileStatus(m_model.fileStatus);
    m_statusBadge->setStyleSheet(
        color.isValid()
            ? QStringLiteral("QLabel { color: white; background: %1; border-radius: 4px; }").arg(color.name())
            : QString());
}

void VLMergeViewBasicItemView::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // The status colours are the appearance's: a switch to dark or light redraws the badge in them.
    if (event->type() == QEvent::PaletteChange && m_statusBadge)
        updateStatusBadgeColors();
}

void VLMergeViewBasicItemView::updateTitle()
{
    const QString shown =
        m_titleLabel->fontMetrics().elidedText(m_model.title, Qt::ElideRight, m_titleLabel->width());
    m_titleLabel->setText(shown);
    m_titleLabel->setToolTip(shown == m_model.title ? QString() : m_model.title);
}

QString VLMergeViewBasicItemView::fileStatusText() const
{
    if (m_model.hasArtificialFileStatus())
        return m_model.artificialFileStatusText.toUpper();
    if (m_model.fileStatus == VLGitFileStatus::None)
        return {};
    return VLGitViewHelpers::displayTitleForFileStatus(m_model.fileStatus).toUpper();
}

void VLMergeViewBasicItemView::setMenu(QMenu* menu)
{
    m_settingsButton->setMenu(menu);
    m_settingsButton->setVisible(menu != nullptr);
}

void VLMergeViewBasicItemView::setSelected(bool selected)
{
    m_isSelected = selected;
    m_fileRow->setBackgroundRole(selected ? QPalette::Highlight : QPalette::Window);
    m_fileRow->setForegroundRole(selected ? QPalette::HighlightedText : QPalette::WindowText);
    m_fileLabel->setForegroundRole(m_fileRow->foregroundRole());
    update();
}

bool VLMergeViewBasicItemView::eventFilter(QObject* watched, QEvent* event)
{
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && watched == m_preview)
        update();
    if (event->type() == QEvent::MouseButtonPress && watched == m_preview->viewport())
        Q_EMIT clicked();
    if (event->type() == QEvent::KeyPress && watched == m_preview &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space &&
        static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
        Q_EMIT clicked();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void VLMergeViewBasicItemView::mousePressEvent(QMouseEvent* event)
{
    Q_EMIT clicked();
    event->accept();
}

void VLMergeViewBasicItemView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The layout has given the title its new width by now.
    updateTitle();
}

void VLMergeViewBasicItemView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor border =
        m_isSelected ? palette().color(QPalette::Highlight) : palette().color(QPalette::Mid);
    painter.setPen(QPen(border, m_isSelected ? 2 : 1));
    painter.setBrush(palette().color(QPalette::Base));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    // The text shows no caret: with the keyboard in it, the box shows the focus frame the style
    // gives any control that has the keyboard (initFrom leaves it out after a click).
    if (m_preview->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.state |= QStyle::State_HasFocus;
        focus.rect = rect().adjusted(2, 2, -2, -2);
        focus.backgroundColor = palette().color(QPalette::Base);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
