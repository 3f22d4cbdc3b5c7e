#pragma once

#include <QString>

// Unicode that could make one party-line user pass for another, and its remedies:
//  - the bidi controls (U+200E, U+200F, U+061C, U+202A to U+202E, U+2066 to U+2069), which
//    reorder what is drawn: "U+202E nimda U+202C" is drawn "admin";
//  - the separators that a text layout takes for a line break (U+2028, U+2029, U+0085), which
//    would let one line be drawn as two.
namespace BidiText {

constexpr char16_t FirstStrongIsolate = 0x2068;
constexpr char16_t PopDirectionalIsolate = 0x2069;
// What a separator inside a line is drawn as: "↵".
constexpr char16_t SeparatorMark = 0x21B5;

bool isBidiControl(char32_t c);
bool isRowSeparator(char32_t c);

// A nick as it is sent back to the bot (completion): without bidi controls, a separator as a
// space.
QString plainNick(const QString& nick);
// True when the nick could be drawn differently beside other text: it holds a right-to-left
// letter, or no left-to-right letter at all (digits, punctuation).
bool needsIsolation(const QString& nick);
// A nick as it is shown in a list, a prompt, a title or a notification: plainNick, isolated
// (first strong isolate ... pop directional isolate) when it needs it, so that it reads the
// same whatever text stands around it and cannot reorder that text. A nick of left-to-right
// letters reads the same either way and is left without the isolate.
QString shownNick(const QString& nick);

} // namespace BidiText
