#pragma once

#include <string>

enum class MessageKind { Warning, Information };

enum MessageButton : unsigned { mbOK = 1u << 0 };

// A modal box with one caption, one text and its buttons; returns once the
// player has closed it. Timers keep ticking while it is open.
void MessageDlg(const std::string &caption, const std::string &text, MessageKind kind, unsigned buttons,
                int helpContext);
