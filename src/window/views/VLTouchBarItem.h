#pragma once

#include <QAction>
#include <QPointer>
#include <QWidget>
#include <functional>

class KDResponder;

// The identifier scheme of the Touch Bar strip: "com.kadrano.Velto2.TouchBar.<area>.<name>".
inline constexpr char VLTouchBarOtherItemsProxyItemIdentifier[] = "NSTouchBarItemIdentifierOtherItemsProxy";

// One item of the Touch Bar strip. Its command is its objectName ("quickFetch:"), sent to its target
// or, without one, along the responder chain of the window the strip stands in. A validated item is
// enabled only when that target answers the command and allows it; a plain item never is disabled.
class VLTouchBarItem : public QAction {
    Q_OBJECT
public:
    VLTouchBarItem(const QString& identifier, const QString& label, const QIcon& image, const QString& action,
                   KDResponder* target, QObject* parent = nullptr);

    const QString& identifier() const { return m_identifier; }
    QString customizationLabel() const { return m_customizationLabel; }
    void setCustomizationLabel(const QString& label) { m_customizationLabel = label; }
    KDResponder* target() const { return m_target; }
    bool isValidated() const { return m_validated; }
    void setValidated(bool validated) { m_validated = validated; }
    // The window whose chain finds a target when the item has none.
    void setWindow(QWidget* window) { m_window = window; }

    // A condition besides its target's answer, asked at each validation (a selection, say).
    void setEnablingCondition(std::function<bool()> condition) { m_enablingCondition = std::move(condition); }

    virtual void validate();
    // Sends the command; nothing while disabled.
    virtual void perform();
    // The view the strip shows for the item, made at each layout of the strip; null: a button.
    virtual QWidget* makeView(QWidget* parent);

private:
    QString m_identifier;
    QString m_customizationLabel;
    KDResponder* m_target;
    QPointer<QWidget> m_window;
    std::function<bool()> m_enablingCondition;
    bool m_validated = true;
};
