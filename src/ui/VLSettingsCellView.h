#pragma once

#include <QPointer>
#include <QWidget>
#include <memory>

class QLabel;
class QPropertyAnimation;
class VLSettingsGitUserItem;
class VLSettingsItem;

// The cell of one settings row: the title in the label column, the value (selectable, never
// edited in place) and the item's buttons. Buttons that hide automatically fade in while the
// pointer is over the row and go when it leaves; Tab reaches them through the row, which shows
// them while the keyboard is on them. The cell's object name is the item's type.
class VLSettingsCellView : public QWidget {
    Q_OBJECT
public:
    VLSettingsCellView(std::shared_ptr<VLSettingsItem> item, QWidget* parent = nullptr);
    ~VLSettingsCellView() override;
    // The cell of the item's type, laid out. In a table with a label column (some row has a title),
    // a row without a title keeps the column's room free, so that its value lines up.
    static VLSettingsCellView* makeCellForItem(std::shared_ptr<VLSettingsItem> item, bool hasLabelColumn,
                                               QWidget* parent);

    const std::shared_ptr<VLSettingsItem>& item() const { return m_item; }
    // Whether the buttons wait for the pointer: the item hides them and has some.
    bool automaticallyHidesActions() const;
    QWidget* actionButtonsControl() const { return m_actionButtons; }
    // The label column's width in this row (titled or keeping the column's room), -1 without one;
    // the table narrows the column of all its rows alike when its page is narrow.
    int labelWidth() const;
    void setLabelWidth(int width);
    // The narrowest the column may be in this row without cutting the title.
    int minimumLabelWidth() const;

    // Whether a URL row leads somewhere: a web page, or a folder that exists.
    static bool canOpenURL(const QUrl& url);
    // A file URL's path with the home folder as "~", else the URL as text.
    static QString displayNameForURL(const QUrl& url);

protected:
    // Makes the value's widget in the cell's layout; the base shows the item's text.
    virtual QWidget* makeValueView();
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void layoutCell(bool hasLabelColumn);
    QWidget* makeGitUserView(const VLSettingsGitUserItem& user, QLabel* value);
    void addActionButtons();
    void actionButtonPressed(int index, QObject* sender);
    void openURL();
    bool hasFocusInRow() const;
    void runValueIntoHiddenActionButtons();

    // Set while Shift+Tab leaves the row's first control for the row itself, which passes it on.
    bool m_isBacktabbingOut = false;

    std::shared_ptr<VLSettingsItem> m_item;
    QPointer<QWidget> m_labelColumn;
    // The value's widget when it shows text that may be cut.
    QPointer<QWidget> m_textValue;
    QPointer<QWidget> m_actionButtons;
    QPointer<QPropertyAnimation> m_fadeIn;
};
