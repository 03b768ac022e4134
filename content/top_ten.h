// The pieces of the top-ten table behind its two screens (the screens
// themselves are the shell's).
#pragma once

#include <cstddef>

#include "content/content.h"

// True when new_entry beats the tenth entry (a tie does not) and is above 0.
bool result_enters_table();
// Puts new_entry into the table below any equal score and rewrites "topten".
void enter_result();
// One line of the shown table: name, minutes:seconds (modulo an hour),
// percent, score.
void format_top_entry(const TopEntry& entry, char* out, size_t size);
