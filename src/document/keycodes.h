#pragma once

#include <Qt>

/// Windows virtual key codes, which the editor's key map and the code assistants are written
/// against, and the shift state bits that go with them.
namespace KeyCodes {

enum ShiftState { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };

// clang-format off
enum Vk {
    VK_BACK = 8, VK_TAB = 9, VK_RETURN = 13, VK_SHIFT = 16, VK_CONTROL = 17, VK_MENU = 18,
    VK_PAUSE = 19, VK_CAPITAL = 20, VK_ESCAPE = 27, VK_SPACE = 32, VK_PRIOR = 33, VK_NEXT = 34,
    VK_END = 35, VK_HOME = 36, VK_LEFT = 37, VK_UP = 38, VK_RIGHT = 39, VK_DOWN = 40,
    VK_INSERT = 45, VK_DELETE = 46, VK_NUMPAD0 = 96, VK_MULTIPLY = 106, VK_ADD = 107,
    VK_SUBTRACT = 109, VK_DECIMAL = 110, VK_DIVIDE = 111, VK_F1 = 112, VK_NUMLOCK = 144,
    VK_SCROLL = 145, VK_OEM_1 = 186, VK_OEM_PLUS = 187, VK_OEM_COMMA = 188, VK_OEM_MINUS = 189,
    VK_OEM_PERIOD = 190, VK_OEM_2 = 191, VK_OEM_3 = 192, VK_OEM_4 = 219, VK_OEM_5 = 220,
    VK_OEM_6 = 221, VK_OEM_7 = 222, VK_OEM_102 = 226
};
// clang-format on

/// The virtual key code of a Qt key; 0 when there is none. `keypad` tells a key of the
/// numeric keypad. `nativeScanCode` (an X11 / evdev key code, 0 when unknown) names the key of
/// the digit row whatever its layout writes on it: Ctrl+Shift+2 is the digit 2 also where
/// Shift+2 types "@", as virtual key codes go by the key rather than by its character.
int fromQtKey(int qtKey, bool keypad, quint32 nativeScanCode = 0);

/// 1 Shift, 2 Ctrl, 4 Alt.
int shiftState(Qt::KeyboardModifiers modifiers);

} // namespace KeyCodes
