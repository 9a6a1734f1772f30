// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/RegisterAudioComponents.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Template.h"
#include "support/EngineFixture.h"

namespace dusk::test {
namespace {

using engine::AudioClip;
using engine::AudioRecord;
using engine::AudioSource;
using engine::AudioSystem;
using engine::GameObject;
using Kind = AudioRecord::Kind;

// Checks sources, clips and backends of the audio system. Most tests run on the recording backend,
// which keeps a list of what was started and stopped, so they compare that list and isPlaying
// while stepped frames let the sound time pass. The fixture gives one object two sources, for
// music and for effects. The last tests leave the recording backend for the silent and the device
// one.
class AudioTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    engine::RegisterAudioComponents(engine().registry());
    audio().UseRecordingBackend();
    // The lengths matter to the tests: the music lasts 2 s and the click 0.5 s.
    music = AudioClip::Tone("GameLoginBg", 2.0f, 220);
    click = AudioClip::Tone("CommonClickBg", 0.5f, 880, 0.5f);
    audio().AddClip("Audio/GameLoginBg", music);
    audio().AddClip("Audio/CommonClickBg", click);
    global = GameObject::Create("Global");
    musicSource = global->AddComponent<AudioSource>();
    effectSource = global->AddComponent<AudioSource>();
    // Only the effect source is switched off here. The music source keeps its default, on which
    // the test that disables the object relies.
    effectSource->playOnAwake = false;
  }
  AudioSystem& audio() { return engine().Service<AudioSystem>(); }
  // Rounds to the nearest frame at 60 a second, so 0.4 s is 24 frames.
  void Run(double seconds) { StepFrames(static_cast<int>(seconds * 60 + 0.5)); }

  engine::AudioClipPtr music, click;
  GameObject* global = nullptr;
  AudioSource* musicSource = nullptr;
  AudioSource* effectSource = nullptr;
};

TEST_F(AudioTest, RecordsWhatPlaysOnWhichSourceLoopingOrNotAtWhichVolume) {
  musicSource->SetClip(audio().LoadClip("Audio/GameLoginBg"));
  musicSource->SetVolume(0.5f);
  musicSource->Play();
  musicSource->SetLoop(true);  // set after starting: the playing clip loops too
  effectSource->PlayOneShot(click, 0.8f);

  const auto& rec = audio().Recorded();
  // SetLoop came after Play and added no entry of its own; it changed the loop flag in the first
  // one.
  ASSERT_EQ(rec.size(), 2u);
  EXPECT_EQ(rec[0].kind, Kind::Play);
  EXPECT_EQ(rec[0].source, musicSource);
  EXPECT_EQ(rec[0].object, "Global");
  EXPECT_EQ(rec[0].clip, "GameLoginBg");
  EXPECT_TRUE(rec[0].loop);
  EXPECT_FLOAT_EQ(rec[0].volume, 0.5f);
  EXPECT_EQ(rec[1].kind, Kind::OneShot);
  EXPECT_EQ(rec[1].source, effectSource);
  EXPECT_EQ(rec[1].clip, "CommonClickBg");
  EXPECT_FALSE(rec[1].loop);
  EXPECT_FLOAT_EQ(rec[1].volume, 0.8f);
}

TEST_F(AudioTest, MusicLoopsUntilStoppedWhileAOncePlayEndsWithItsClip) {
  musicSource->SetClip(music);
  musicSource->SetLoop(true);
  musicSource->Play();
  effectSource->SetClip(click);
  effectSource->Play();
  // 0.4 s lies within the 0.5 s click, and the further 0.2 s pass its end.
  Run(0.4);
  EXPECT_TRUE(effectSource->isPlaying());
  Run(0.2);
  EXPECT_FALSE(effectSource->isPlaying());
  // Five times the length of the music, so only looping can keep it playing.
  Run(10);
  EXPECT_TRUE(musicSource->isPlaying());
  musicSource->Stop();
  EXPECT_FALSE(musicSource->isPlaying());
  EXPECT_EQ(audio().Recorded().back().kind, Kind::Stop);
  EXPECT_EQ(audio().Recorded().back().clip, "GameLoginBg");
}

