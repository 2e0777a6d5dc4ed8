#pragma once

class QLayout;

// Empties the layout; its widgets are deleted (later, so that a clicked one may finish its
// signal) unless they are only to be taken out.
void KDRemoveAllLayoutItems(QLayout* layout, bool deletesWidgets);
