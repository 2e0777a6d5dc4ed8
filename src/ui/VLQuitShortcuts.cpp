/*
 * Appends Ctrl+Q only when the platform's bindings lack it, so it is not listed twice.
 */
#include "VLQuitShortcuts.h"

QList<QKeySequence> quitShortcuts()
{
    QList<QKeySequence> keys = QKeySequence::keyBindings(QKeySequence::Quit);
    if (!keys.contains(QKeySequence(Qt::CTRL | Qt::Key_Q)))
        keys.append(QKeySequence(Qt::CTRL | Qt::Key_Q));
    return keys;
}