TEST_F(AudioTest, SoundRunsInRealTimeWhileTheGameIsPaused) {
  effectSource->SetClip(click);
  effectSource->Play();
  // Time scale 0 stops game time, yet the 0.5 s click still ends within these 0.6 s.
  engine().SetTimeScale(0);
  Run(0.6);
  EXPECT_FALSE(effectSource->isPlaying());
}

TEST_F(AudioTest, OneShotsOverlapDoNotCountAsPlayingAndStopWithTheSource) {
  effectSource->PlayOneShot(click);
  effectSource->PlayOneShot(click);
  EXPECT_EQ(audio().Recorded().size(), 2u);
  EXPECT_FALSE(effectSource->isPlaying());
  effectSource->Stop();
  const auto& rec = audio().Recorded();
  // Two starts and then one stop for each voice, though Stop was called once.
  ASSERT_EQ(rec.size(), 4u);
  EXPECT_EQ(rec[2].kind, Kind::Stop);
  EXPECT_EQ(rec[3].kind, Kind::Stop);
}

TEST_F(AudioTest, PlayAgainRestartsAndVolumeChangesReachThePlayingVoice) {
  musicSource->SetClip(music);
  musicSource->Play();
  Run(1.5);
  musicSource->Play();
  Run(1.0);
  EXPECT_TRUE(musicSource->isPlaying());  // restarted, so 2 s have not passed
  // Volume is limited to 1, and the change goes into the entry of the playing voice. Muting shows
  // there as volume 0.
  musicSource->SetVolume(1.5f);
  EXPECT_FLOAT_EQ(musicSource->volume(), 1);
  EXPECT_FLOAT_EQ(audio().Recorded().back().volume, 1);
  musicSource->SetMute(true);
  EXPECT_FLOAT_EQ(audio().Recorded().back().volume, 0);
}

TEST_F(AudioTest, DisablingTheObjectStopsItsSounds) {
  musicSource->SetClip(music);
  musicSource->SetLoop(true);
  musicSource->Play();
  global->SetActive(false);
  EXPECT_FALSE(musicSource->isPlaying());
  musicSource->Play();  // refused while disabled
  EXPECT_TRUE(engine::Log::Contains("is disabled; nothing plays"));
  global->SetActive(true);  // playOnAwake with a clip: plays again
  EXPECT_TRUE(musicSource->isPlaying());
}

