// SPDX-License-Identifier: MIT
#include "platform/audio/AudioClip.h"

#include <cmath>
#include <cstdint>
#include <cstring>

#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Math.h"
#include "platform/core/Resources.h"

namespace engine {
namespace {

// Turns encoded sound bytes into clips and maps clips to and from JSON fields. Bytes read from
// disk go through FromBytes, which uses the header parsers below to measure the play length
// without decoding the audio, and refuses bytes neither parser accepts. Tone writes a WAV image in
// memory and builds its clip directly, since it already knows the length. The codec at the end
// asks the AudioSystem for clips by name, so reading a field can load a file.
std::uint32_t Le32(const std::string& b, std::size_t at) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(b[at])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(b[at + 3])) << 24;
}

/// Length of a RIFF WAVE file in seconds; negative when it is not one.
double WavLength(const std::string& b) {
  if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) return -1;
  std::uint32_t byteRate = 0;
  std::size_t at = 12;
  // Each chunk is a 4-byte id, a 4-byte size and a body. A byte rate of 44100 with 88200 bytes of
  // data gives 2 seconds; data met before a byte rate is known gives -1.
  while (at + 8 <= b.size()) {
    const std::uint32_t size = Le32(b, at + 4);
    const std::size_t body = at + 8;
    if (b.compare(at, 4, "fmt ") == 0 && body + 16 <= b.size()) {
      byteRate = Le32(b, body + 8);
    } else if (b.compare(at, 4, "data") == 0) {
      if (byteRate == 0) return -1;
      // A size field larger than the rest of the file is cut to the bytes present, so a truncated
      // file is measured by the audio it holds.
      const std::size_t data = std::min<std::size_t>(size, b.size() - body);
      return static_cast<double>(data) / byteRate;
    }
    // Bodies are padded to an even length and the size leaves the pad byte out: a body of 5 bytes
    // moves on by 6.
    at = body + size + (size & 1);
  }
  return -1;
}

/// Length of an Ogg Vorbis file from its last granule position; negative when it is not one.
double OggLength(const std::string& b) {
  if (b.size() < 64 || b.compare(0, 4, "OggS") != 0) return -1;
  // The identification header follows the first page header (27 bytes + segment table).
  const std::size_t segments = static_cast<unsigned char>(b[26]);
  const std::size_t packet = 27 + segments;
  if (packet + 16 > b.size() || b.compare(packet + 1, 6, "vorbis") != 0) return -1;
  // A type byte, "vorbis", 4 version bytes and 1 channel byte come before the sample rate, which
  // puts it at offset 12.
  const std::uint32_t rate = Le32(b, packet + 12);
  if (rate == 0) return -1;
  // Searches backwards for the last page header. Starting 14 bytes before the end keeps the
  // granule, bytes 6 to 13 of a header, inside the string.
  for (std::size_t at = b.size() - 14; at > 0; --at) {
    if (b.compare(at, 4, "OggS") != 0) continue;
    std::uint64_t granule = 0;
    // Stored low byte first, so the highest byte is shifted in first. A granule of 96000 at 48000
    // Hz means 2 seconds.
    for (int i = 7; i >= 0; --i)
      granule = granule << 8 | static_cast<unsigned char>(b[at + 6 + static_cast<std::size_t>(i)]);
    return static_cast<double>(granule) / rate;
  }
  return -1;
}

void Put32(std::string& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b += static_cast<char>(v >> (8 * i) & 0xff);
}
void Put16(std::string& b, std::uint16_t v) {
  b += static_cast<char>(v & 0xff);
  b += static_cast<char>(v >> 8);
}

}  // namespace

AudioClip::AudioClip(std::string name, std::string resource, std::string bytes, float lengthSeconds)
    : name_(std::move(name)),
      resource_(std::move(resource)),
      bytes_(std::move(bytes)),
      length_(lengthSeconds) {}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::string bytes,
                                                std::string resource) {
  double length = WavLength(bytes);
  if (length < 0) length = OggLength(bytes);
  if (length < 0) {
    Log::Error("audio clip \"" + (resource.empty() ? name : resource) +
               "\" is neither a WAV nor an Ogg Vorbis file");
    return nullptr;
  }
  return std::make_shared<AudioClip>(std::move(name), std::move(resource), std::move(bytes),
                                     static_cast<float>(length));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file,
                                           std::string resource) {
  auto bytes = Resources::ReadFile(file);
  if (!bytes) {
    Log::Error("audio clip file cannot be read: " + file.string());
    return nullptr;
  }
  return FromBytes(file.stem().string(), std::move(*bytes),
                   resource.empty() ? file.string() : std::move(resource));
}

std::shared_ptr<AudioClip> AudioClip::Tone(std::string name, float seconds, float hz, float slide,
                                           float volume) {
  constexpr std::uint32_t kRate = 22050;
  // Negative seconds become 0 frames, which leaves a bare 44-byte header; one second gives 22050
  // frames and 44100 data bytes.
  const std::uint32_t frames = static_cast<std::uint32_t>(std::max(0.f, seconds) * kRate);
  std::string b;
  b.reserve(44 + frames * 2);
  b += "RIFF";
  Put32(b, 36 + frames * 2);
  b += "WAVEfmt ";
  Put32(b, 16);
  Put16(b, 1);  // PCM
  Put16(b, 1);  // mono
  Put32(b, kRate);
  Put32(b, kRate * 2);
  Put16(b, 2);
  Put16(b, 16);
  b += "data";
  Put32(b, frames * 2);
  double phase = 0;
  for (std::uint32_t i = 0; i < frames; ++i) {
    const double t = static_cast<double>(i) / frames;
    const double f = hz * (1 + (slide - 1) * t);
    // Adding up the phase step by step keeps the wave continuous while the pitch slides.
    phase += 2 * kPi * f / kRate;
    // Stays at 1 until the last twentieth of the tone, then falls in a line: at t = 0.975 it is
    // 0.5.
    const double fade = std::min(1.0, (1 - t) * 20);  // no click at the end
    const double s = std::sin(phase) * volume * fade;
    Put16(b, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(s * 32767))));
  }
  return std::make_shared<AudioClip>(name, "", std::move(b), static_cast<float>(frames) / kRate);
}

bool FieldCodec<AudioClipPtr>::Read(const Json& j, AudioClipPtr& v, FieldContext& ctx) {
  if (j.is_null()) {
    v.reset();
    return true;
  }
  if (!j.is_string()) return false;
  const auto name = j.get<std::string>();
  v = Engine::Exists() ? Engine::Instance().Service<AudioSystem>().FindClip(name) : nullptr;
  // A missing clip is reported here but still counts as read; false is kept for JSON that is
  // neither null nor a string.
  if (!v) ctx.errors.push_back(ctx.where + ": audio clip \"" + name + "\" not found");
  return true;
}

// Prefers the name the AudioSystem caches the clip under, as that is what Read looks up.
Json FieldCodec<AudioClipPtr>::Write(const AudioClipPtr& v, FieldContext&) {
  if (!v) return nullptr;
  if (Engine::Exists())
    if (auto* audio = Engine::Instance().FindService<AudioSystem>())
      if (auto name = audio->NameOf(v); !name.empty()) return name;
  return v->resource().empty() ? v->name() : v->resource();
}

}  // namespace engine
