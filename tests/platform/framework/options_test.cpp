/*
 * Runs command-line parsing and checks the settings that come out of it. Most of the work is one
 * table: each row parses a list of arguments and compares the whole resulting Options with a
 * default one that the row has edited. The help tests look at the text itself and at when it goes
 * to standard output. The last tests use the framework fixture, where the command line must be set
 * before Init, and check that parsed options really steer timing and message boxes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/framework/init.h"
#include "platform/framework/options.h"
#include "platform/framework/timing.h"
#include "platform/os/message_box.h"
#include "tests/platform/framework/framework_fixture.h"

namespace {

using framework::Options;
using framework::ParseOptions;
using framework::VertexProcessing;

// One row of the table. The arguments of a row are parsed together and in order, so a row can show
// a later option overriding an earlier one, or several bad ones all being dropped.
struct OptionsCase {
    std::vector<std::string> arguments;
    std::function<void(Options&)> expect;  // what differs from no options at all
};

TEST(FrameworkOptions, ParsesBothFormsAndIgnoresEverythingElse) {
    // A single dash takes its value after a colon and a double dash after an equals sign;
    // "-width=800" mixes the two and changes nothing. Numbers must be whole and in range: "80x" is
    // dropped rather than read as 80, and a random seed of 4294967295, the largest 32-bit value,
    // is kept while 4294967296 is ignored. Option names ignore case, but the value of inputscript
    // keeps its own, as with Keys.TXT.
    const std::vector<OptionsCase> cases = {
        {{"-width:800"}, [](Options& o) { o.width = 800; }},
        {{"--width=800"}, [](Options& o) { o.width = 800; }},
        {{"-WIDTH:800", "--Height=600"},
         [](Options& o) {
             o.width = 800;
             o.height = 600;
         }},
        {{"-width=800", "--width:800"}, [](Options&) {}},
        {{"-width", "-width:", "-width:80x", "-width:-5", "-width:0"}, [](Options&) {}},
        {{"-width:800", "-width:1024"}, [](Options& o) { o.width = 1024; }},
        {{"-quitafterframe:120"}, [](Options& o) { o.quitAfterFrame = 120; }},
        {{"--quitafterframe=3"}, [](Options& o) { o.quitAfterFrame = 3; }},
        {{"-quitafterframe:0", "-quitafterframe:-2", "-quitafterframe"}, [](Options&) {}},
        {{"-inputscript:/tmp/a b:c.txt"}, [](Options& o) { o.inputScript = "/tmp/a b:c.txt"; }},
        {{"--inputscript=Keys.TXT"}, [](Options& o) { o.inputScript = "Keys.TXT"; }},
        {{"-inputscript", "-inputscript:"}, [](Options&) {}},
        {{"-randomseed:0"}, [](Options& o) { o.randomSeed = 0u; }},
        {{"--randomseed=4294967295"}, [](Options& o) { o.randomSeed = 4294967295u; }},
        {{"-randomseed", "-randomseed:", "-randomseed:-1", "-randomseed:4294967296", "-randomseed:7x"}, [](Options&) {}},
        {{"-constantframetime:0.01"}, [](Options& o) { o.constantFrameTime = 0.01f; }},
        {{"-constantframetime"}, [](Options& o) { o.constantFrameTime = 0.0333f; }},
        {{"--constantframetime"}, [](Options& o) { o.constantFrameTime = 0.0333f; }},
        {{"-constantframetime:fast", "-constantframetime:0", "-constantframetime:-1"}, [](Options&) {}},
        {{"-windowed"}, [](Options& o) { o.windowed = true; }},
        {{"--fullscreen"}, [](Options& o) { o.windowed = false; }},
        {{"-windowed", "-fullscreen"}, [](Options& o) { o.windowed = false; }},
        {{"-windowed:1", "--fullscreen=yes"}, [](Options&) {}},
        {{"-forceref"}, [](Options& o) { o.deviceType = gfx::DeviceType::Ref; }},
        {{"--forcehal"}, [](Options& o) { o.deviceType = gfx::DeviceType::Hal; }},
        {{"-forcepurehwvp"}, [](Options& o) { o.vertexProcessing = VertexProcessing::PureHardware; }},
        {{"-forcehwvp"}, [](Options& o) { o.vertexProcessing = VertexProcessing::Hardware; }},
        {{"--forceswvp"}, [](Options& o) { o.vertexProcessing = VertexProcessing::Software; }},
        {{"-forcevsync:1"}, [](Options& o) { o.vsync = true; }},
        {{"--forcevsync=0"}, [](Options& o) { o.vsync = false; }},
        {{"-forcevsync:2", "-forcevsync"}, [](Options&) {}},
        {{"-adapter:1"}, [](Options& o) { o.adapter = 1u; }},
        {{"-adapter:-1"}, [](Options&) {}},
        {{"-startx:-20", "--starty=30"},
         [](Options& o) {
             // A start position may be negative, unlike a width, where -5 is ignored.
             o.startX = -20;
             o.startY = 30;
         }},
        {{"-noerrormsgboxes"}, [](Options& o) { o.noErrorMsgBoxes = true; }},
        {{"--nostats"}, [](Options& o) { o.noStats = true; }},
        {{"-relaunchmce", "--automation"},
         [](Options& o) {
             o.relaunchMce = true;
             o.automation = true;
         }},
        {{"--help"}, [](Options& o) { o.help = true; }},
        {{"-bogus:1", "--frobnicate=2", "project.qdp", "-", "--", "width:800"}, [](Options&) {}},
    };
    for (const OptionsCase& testCase : cases) {
        std::string line;
        // Every row fails at the same EXPECT line, so the joined arguments in the trace are what
        // tells the rows apart.
        for (const std::string& argument : testCase.arguments) line += argument + " ";
        SCOPED_TRACE(line);
        // Starting from defaults and comparing the whole struct also catches an option that
        // changes a field it has no business with.
        Options expected;
        testCase.expect(expected);
        EXPECT_TRUE(ParseOptions(testCase.arguments) == expected);
    }
}

TEST(FrameworkOptions, HelpNamesEveryOption) {
    const std::string help = framework::OptionsHelpText();
    for (const char* name : {"adapter", "windowed", "fullscreen", "forcehal", "forceref", "forcepurehwvp", "forcehwvp",
                             "forceswvp", "forcevsync", "width", "height", "startx", "starty", "constantframetime",
                             "quitafterframe", "inputscript", "randomseed", "noerrormsgboxes", "nostats", "relaunchmce", "automation"}) {
        // The two leading spaces tie the match to the start of an entry, so a name used inside a
        // sentence of the help text does not count. The list is kept by hand: a new option is
        // checked only once its name is added.
        EXPECT_NE(help.find(std::string("  ") + name), std::string::npos) << name;
    }
}

TEST(FrameworkOptions, HelpIsPrintedOnlyWhenAsked) {
    // The first entry stands for the program name, as in argv, and the request for help comes
    // after another option to show that its place does not matter.
    const char* asked[] = {"zovk", "-windowed", "--help"};
    // GoogleTest allows one capture of standard output at a time, so each capture is read back
    // before the next one starts.
    testing::internal::CaptureStdout();
    EXPECT_TRUE(framework::HandleHelpOption(3, asked));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), framework::OptionsHelpText());

    const char* notAsked[] = {"zovk", "-windowed"};
    testing::internal::CaptureStdout();
    EXPECT_FALSE(framework::HandleHelpOption(2, notAsked));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

class FrameworkInitOptions : public zovk::test::FrameworkTest {};

TEST_F(FrameworkInitOptions, ConstantFrameTimeOptionHoldsAgainstTheGame) {
    // The command line has to be in place before Init, which reads it.
    CommandLine({"-constantframetime:0.02"});
    framework::Init();
    // The game asks for a variable frame time here, but the option has fixed it: the mode stays on
    // and the step stays 0.02, not 0.0333.
    framework::SetConstantFrameTime(false, 0.0333f);
    EXPECT_TRUE(framework::GetConstantFrameTime());
    EXPECT_FLOAT_EQ(framework::GetTimePerFrame(), 0.02f);
}

TEST_F(FrameworkInitOptions, CommandLineIsReadOnlyWhenAsked) {
    CommandLine({"-constantframetime:0.02"});
    // With false, Init leaves the command line unread, so the same call by the game now takes
    // effect and switches the constant frame time off.
    framework::Init(false);
    framework::SetConstantFrameTime(false, 0.0333f);
    EXPECT_FALSE(framework::GetConstantFrameTime());
}

TEST_F(FrameworkInitOptions, NoErrorMsgBoxesSendsBoxesToStandardError) {
    int shown = 0;
    // The sink counts the boxes that reach it. It refers to a local variable, so it may only be
    // called while this test body runs.
    os::SetMessageBoxSink([&shown](std::u16string_view, std::u16string_view, os::MessageBoxIcon) { ++shown; });
    CommandLine({"-noerrormsgboxes"});
    framework::Init();
    testing::internal::CaptureStderr();
    os::ShowMessageBox(u"Caption", u"Something went wrong.", os::MessageBoxIcon::Error);
    const std::string written = testing::internal::GetCapturedStderr();
    // Both halves matter: the sink was passed over, and the text was still written instead of
    // being lost.
    EXPECT_EQ(shown, 0);
    EXPECT_NE(written.find("Something went wrong."), std::string::npos);
}

}  // namespace