TEST_F(AudioTest, AMissingClipIsReportedByNameOnceAndPlaysNothing) {
  EXPECT_EQ(audio().LoadClip("Audio/NoSuchClip"), nullptr);
  // The second request fails as well but must not add another log line.
  EXPECT_EQ(audio().LoadClip("Audio/NoSuchClip"), nullptr);
  int lines = 0;
  for (const auto& l : engine::Log::Lines())
    if (l.find("audio clip \"Audio/NoSuchClip\" not found") != std::string::npos) ++lines;
  EXPECT_EQ(lines, 1);
  musicSource->SetClip(nullptr);
  // Playing without a clip is allowed and leaves no entry.
  musicSource->Play();
  effectSource->PlayOneShot(nullptr);
  EXPECT_TRUE(audio().Recorded().empty());
  // A name that climbs out with ".." is refused with a message of its own, not reported as
  // missing.
  EXPECT_EQ(audio().LoadClip("../secret"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("resource name refused"));
}

TEST_F(AudioTest, ClipsLoadFromWavFilesWithTheirLength) {
  auto dir = MakeTempDir("audio");
  auto tone = AudioClip::Tone("x", 0.25f, 440);
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before it is loaded.
  std::ofstream(dir / "HeroHitBg.wav", std::ios::binary) << tone->bytes();
  std::ofstream(dir / "Broken.wav", std::ios::binary) << "not a sound";
  auto clip = AudioClip::Load(dir / "HeroHitBg.wav", "Audio/HeroHitBg");
  ASSERT_TRUE(clip);
  // The clip's name is the last piece of its resource name.
  EXPECT_EQ(clip->name(), "HeroHitBg");
  EXPECT_EQ(clip->resource(), "Audio/HeroHitBg");
  EXPECT_NEAR(clip->length(), 0.25f, 1e-4f);
  EXPECT_EQ(AudioClip::Load(dir / "Broken.wav"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Broken.wav\" is neither a WAV nor an Ogg Vorbis file"));
  EXPECT_EQ(AudioClip::Load(dir / "Gone.wav"), nullptr);
  EXPECT_TRUE(engine::Log::Contains("Gone.wav"));
  std::filesystem::remove_all(dir);
}

TEST_F(AudioTest, OggLengthComesFromTheLastGranule) {
  // First page: header + one segment holding the identification packet (rate 22050).
  std::string ogg = "OggS";
  // Fills the page header up to the segment count, which is followed by the segment's length.
  ogg += std::string(22, '\0');
  ogg += static_cast<char>(1);   // one segment
  ogg += static_cast<char>(30);  // of 30 bytes
  std::string id = "\x01vorbis";
  id += std::string(4, '\0');            // version
  id += static_cast<char>(1);            // channels
  // The length is given because the text holds zero bytes, at which a plain literal would end.
  // Lowest byte first, 0x5622 is 22050.
  id += std::string("\x22\x56\0\0", 4);  // 22050
  // Pads the packet to the 30 bytes announced in the page header.
  id.resize(30, '\0');
  ogg += id;
  // Last page with granule position 44100 (2 s).
  std::string last = "OggS";
  // Skips the two bytes between the page mark and the granule position, which is 8 bytes long:
  // 0xAC44 is 44100.
  last += std::string(2, '\0');
  last += std::string("\x44\xac\0\0\0\0\0\0", 8);
  last += std::string(16, '\0');
  ogg += last;
  auto clip = AudioClip::FromBytes("GameSceneBg", ogg);
  ASSERT_TRUE(clip);
  // 44100 samples at 22050 a second make 2 s; the data holds no sound at all.
  EXPECT_NEAR(clip->length(), 2.0f, 1e-6f);
}

TEST_F(AudioTest, TemplatesNameClipsByResourceAndPlayOnAwake) {
  std::string error;
  auto t = engine::Template::Parse(R"({"version": 1, "root": {"name": "Jukebox", "components": [
      {"type": "AudioSource", "fields": {"clip": "Audio/GameLoginBg", "loop": true, "volume": 0.3}},
      {"type": "AudioSource", "fields": {"clip": "Audio/Nowhere", "playOnAwake": false}}]}})",
                                   "jukebox", error);
  ASSERT_TRUE(t) << error;
  GameObject* go = engine::Instantiate(*t);
  auto sources = go->GetComponents<AudioSource>();
  ASSERT_EQ(sources.size(), 2u);
  EXPECT_TRUE(sources[0]->isPlaying());
  // Only the first source starts. The second has playOnAwake off, and its clip is missing.
  ASSERT_EQ(audio().Recorded().size(), 1u);
  EXPECT_TRUE(audio().Recorded()[0].loop);
  EXPECT_FLOAT_EQ(audio().Recorded()[0].volume, 0.3f);
  EXPECT_EQ(sources[1]->clip(), nullptr);
  EXPECT_TRUE(engine::Log::Contains("audio clip \"Audio/Nowhere\" not found"));

  GameObject* copy = engine::Instantiate(go);
  // The copy points to the very clip added in SetUp, so clips are shared and not duplicated.
  EXPECT_EQ(copy->GetComponent<AudioSource>()->clip(), music);
}

