#pragma once
// A process whose every child is stopped (SIGSTOP) as soon as it is seen, as a machine that
// stalls the helpers a program starts would: meant for ChildRun::prepare, where it leaves a
// watcher behind that the program, once started, has as a child of its own. The watcher looks at
// the program's children every 100 microseconds and ends with the program.
namespace testsupport {

// False when no watcher could be started.
bool StopEveryChildOfThisProcess();

}  // namespace testsupport
