/*
 * Takes the command line before anything else, then runs the game.
 */
#include "shell/run_options.h"
#include "shell/shell.h"

int main(int argc, char** argv) {
  take_command_line(argc, argv);
  run_game();
}
