/*
 * Passes the arguments to RunPlayer and returns its exit code.
 */
#include "main/startup.h"

int main(int argc, char** argv) { return RunPlayer(argc, argv); }
