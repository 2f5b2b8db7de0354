// The console layer: names and words as a line shows them, so that every byte of them
// shows and none can move the cursor.
#ifndef CONSOLE_QUOTING_H
#define CONSOLE_QUOTING_H

#include <string>

// True if text shows as it stands: without a control character (a byte below 0x20, or
// 0x7f), and valid UTF-8 unless utf8 is false (a name typed in a Windows console's code
// page, each of whose bytes is a letter).
bool showsasitstands(const std::string &text, bool utf8 = true);

// text as a line shows it: as it stands if it can, else quoted as a shell quotes it,
// each byte that can't show escaped ("no\nsuch.bmp" as 'no'$'\n''such.bmp').
std::string shown(const std::string &text, bool utf8 = true);

// text between single quotes, as a line quotes a name or a word ('hero.bmp'); as shown
// gives it if it can't show as it stands.
std::string quoted(const std::string &text, bool utf8 = true);

// True for ASCII text without control characters: a value that a usage line may show.
bool isprintableline(const std::string &text);

// A value as a usage line shows it after "invalid type", "invalid bits"...: a space and
// the value quoted; nothing where it would break the line.
std::string shownvalue(const std::string &value);

#endif
