#pragma once
// A person's keys as the model knows them: Windows virtual-key codes and 1254 characters.
#include <Qt>

#include "platform/ui/types.h"

class QKeyEvent;
class QString;

namespace qt {

// The virtual-key code of a Qt key (0 for keys the model has no code for). Keypad digits and
// operators take their keypad codes; a character key Qt names by its character takes the code
// the model gives that character.
int VirtualKey(int qt_key, Qt::KeyboardModifiers modifiers, const QString& text);
ui::ShiftState ShiftOf(Qt::KeyboardModifiers modifiers);
// The character the key types, as a 1254 byte; 0 for none (control keys, Ctrl/Alt chords, characters
// 1254 cannot hold).
char TypedChar(const QKeyEvent& event);

}  // namespace qt