// Without the fixture, since the engine's start-up is the thing tested: the log is cleared before
// the engine is built. The inner block destroys the engine before its directory is removed.
TEST(AudioStartup, HeadlessIsSilentWithOneInfoLineAndNoError) {
  engine::Log::SetEcho(false);
  engine::Log::Clear();
  auto dir = MakeTempDir("audio-headless");
  {
    engine::EngineOptions opt;
    opt.dataDir = dir;
    opt.headless = true;
    engine::Engine e(opt);
    auto& audio = e.Service<AudioSystem>();
    EXPECT_STREQ(audio.BackendName(), "silent");
  }
  int info = 0;
  for (const auto& l : engine::Log::Lines()) {
    EXPECT_EQ(l.find("[error]"), std::string::npos) << l;
    if (l.find("audio:") != std::string::npos) ++info;
  }
  EXPECT_EQ(info, 1);
  std::filesystem::remove_all(dir);
}

TEST_F(AudioTest, DeviceBackendPlaysThroughSdlMixer) {
  // The dummy driver needs no sound card; the environment is put back afterwards.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because setenv may invalidate the text getenv returned. Afterwards the old pointer only
  // tells whether the variable was set at all.
  const std::string saved = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  const bool opened = audio().UseDeviceBackend();
  if (before)
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
  // Skips only after the environment has been put back.
  if (!opened) GTEST_SKIP() << "no SDL audio driver here";
  EXPECT_STREQ(audio().BackendName(), "SDL_mixer");
  musicSource->SetClip(music);
  musicSource->SetLoop(true);
  musicSource->Play();
  EXPECT_TRUE(musicSource->isPlaying());
  effectSource->PlayOneShot(click);
  StepFrames(2);
  EXPECT_TRUE(musicSource->isPlaying());
  musicSource->Stop();
  EXPECT_FALSE(musicSource->isPlaying());
  audio().UseSilentBackend();
}

TEST_F(AudioTest, NoSoundDeviceIsOneLogLineAndNoLibraryNoiseOnTheTerminal) {
  // ALSA is what a desktop without a sound server probes; the terminal is caught meanwhile.
  const char* before = std::getenv("SDL_AUDIODRIVER");
  const std::string saved = before ? before : "";
  ::setenv("SDL_AUDIODRIVER", "alsa", 1);
  const auto caught = dataDir() / "stderr.txt";
  // Sends text still buffered to the terminal, so that it does not land in the file.
  std::fflush(stderr);
  // A C library may write to descriptor 2 directly, so the descriptor itself is redirected and the
  // terminal kept in a duplicate.
  const int terminal = ::dup(2);
  const int file = ::open(caught.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  ASSERT_GE(file, 0);
  ::dup2(file, 2);
  engine::Log::Clear();
  const bool opened = audio().UseDeviceBackend();
  // Pushes what was caught into the file before descriptor 2 points to the terminal again.
  std::fflush(stderr);
  ::dup2(terminal, 2);
  ::close(terminal);
  ::close(file);
  if (before)
    ::setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");

  std::ifstream in(caught);
  // The extra parentheses keep this from being read as a function declaration.
  const std::string printed((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(printed.find("ALSA lib"), std::string::npos) << printed;
  // The check for library noise holds either way, but the log line for a missing device can be
  // seen only if opening failed.
  if (opened) {
    audio().UseSilentBackend();
    GTEST_SKIP() << "this machine has a sound card";
  }
  int off = 0;
  for (const auto& l : engine::Log::Lines())
    if (l.find("sound is off") != std::string::npos) ++off;
  EXPECT_EQ(off, 1);
  // The log was cleared just before the attempt, so this line must be the only one.
  EXPECT_EQ(engine::Log::Lines().size(), 1u);
}

}  // namespace
}  // namespace dusk::test
