// The pieces of the top-ten table behind its two screens (the screens
// themselves are the shell's).
#pragma once

#include <cstddef>

#include "content/content.h"

// True when new_entry beats the tenth entry (a tie does not) and is above 0.
bool result_enters_table();
// Puts new_entry below any equal score into the table as it is on the disk
// now (another game may have added to it), and replaces "topten" with it.
// False, with a line on stderr, when the file could not be written.
bool enter_result();
// One line of the shown table: name, minutes:seconds (modulo an hour),
// percent, score.
void format_top_entry(const TopEntry& entry, char* out, size_t size);
