/*
 * Checks that event effects with a sound cue start, hold and fade a voice. The fixture loads a
 * bank in which cue 7 plays sound 1, and the tests follow the voices through the handles of that
 * sound's instance. An effect is either played directly or set off by a death during Update.
 */
#include <gtest/gtest.h>

#include <deque>

#include "engine/audio/audio_voice.h"
#include "engine/model_info/event_effect.h"
#include "engine/model_info/model_info.h"
#include "game/definitions/sound_bank.h"
#include "tests/game/definitions/sound_fixture.h"
#include "tests/game/entities/entity_frames.h"

namespace {

using testsupport::CueRecord;
using testsupport::SoundOf;

class EntityEffectSound : public zovk::test::SoundFixture {
protected:
    // The order matters: the wave file must exist before the bank that names it is loaded, and the
    // instances are created from the loaded bank. If loading fails, the fatal assertion in SetUp
    // keeps GoogleTest from running the test body.
    void SetUp() override {
        SoundFixture::SetUp();
        WriteTones({"boom.wav"});
        const CueRecord cue{7, u"boom", {{1, 1.0f, 0.0f}}, 0, 0.9f};
        ASSERT_TRUE(LoadBank(testsupport::SoundBankFile({SoundOf(1, u"boom", u"boom.wav")}, {cue})));
        bank.CreateInstances();
        ClockTo(1.0);
    }

    // Returns a reference to the instance's own list, so each call shows its present state. It
    // relies on SetUp having created the instance.
    const std::deque<int32_t>& Handles() { return bank.FindSound(1)->instance->GetHandles(); }
};

TEST_F(EntityEffectSound, AnEffectsCueStartsOnceAtTheEffectAndFadesWhenItStops) {
    CModelInfo info{1};
    CEventEffect& effect = *info.EditEventEffect(EventNumber(EntityEvent::Thrust));
    effect.m_soundCue = 7;
    frames::Driven ship;
    ship.SetModelInfo(&info);
    ship.SetPosition({3, 4, 5});

    ship.PlayEffect(EventNumber(EntityEvent::Thrust), true);
    ASSERT_EQ(Handles().size(), 1u);
    const CAudioVoice* voice = manager->FindVoice(Handles().back());
    ASSERT_NE(voice, nullptr);
    EXPECT_EQ(voice->priority, 0.5f);
    EXPECT_EQ(voice->position.z, 5.0f);
    ship.PlayEffect(EventNumber(EntityEvent::Thrust), true);
    // One handle after two plays means that the running voice was kept and no second one started.
    EXPECT_EQ(Handles().size(), 1u) << "not again while it plays";
    EXPECT_FALSE(voice->fading);

    ship.PlayEffect(EventNumber(EntityEvent::Thrust), false);
    EXPECT_TRUE(voice->fading);
    EXPECT_EQ(voice->fadeTimeLeft, 500);
    ship.SetModelInfo(nullptr);
}

// Two causes lead to the same cue here, the death itself and the effect of the Destroyed event,
// yet one voice is expected. The second update shows that an entity that stays dead does not play
// it again.
TEST_F(EntityEffectSound, ADeathPlaysTheDestroyedCueOnce) {
    CModelInfo info{1};
    info.EditEventEffect(EventNumber(EntityEvent::Destroyed))->m_soundCue = 7;
    frames::Driven npc(EntityKind::NPC);
    npc.SetModelInfo(&info);
    npc.SetHealth(0, true);
    npc.Update();
    EXPECT_EQ(Handles().size(), 1u) << "the death and the Destroyed row share the voice";
    npc.Update();
    EXPECT_EQ(Handles().size(), 1u);
    npc.SetModelInfo(nullptr);
}

}  // namespace
