#pragma once
// Faults that are not C++ exceptions (a segmentation fault, an abort): the crash state and
// the error-context trail reach the system log, then the process ends with the signal. A log
// that cannot finish within two seconds (a lock the fault left held) is given up, and the
// process ends with the signal all the same.
void InstallCrashSignalHandlers();
