#pragma once

#include <QCompleter>
#include <memory>

class QLineEdit;
class QStringListModel;
class VLGitRepository;
class VLRefAutocompleteItemController;

// Offers the repository's branches, remote branches and tags under a line edit as the user types,
// matched by the ref autocomplete's fuzzy rule.
class VLRefAutocompleteCompleter : public QCompleter {
    Q_OBJECT
public:
    VLRefAutocompleteCompleter(std::shared_ptr<VLGitRepository> repository, QObject* parent);
    ~VLRefAutocompleteCompleter() override;

    // The completer belongs to the field.
    static VLRefAutocompleteCompleter* attachToLineEdit(QLineEdit& field, std::shared_ptr<VLGitRepository> repository);

    void updateSuggestions(const QString& typedText);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void giveFocusBeneath(const QPoint& global) const;

    std::unique_ptr<VLRefAutocompleteItemController> m_itemController;
    QStringListModel* m_model = nullptr;
};
