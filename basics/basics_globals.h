#pragma once
// The engine basics' global objects.

class CErrorLog;

// Created and opened when the device is created, closed and deleted at shutdown; null otherwise.
extern CErrorLog* g_pErrorLog;

// Every global above back to its first value; pointers become null without deleting what they
// point to.
void ResetBasicsGlobals();
