#include "shell/shell.h"

int main() { run_game(); }
