/*
 * Shows a sidebar section's title in one fixed-height label, recasing the text before it is
 * displayed, so title() returns the recased form.
 */
#include "VLSidebarHeaderCellView.h"

#include <QHBoxLayout>
#include <QLabel>

VLSidebarHeaderCellView::VLSidebarHeaderCellView(QWidget* parent)
    : QWidget(parent)
    , m_textField(new QLabel(this))
{
    setFixedHeight(height());
    QFont font = m_textField->font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 0.85);
    m_textField->setFont(font);
    m_textField->setForegroundRole(QPalette::PlaceholderText);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(4, 0, 4, 0);
    layout->addWidget(m_textField);
}

QString VLSidebarHeaderCellView::camelizedString(const QString& text)
{
    // Lowering the whole text first leaves only word starts to raise.
    QString result = text.toLower();
    bool startsWord = true;
    for (QChar& character : result) {
        if (startsWord && character.isLetter())
            character = character.toUpper();
        // Digits continue a word, other characters end it: "3RD-PARTY" becomes "3rd-Party".
        startsWord = !character.isLetterOrNumber();
    }
    return result;
}

QString VLSidebarHeaderCellView::title() const
{
    return m_textField->text();
}

void VLSidebarHeaderCellView::setTitle(const QString& title)
{
    m_textField->setText(camelizedString(title));
}
