#pragma once

#include "VLGitRepository.h"
#include "VLQuickActionObject.h"
#include "VLQuickActionObjectItemLoader.h"
#include "VLQuickActionObjectManager.h"
#include "VLQuickActionSearchRule.h"

#include <QCache>
#include <optional>

// The loaders of records the repository already holds (branches, tags, stashes, remotes...): the
// records whose text matches what was typed, ranked by score (in the repository's order while
// nothing is typed), one row each, at once. The rows of a cycle add to the list until `cancel`.
template <class Record> class VLQuickActionRecordObjectItemLoader : public VLQuickActionObjectItemLoader {
public:
    using VLQuickActionObjectItemLoader::VLQuickActionObjectItemLoader;

    Items items() const override { return m_items; }
    void update() override {}
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override
    {
        if (repository() && (listsWithoutSearchString() || !searchString().isEmpty()))
            appendItems();
        if (completionHandler)
            completionHandler(items(), nullptr);
    }
    void cancel() override { m_items.clear(); }
    VLQuickActionObjectItemPtr listedItemForItem(const VLQuickActionObjectItemPtr& item) const override
    {
        if (!repository())
            return item;
        const QList<Record> listed = records();
        if (const Record* shown = item->representedObjectAs<Record>(); shown && listed.contains(*shown))
            return item;
        // The repository may read its records anew: the same row is the record of the same title.
        for (const Record& record : listed)
            if (title(record) == item->title() && subTitle(record) == item->subTitle()) {
                auto current = std::make_shared<VLQuickActionObjectItem>(*item);
                current->setRepresentedObject(record);
                return current;
            }
        return nullptr;
    }

protected:
    virtual const char* objectName() const = 0;
    virtual QList<Record> records() const = 0;
    // What is matched and scored.
    virtual QString text(const Record& record) const = 0;
    virtual QString title(const Record& record) const { return text(record); }
    virtual std::optional<QString> subTitle(const Record&) const { return std::nullopt; }
    // Branches, submodules and remotes show while nothing is typed; the others need a text.
    virtual bool listsWithoutSearchString() const { return true; }
    // Scores of records that many compare are kept per (text, typed text).
    virtual bool cachesScores() const { return true; }

private:
    void appendItems()
    {
        const auto object =
            VLQuickActionObjectManager::sharedManager().objectWithName(QString::fromLatin1(objectName()));
        QList<Record> kept = records();
        const QString& typed = searchString();
        if (!typed.isEmpty()) {
            kept.removeIf([&](const Record& record) {
                return !VLQuickActionSearchRule::textMatches(text(record), typed);
            });
            VLQuickActionSearchRule::sortByScore<Record>(
                kept, [&](const Record& record) { return score(text(record)); });
        }
        for (const Record& record : kept) {
            auto item = makeObjectItem(object, title(record));
            item->setRepresentedObject(record);
            item->setSubTitle(subTitle(record));
            m_items.append(item);
        }
    }
    double score(const QString& text)
    {
        if (!cachesScores())
            return VLQuickActionSearchRule::similarityScore(text, searchString());
        // A NUL never occurs in a ref name or a typed text, so keys of distinct pairs differ.
        const QString key = text + QChar(0) + searchString();
        if (const double* cached = m_scoreCache.object(key))
            return *cached;
        const double computed = VLQuickActionSearchRule::similarityScore(text, searchString());
        m_scoreCache.insert(key, new double(computed));
        return computed;
    }

    Items m_items;
    // Bounded: its keys grow with every keystroke.
    QCache<QString, double> m_scoreCache{20000};
};
