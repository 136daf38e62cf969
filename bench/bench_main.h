#pragma once
// The shared start of every benchmark program: "--tiny" asks for one token-sized run of each case.

namespace bench {

// Takes "--tiny" off the command line, registers the cases and runs them, ending with the ratio
// of every case to its floor.
int RunWithRatios(int argc, char** argv, void (*registerCases)(bool tiny));

}  // namespace bench
