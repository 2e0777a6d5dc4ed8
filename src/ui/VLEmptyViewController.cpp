/*
 * Builds a centred placeholder of icon, title, description and a row of buttons. The setters store
 * a value and ask for an update; updateViewState then records the values under keys, and
 * updateViewComponents touches just the widgets whose key has changed. Fonts and colours take a
 * path of their own, applyViewStyles, which runs at load and again on each styles change.
 */
#include "VLEmptyViewController.h"

#include "VLEmptyView.h"
#include "VLEmptyViewStyles.h"
#include "VLGeneralViewStyles.h"
#include "VLViewStyles.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

constexpr char TitleTextKey[] = "titleText";
constexpr char DescriptionTextKey[] = "descriptionText";
constexpr char IconImageKey[] = "iconImage";
constexpr char ButtonsKey[] = "buttons";

constexpr int IconSize = 64;

// Changes just the role a label draws its text with and keeps the rest of its palette. Given no
// colour group, setColor covers all of them, so a disabled label has the same colour.
void setLabelColor(QLabel* label, const QColor& color)
{
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
}

} // namespace

// The title starts filled, so a placeholder without one needs setTitleText with an empty string.
VLEmptyViewController::VLEmptyViewController(QObject* parent)
    : VLViewController(parent)
    , m_titleText(tr("No Selection"))
{
}

void VLEmptyViewController::setTitleText(const QString& text)
{
    m_titleText = text;
    setNeedsUpdate(true);
}

void VLEmptyViewController::setDescriptionText(const QString& text)
{
    m_descriptionText = text;
    setNeedsUpdate(true);
}

void VLEmptyViewController::setIconImage(const QIcon& icon)
{
    m_iconImage = icon;
    setNeedsUpdate(true);
}

void VLEmptyViewController::setButtons(std::vector<std::unique_ptr<VLEmptyViewButton>> buttons)
{
    m_buttons.clear();
    for (auto& button : buttons)
        m_buttons.emplace_back(button.release());
    // The count stands for the list in the view state: replacing two buttons by two others still
    // raises it by one, and so counts as a change.
    ++m_buttonsGeneration;
    setNeedsUpdate(true);
}

QList<VLEmptyViewButton*> VLEmptyViewController::buttons() const
{
    QList<VLEmptyViewButton*> buttons;
    for (const auto& button : m_buttons) {
        // Null entries are left out, so callers may use each pointer unchecked.
        if (button)
            buttons << button.get();
    }
    return buttons;
}

QWidget* VLEmptyViewController::loadView()
{
    auto* view = new VLEmptyView;
    // A subclass may wrap it in a view of its own.
    m_emptyView = view;
    auto* layout = new QVBoxLayout(view);
    // This stretch and the one at the end share the spare height, which keeps the content in the
    // vertical middle.
    layout->addStretch();
    m_iconLabel = new QLabel(view);
    m_titleLabel = new QLabel(view);
    m_descriptionLabel = new QLabel(view);
    for (QLabel* label : {m_iconLabel, m_titleLabel, m_descriptionLabel}) {
        label->setAlignment(Qt::AlignCenter);
        layout->addWidget(label);
    }
    // Plain text shows a title such as "<b>" as typed instead of reading it as markup.
    m_titleLabel->setTextFormat(Qt::PlainText);
    m_descriptionLabel->setTextFormat(Qt::PlainText);
    m_descriptionLabel->setWordWrap(true);
    m_buttonsLayout = new QHBoxLayout;
    m_buttonsLayout->setAlignment(Qt::AlignCenter);
    layout->addLayout(m_buttonsLayout);
    layout->addStretch();
    return view;
}

void VLEmptyViewController::viewDidLoad()
{
    VLViewController::viewDidLoad();
    applyViewStyles();
    // The ground and the labels hold their colours: a new appearance would leave the old ones.
    m_viewStylesObserver = NotificationCenter::defaultCenter().addObserver(
        QString::fromLatin1(VLViewStylesDidChangeNotification), nullptr,
        [this](const Notification&) { applyViewStyles(); });
    // The first pass fills the labels, which loadView left empty.
    update();
}

void VLEmptyViewController::styleAsTitle(QLabel* label)
{
    const VLEmptyViewStyles& styles = VLViewStyles::emptyView();
    label->setFont(styles.titleFont);
    setLabelColor(label, styles.titleColor);
}

// Needs the view and labels that loadView makes, hence the first call in viewDidLoad.
void VLEmptyViewController::applyViewStyles()
{
    const VLEmptyViewStyles& styles = VLViewStyles::emptyView();
    m_emptyView->setBackgroundColor(VLViewStyles::general().contentBackgroundColor);
    styleAsTitle(m_titleLabel);
    m_descriptionLabel->setFont(styles.descriptionFont);
    setLabelColor(m_descriptionLabel, styles.descriptionColor);
}

void VLEmptyViewController::updateViewState()
{
    VLViewController::updateViewState();
    viewState().setObject(TitleTextKey, m_titleText);
    viewState().setObject(DescriptionTextKey, m_descriptionText);
    // QIcon has no equality operator, so its cache key is compared: copies share one, while the
    // same picture loaded twice counts as a change.
    viewState().setObject(IconImageKey, m_iconImage.cacheKey());
    viewState().setInteger(ButtonsKey, m_buttonsGeneration);
}

void VLEmptyViewController::updateViewComponents()
{
    VLViewController::updateViewComponents();
    const VLStateManager& state = viewState();
    if (state.hasChangedValueForKey(TitleTextKey)) {
        m_titleLabel->setText(m_titleText);
        // A hidden label takes no room in the layout, so the others close up around the middle.
        m_titleLabel->setHidden(m_titleText.isEmpty());
    }
    if (state.hasChangedValueForKey(DescriptionTextKey)) {
        m_descriptionLabel->setText(m_descriptionText);
        m_descriptionLabel->setHidden(m_descriptionText.isEmpty());
    }
    if (state.hasChangedValueForKey(IconImageKey)) {
        // The size is an upper bound: an icon with only smaller pictures is not scaled up to 64.
        m_iconLabel->setPixmap(m_iconImage.isNull() ? QPixmap() : m_iconImage.pixmap(IconSize, IconSize));
        m_iconLabel->setHidden(m_iconImage.isNull());
    }
    if (state.hasChangedValueForKey(ButtonsKey)) {
        // Shown with the view: a widget added to a view already on screen stays hidden otherwise.
        for (VLEmptyViewButton* button : buttons()) {
            // Adding it to the layout also makes the button a child of the placeholder view.
            m_buttonsLayout->addWidget(button);
            button->show();
        }
    }
}
