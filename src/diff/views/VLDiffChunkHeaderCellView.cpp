/*
 * Shows one chunk's header text on a coloured band, with the command buttons to its right. The
 * setters for editability, line mode and offered commands just store their values; reloadView
 * turns them into button titles and visibility, so it has to run after them. The header text takes
 * another path: setDiffChunk keeps the full string, and the label gets a copy that is cut anew
 * when the label is resized, shown or given another font. Clicks leave as the view's own signals,
 * and the receiver carries out the command.
 */
#include "VLDiffChunkHeaderCellView.h"

#include "VLDiffViewStyles.h"
#include "VLRepositoryViewStyles.h"
#include "VLViewStyles.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

namespace {

// Hidden explicitly, so that showing the row does not bring the button up before reloadView has
// decided on it. Without a focus policy a click leaves the keyboard focus where it was.
QPushButton* makeButton(QWidget* parent, const char* objectName)
{
    auto* button = new QPushButton(parent);
    button->setObjectName(QString::fromLatin1(objectName));
    button->setFocusPolicy(Qt::NoFocus);
    button->hide();
    return button;
}

} // namespace

VLDiffChunkHeaderCellView::VLDiffChunkHeaderCellView(QWidget* parent)
    : QWidget(parent)
    , m_label(new QLabel(this))
    , m_discardButton(makeButton(this, "discardChunk:"))
    , m_stageButton(makeButton(this, "stageChunk:"))
    , m_unstageButton(makeButton(this, "unstageChunk:"))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 0, 20, 0);
    layout->setSpacing(8);
    m_label->setTextFormat(Qt::PlainText);
    // Inside the diff table a child would draw with the table's text role, which takes the theme's
    // text colour: on the header's own band a dark theme's light text would hardly show.
    m_label->setForegroundRole(QPalette::WindowText);
    // The layout ignores the width of the label's text and gives it what the buttons leave.
    // Otherwise a long header would ask for its full width and there would be nothing to cut it
    // to.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_label->installEventFilter(this);
    layout->addWidget(m_label, 1);
    layout->addWidget(m_discardButton);
    layout->addWidget(m_stageButton);
    layout->addWidget(m_unstageButton);
    setFixedHeight(height);
    connect(m_discardButton, &QPushButton::clicked, this, &VLDiffChunkHeaderCellView::discardChunk);
    connect(m_stageButton, &QPushButton::clicked, this, &VLDiffChunkHeaderCellView::stageChunk);
    connect(m_unstageButton, &QPushButton::clicked, this, &VLDiffChunkHeaderCellView::unstageChunk);
    // The label holds its colour: a theme or appearance chosen while the diff shows would leave the
    // old one on the new band.
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr, [this](const Notification&) {
            applyViewStyles();
            update();
        });
}

// Styles go first, so that the text is measured in the font it will be drawn in.
void VLDiffChunkHeaderCellView::setDiffChunk(const ZODivDiffChunk& diffChunk)
{
    applyViewStyles();
    m_headerText = diffChunk.header();
    elideHeaderText();
}

void VLDiffChunkHeaderCellView::elideHeaderText()
{
    // A label not shown yet has no width of its own: it is cut once it shows.
    const QString shown =
        m_label->isVisible()
            ? m_label->fontMetrics().elidedText(m_headerText, Qt::ElideRight, m_label->width())
            : m_headerText;
    m_label->setText(shown);
    // The whole header is offered as a tooltip just when the label shows less than that.
    m_label->setToolTip(shown == m_headerText ? QString() : m_headerText);
}

bool VLDiffChunkHeaderCellView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_label && (event->type() == QEvent::Resize || event->type() == QEvent::Show ||
                               event->type() == QEvent::FontChange))
        elideHeaderText();
    // The event is passed on, so the label still handles its own resize, show or font change.
    return QWidget::eventFilter(watched, event);
}

// Sets the colour under WindowText, the role the constructor chose for the label; under another
// role it would not reach the text.
void VLDiffChunkHeaderCellView::applyViewStyles()
{
    const VLDiffViewStyles& styles = VLViewStyles::repository().diff();
    m_label->setFont(styles.defaultFont);
    QPalette palette = m_label->palette();
    palette.setColor(QPalette::WindowText, styles.chunkHeaderTextColor);
    m_label->setPalette(palette);
}

QString VLDiffChunkHeaderCellView::headerText() const
{
    return m_headerText;
}

void VLDiffChunkHeaderCellView::reloadView()
{
    const bool lines = m_usesSingleLineSelectionMode;
    m_discardButton->setText(lines ? tr("Discard Lines") : tr("Discard Chunk"));
    m_stageButton->setText(lines ? tr("Stage Lines") : tr("Stage Chunk"));
    m_unstageButton->setText(lines ? tr("Unstage Lines") : tr("Unstage Chunk"));
    const auto offers = [this](VLDiffChunkCommandKind kind) {
        return m_editable && m_offeredCommandKinds.contains(kind);
    };
    m_discardButton->setVisible(offers(VLDiffChunkCommandKind::Discard));
    m_stageButton->setVisible(offers(VLDiffChunkCommandKind::Stage));
    m_unstageButton->setVisible(offers(VLDiffChunkCommandKind::Unstage));
}

QList<QPushButton*> VLDiffChunkHeaderCellView::visibleButtons() const
{
    QList<QPushButton*> buttons;
    for (QPushButton* button : {m_discardButton, m_stageButton, m_unstageButton}) {
        // isHidden tells whether the button itself was hidden, so the answer is right even before
        // the row is on screen, when isVisible would be false for each of them.
        if (!button->isHidden())
            buttons.append(button);
    }
    return buttons;
}

void VLDiffChunkHeaderCellView::paintEvent(QPaintEvent*)
{
    QPainter(this).fillRect(rect(), VLViewStyles::repository().diff().chunkHeaderBackgroundColor);
}
