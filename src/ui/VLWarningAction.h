/*
 * Pairs a button's title with the handler to run for it, both replaceable later.
 */
#pragma once

#include <QString>
#include <functional>
#include <memory>

// A titled handler, shown as one button of a warning view's action bar.
class VLWarningAction {
public:
    VLWarningAction(const QString& title, std::function<void()> block);
    static std::shared_ptr<VLWarningAction> actionWithTitle(const QString& title,
                                                            std::function<void()> block);

    const QString& title() const { return m_title; }
    // VLWarningView copies the title into its button when it updates, so a new title shows after
    // the next update.
    void setTitle(const QString& title) { m_title = title; }
    const std::function<void()>& block() const { return m_block; }
    // VLWarningView reads the block at the click, so a replacement takes effect without an update.
    void setBlock(std::function<void()> block) { m_block = std::move(block); }

private:
    QString m_title;
    std::function<void()> m_block;
};
