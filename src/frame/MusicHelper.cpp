// SPDX-License-Identifier: MIT
#include "frame/MusicHelper.h"

#include "frame/LoadedObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/store/Prefs.h"

namespace game {

// Background music and effects run through two audio sources on one object, so changing or
// stopping the track leaves effects alone. GetInstance finds or builds that object, Awake creates
// the sources and Start applies the stored volumes. The play methods turn names into clips through
// LoadedObject, whose maps must be filled first.
MusicHelper* MusicHelper::m_Instance = nullptr;

static engine::StaticReset resetMusicHelper{[] { MusicHelper::m_Instance = nullptr; }};

MusicHelper* MusicHelper::GetInstance() {
  if (m_Instance) return m_Instance;
  // An existing "Global" object is reused as it is; only one created here is marked to survive
  // scene loads.
  engine::GameObject* global = engine::GameObject::Find("Global");
  if (!global) {
    global = engine::GameObject::Create("Global");
    engine::DontDestroyOnLoad(global);
  }
  global->GetOrAddComponent<MusicHelper>();  // Awake sets m_Instance
  return m_Instance;
}

void MusicHelper::Awake() {
  m_Instance = this;
  m_AudioBackGroundSource = gameObject()->AddComponent<engine::AudioSource>();
  m_AudioBackGroundSource->playOnAwake = false;
  m_AudioEffectSource = gameObject()->AddComponent<engine::AudioSource>();
  m_AudioEffectSource->playOnAwake = false;
  // Music can be asked for right after GetInstance, before Start has run, so the sources begin
  // with the field defaults of 0.5.
  m_AudioBackGroundSource->SetVolume(audioBackGroundVolume);
  m_AudioEffectSource->SetVolume(audioSourceEffect);
}

void MusicHelper::Start() {
  engine::Application::SetKeepScreenAwake(true);
  if (engine::Prefs::HasKey("AudioMusic"))
    audioBackGroundVolume = engine::Prefs::GetFloat("AudioMusic");
  else
    audioBackGroundVolume = 0.5f;
  m_AudioBackGroundSource->SetVolume(audioBackGroundVolume);
  if (engine::Prefs::HasKey("AudioYinXiao"))
    audioSourceEffect = engine::Prefs::GetFloat("AudioYinXiao");
  else
    audioSourceEffect = 0.5f;
  m_AudioEffectSource->SetVolume(audioSourceEffect);
}

void MusicHelper::OnDestroy() {
  // The check keeps a newer instance registered when an older one is destroyed after it.
  if (m_Instance == this) m_Instance = nullptr;
}

void MusicHelper::PlayMusic(const std::string& filepath, bool loop) {
  // The remembered name decides, not the state of the source, so asking again for the current
  // track does not rewind it.
  if (filepath == m_strMusicName) return;
  m_AudioBackGroundSource->SetClip(LoadedObject::getAudio(filepath));
  m_AudioBackGroundSource->SetLoop(loop);
  m_AudioBackGroundSource->Play();
  m_strMusicName = filepath;
}

void MusicHelper::StopMusic() {
  m_AudioBackGroundSource->Stop();
  // Forgetting the name lets PlayMusic start the same track again.
  m_strMusicName.clear();
}

bool MusicHelper::IsMusicPlaying() const { return m_AudioBackGroundSource->isPlaying(); }

void MusicHelper::PlayEffect(const std::string& filepath, int Sex, int value,
                             const std::string& ActionType) {
  std::string name = filepath;
  // With filepath "Hit", Sex 1 and value 3 the name becomes "Hitboy3"; with Sex 2, value 0 and
  // ActionType "Run" it becomes "HitgirlRun". Sex 0 leaves "Hit" unchanged.
  if (Sex == 1 || Sex == 2) {
    name += Sex == 1 ? "boy" : "girl";
    name += value != 0 ? std::to_string(value) : ActionType;
  } else if (Sex != 0) {
    return;
  }
  // A missing clip is logged by getAudio and nothing sounds.
  if (auto clip = LoadedObject::getAudio(name)) m_AudioEffectSource->PlayOneShot(clip);
}

void MusicHelper::SetAudioBackgroundVolumns(float value) {
  if (value > 1) return;
  m_AudioBackGroundSource->SetVolume(value);
  audioBackGroundVolume = value;
  engine::Prefs::SetFloat("AudioBackGroundVolume", value);
}

void MusicHelper::SetAudioEffectVolumns(float value) {
  if (value > 1) return;
  m_AudioEffectSource->SetVolume(value);
  audioSourceEffect = value;
  engine::Prefs::SetFloat("AudioSourceEffect", value);
}

}  // namespace game
