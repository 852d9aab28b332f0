#pragma once

class QAction;

// How a menu entry with a check mark is announced: as a check box, or as a radio
// button when it is one of a group of which one entry is marked.
enum class CheckEntryKind { CheckBox, RadioButton };

// Gives the entry an accessible interface that says it can be checked, and
// whether it is, and tells a screen reader when its mark or its greying changes.
void announceAsCheckEntry(QAction *action, CheckEntryKind kind);
