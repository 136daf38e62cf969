#pragma once
// Faults that are not C++ exceptions (a segmentation fault, an abort): the crash state and
// the error-context trail reach the system log, then the process ends with the signal.
void InstallCrashSignalHandlers();
