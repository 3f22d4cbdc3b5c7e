#pragma once

#include <QByteArray>

// Whether a line typed for the bot carries a secret, so that it must never be stored: the
// password commands ".chpass" and ".newpass", ".+user" given a password after the handle, and
// ".tcl", whose script may hold anything. The command word is matched without regard to ASCII
// letter case, after any leading blanks; as Eggdrop runs a command from a unique abbreviation,
// an abbreviation of one of these words counts as the word itself.
bool carriesSecret(const QByteArray& line);
