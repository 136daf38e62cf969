// What the map-element panes look like: each pane drawn for an element of the sample game's
// level map, or of a small fixture for the kinds the sample lacks.
#include <gtest/gtest.h>

#include <functional>

#include "tests/editor/element_host.h"
#include "tests/support/level_element_writer.h"
#include "tests/support/trigger_record_writer.h"

namespace {

using zovk::test::Element;
using zovk::test::ElementHost;
using zovk::test::kMapVersion;

// Draws the element pane for one map element at a time and compares it with a stored picture.
// SelectSample takes the element from the sample map and SelectFixture loads a map holding just
// that element; both load first and select afterwards, since selecting by UID needs the element to
// be there.
class ElementPanePictures : public ElementHost {
protected:
    // The sample's first element of the kind is selected.
    void SelectSample(MapElementKind kind) {
        LoadSampleMap();
        container.SelectEntityForUID(FirstOfKind(kind));
    }

    void SelectFixture(testsupport::ElementRecordFields element) {
        const int32_t uid = element.uid;
        // Node 5 is loaded along with the element because the trigger fields name it as enabled
        // target and as parent.
        LoadElements({element}, {zovk::test::Node(5, LevelNodeKind::Object)});
        container.SelectEntityForUID(uid);
    }
};

TEST_F(ElementPanePictures, EachPaneDrawsItsRows) {
    testsupport::TriggerRecordFields trigger;
    trigger.enableTargets = {5};
    trigger.disableTargets = {};
    trigger.popUp = -1;
    trigger.upgrade = 9;
    trigger.parentUID = 5;
    struct Case {
        const char* picture;
        std::function<void()> select;
        bool rows = true;  // the line pane shows none
    };
    // The lambdas capture by reference and run only in the loop below, so each record is built and
    // loaded when its case is reached. The trigger and the checkpoint share one set of fields.
    const Case cases[] = {
        {"camera-shot-pane", [&] { SelectSample(MapElementKind::CameraShot); }},
        {"light-pane", [&] { SelectSample(MapElementKind::Light); }},
        {"spline-pane", [&] { SelectSample(MapElementKind::Spline); }},
        {"formation-pane", [&] { SelectSample(MapElementKind::Formation); }},
        {"timer-pane", [&] { SelectSample(MapElementKind::Timer); }},
        {"trigger-pane",
         [&] { SelectFixture(Element(88, MapElementKind::Trigger, testsupport::TriggerRecord(kMapVersion, trigger).Data())); }},
        {"checkpoint-pane",
         [&] {
             SelectFixture(
                 Element(89, MapElementKind::Checkpoint, testsupport::CheckpointRecord(kMapVersion, trigger).Data()));
         }},
        {"particle-pane",
         [&] {
             SelectFixture(Element(90, MapElementKind::Particle,
                                   testsupport::ParticleSystemRecord(kMapVersion, u"Sparks", -1).Data()));
         }},
        {"sound-pane",
         [&] { SelectFixture(Element(91, MapElementKind::Sound, testsupport::SoundRecord(u"Siren", {1, 2, 3}, -1).Data())); }},
        {"position-pane",
         [&] {
             SelectFixture(
                 Element(92, MapElementKind::Position, testsupport::PositionRecord(92, u"Spawn", {4, 5, 6}).Data()));
         }},
        {"line-pane", [&] { SelectFixture(Element(93, MapElementKind::Line, {})); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.picture);
        c.select();
        // The pane must have controls exactly when the case expects rows. A mismatch ends the
        // whole test, while a wrong picture lets the later cases run.
        ASSERT_EQ(Pane().empty(), !c.rows);
        EXPECT_TRUE(testsupport::MatchesExpectedPicture(Draw({Windows().ElementPaneWindow}), c.picture, Check()));
    }
}

}  // namespace
