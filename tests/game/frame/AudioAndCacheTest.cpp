// SPDX-License-Identifier: MIT
#include "frame/LoadedObject.h"
#include "frame/MusicHelper.h"
#include "frame/Tools.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/store/Prefs.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::AudioClip;
using engine::AudioRecord;
using game::LoadedObject;
using game::MusicHelper;

// Exercises the game's sound helper, its cache of loaded assets and its time stamps. The fixture
// opens a preference store, switches the audio system to a backend that records, and puts three
// tones in the cache under the names the tests play. Tests then act through MusicHelper and read
// back the recorded list, the stored preferences or the log. Set-up has to come before the first
// use of the helper, which takes its volumes from the store at its start.
class FrameAudio : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string error;
    ASSERT_TRUE(engine::Prefs::Open(dataDir() / "store.db", error)) << error;
    engine().Service<engine::AudioSystem>().UseRecordingBackend();
    LoadedObject::SetAudio({AudioClip::Tone("GameLoginBg", 1, 440),
                            AudioClip::Tone("GameSceneBg", 1, 330),
                            AudioClip::Tone("CommonClickBg", 0.1f, 880)});
  }
  const std::vector<AudioRecord>& heard() {
    return engine().Service<engine::AudioSystem>().Recorded();
  }
};

TEST_F(FrameAudio, PlayingTheSameTrackAgainDoesNotRestartIt) {
  MusicHelper* music = MusicHelper::GetInstance();
  ASSERT_TRUE(music);
  EXPECT_EQ(engine::GameObject::Find("Global"), music->gameObject());
  music->PlayMusic("GameLoginBg", true);
  StepFrames(2);
  music->PlayMusic("GameLoginBg", true);
  // Two calls but one record: a request for the track already playing is dropped.
  ASSERT_EQ(heard().size(), 1u);
  EXPECT_EQ(heard()[0].clip, "GameLoginBg");
  EXPECT_TRUE(heard()[0].loop);
  music->PlayMusic("GameSceneBg", true);
  EXPECT_EQ(heard().back().clip, "GameSceneBg");
  // Without this stop, the request below would be dropped as a repeat of the current track.
  music->StopMusic();
  music->PlayMusic("GameSceneBg", true);  // after a stop any track starts again
  // The clip name alone would also match the earlier start, so the kind of the last record is
  // checked too.
  EXPECT_EQ(heard().back().kind, AudioRecord::Kind::Play);
  EXPECT_EQ(heard().back().clip, "GameSceneBg");
}

TEST_F(FrameAudio, EffectsOverlapAndVolumesAboveOneAreIgnored) {
  MusicHelper* music = MusicHelper::GetInstance();
  StepFrames(1);
  EXPECT_FLOAT_EQ(music->AudioSourceEffectValue(), 0.5f);
  music->PlayEffect("CommonClickBg");
  music->PlayEffect("CommonClickBg");
  int shots = 0;
  // Each comparison adds 0 or 1, which counts the one-shot records and leaves out other kinds.
  for (auto& r : heard()) shots += r.kind == AudioRecord::Kind::OneShot;
  EXPECT_EQ(shots, 2);
  music->SetAudioEffectVolumns(1.5f);
  EXPECT_FLOAT_EQ(music->AudioSourceEffectValue(), 0.5f);
  // A refused volume must not reach the store either, or it would come back at the next start.
  EXPECT_FALSE(engine::Prefs::HasKey("AudioSourceEffect"));
  // 1 and 0 are the ends of the accepted range, and both are stored.
  music->SetAudioEffectVolumns(1);
  music->SetAudioBackgroundVolumns(0);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("AudioSourceEffect"), 1.f);
  EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("AudioBackGroundVolume"), 0.f);
  EXPECT_FLOAT_EQ(music->m_AudioBackGroundSource->volume(), 0.f);
}

TEST_F(FrameAudio, StoredVolumesApplyAtStart) {
  // Must be written before the helper is created. The effect volume is left unset and falls back
  // to 0.5.
  engine::Prefs::SetFloat("AudioMusic", 0.25f);
  MusicHelper* music = MusicHelper::GetInstance();
  StepFrames(1);
  EXPECT_FLOAT_EQ(music->AudioBackGroundVolume(), 0.25f);
  EXPECT_FLOAT_EQ(music->AudioSourceEffectValue(), 0.5f);
}

TEST_F(FrameAudio, TheLaterAssetOfOneNameWinsAndMissingOnesAreLogged) {
  auto first = AudioClip::Tone("Hit", 0.1f, 200);
  auto second = AudioClip::Tone("Hit", 0.1f, 300);
  // The null entry is logged and skipped, and must not stop the load.
  LoadedObject::SetAudio({first, nullptr});
  LoadedObject::SetAudio({second});
  // Compares pointers, as both clips have the same name.
  EXPECT_EQ(LoadedObject::getAudio("Hit"), second);
  EXPECT_TRUE(engine::Log::Contains("LoadedObject.SetAudio,but audioTemp == null!"));
  EXPECT_EQ(LoadedObject::getAudio("Nope"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("LoadedObject.getAudio,but == null! key = Nope"));
  EXPECT_FALSE(LoadedObject::getTexture("Nope"));
  EXPECT_TRUE(engine::Log::Contains("LoadedObject.getTexture,but == null! key = Nope"));
}

TEST_F(FrameAudio, TimeStampsAreWholeUtcSecondsRoundedHalfToEven) {
  // The fake clock reads local time; with a zero UTC offset local is UTC.
  engine::Clock::UseFake(engine::DateTime{1970, 1, 1, 0, 0, 10}, false);
  EXPECT_EQ(game::Tools::GetTimeStamps(), "10");
  engine::Clock::Advance(0.5);  // 10.5 -> 10 (even)
  EXPECT_EQ(game::Tools::GetTimeStamps(), "10");
  engine::Clock::Advance(1.0);  // 11.5 -> 12
  EXPECT_EQ(game::Tools::GetTimeStamps(), "12");
  engine::Clock::UseFake(engine::DateTime{2026, 12, 23, 0, 0, 0}, false);
  // 20810 whole days of 86400 seconds each.
  EXPECT_EQ(game::Tools::GetTimeStamps(), "1797984000");
}

}  // namespace
}  // namespace dusk::test
