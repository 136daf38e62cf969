/*
 * Checks that the parent window name given to desktop portals is empty both before any window
 * exists and for an offscreen window, which a portal could not find.
 */
#include "platform/framework/window_identifier.h"

#include <gtest/gtest.h>

#include "platform/framework/window.h"
#include "tests/platform/framework/framework_fixture.h"

namespace {

using zovk::test::FrameworkTest;

class WindowIdentifier : public FrameworkTest {};

TEST_F(WindowIdentifier, OnlyAWindowOfAnX11DisplayIsNamedToThePortals) {
    EXPECT_EQ(framework::GetPortalParentWindow(), "");
    ASSERT_TRUE(os::Succeeded(framework::CreateWindow(u"zovk")));
    // The offscreen driver's window lies on no display.
    EXPECT_EQ(framework::GetPortalParentWindow(), "");
}

}  // namespace
