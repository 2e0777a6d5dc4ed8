#pragma once

#include "VLQuickActionObjectItemLoader.h"

#include <QUrl>

// The palette's rows of themes: one per theme the themes folder holds (in the order of its load),
// titled with the theme's name and matched against the typed text by name alone. Loads run on
// the theme queue; a cancelled load still delivers its rows to the handler stored last.
class VLQuickActionThemeObjectItemLoader : public VLQuickActionObjectItemLoader {
public:
    VLQuickActionThemeObjectItemLoader();

    const QUrl& themesFolderURL() const { return m_themesFolderURL; }
    void setThemesFolderURL(const QUrl& url) { m_themesFolderURL = url; }

    Items items() const override { return m_themeItems; }
    void update() override {}
    void reloadWithCompletionHandler(CompletionHandler completionHandler) override;
    void cancel() override { m_themeItems.clear(); }

private:
    QUrl m_themesFolderURL;
    Items m_themeItems;
    CompletionHandler m_completionHandler;
};
