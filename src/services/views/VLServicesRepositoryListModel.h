#pragma once

#include "VLServiceEnumerations.h"

#include <QAbstractListModel>
#include <QDateTime>
#include <QSet>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class VLServiceRepository;

// The repository rows of an account's Repositories page: its repositories by name (ignoring case),
// only those matching the search pattern while one is set, each with the texts its cell shows and the
// commands it offers, and its service's repository image as decoration. The records' values are read
// once per change of the list, so that a keystroke of the filter walks strings only and a row never
// reads a record the store may have deleted since; the texts a cell shows are made from those values
// when the row is first drawn. A list that comes back unchanged changes no row, unless a relative date
// it shows now reads otherwise.
class VLServicesRepositoryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        // The description, or "No description given" without one.
        DescriptionRole = Qt::UserRole + 1,
        HasDescriptionRole,
        // "updated <how long ago>", empty without a last-commit date.
        UpdatedRole,
        // "forked from <URL>" ("…" without one) for a fork, else empty.
        ForkedRole,
        PrivateRole,
        // Not a Mercurial repository.
        CloneableRole,
        // The row's commands: their titles and the selectors they send, in order.
        ActionTitlesRole,
        ActionSelectorsRole,
    };

    using QAbstractListModel::QAbstractListModel;

    // Sorts them by name; nothing changes when they and their texts are what is shown already.
    void setServiceRepositories(QList<std::shared_ptr<VLServiceRepository>> repositories);
    // Keeps the repositories whose name or clone URL's last path component fuzzily matches it.
    void setSearchPattern(const QString& pattern);
    const QString& searchPattern() const { return m_searchPattern; }
    // Without cloning the rows offer no command.
    void setCanClone(bool canClone);
    // A repository named like one of these folders offers Open and Clone… instead of Clone.
    void setCloneDirectoryFolderNames(const QStringList& names);
    // While Alt is held Clone becomes Quick Clone.
    void setAlternateKeyDown(bool down);

    std::shared_ptr<VLServiceRepository> serviceRepositoryAtRow(int row) const;
    // The shown repositories, in order.
    QList<std::shared_ptr<VLServiceRepository>> shownServiceRepositories() const;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    // What a cell shows beyond the name, made when it is first asked for.
    struct Texts {
        QString description;
        QString updated;
        QString forked;
    };
    struct Entry {
        std::shared_ptr<VLServiceRepository> repository;
        QString name;
        QString cloneURLString;
        // The last piece of the clone address, made when a search first looks at it: the list's
        // making cut every address it never matched.
        mutable std::optional<QString> cloneFileName;
        QString userDescription;
        QDateTime lastCommitDate;
        QString forkURLString;
        VLServiceType serviceType = VLServiceType::None;
        bool isForked = false;
        bool isPrivate = false;
        bool isCloneable = true;
        mutable std::optional<Texts> texts;
        // The values read from the record; the texts follow from them.
        bool hasSameValues(const Entry& other) const;
    };
    static Entry makeEntry(const std::shared_ptr<VLServiceRepository>& repository, VLServiceType serviceType);
    static const QString& cloneFileName(const Entry& entry);
    const Texts& texts(const Entry& entry) const;
    // "updated <how long ago>" counted from m_now.
    QString updatedText(const Entry& entry) const;
    // An unchanged list read later: the relative dates already made are made again from the new time.
    void updateRelativeDates(const QDateTime& now);
    bool matchesSearchPattern(const Entry& entry) const;
    void resetShownRows();
    void actionsChanged();
    QStringList actionSelectors(const Entry& entry) const;

    std::vector<Entry> m_entries;
    // When the relative dates are counted from: read once for the whole list.
    QDateTime m_now;
    // Indexes into m_entries of the rows shown.
    std::vector<int> m_shownRows;
    QString m_searchPattern;
    QSet<QString> m_cloneDirectoryFolderNames;
    bool m_canClone = false;
    bool m_alternateKeyDown = false;
};
