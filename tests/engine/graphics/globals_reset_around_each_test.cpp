/*
 * Has ResetEngineGlobals run around each test of this program.
 */
#include "engine/engine_globals_reset.h"
#include "tests/support/globals_reset_around_each_test.h"

ZOVK_RESET_GLOBALS_AROUND_EACH_TEST(ResetEngineGlobals);
