/*
 * Turns the settings into JSON text and back: Load passes the stored text to Parse, and Save
 * stores what ToText builds. Parse starts from the defaults and overwrites only what passes its
 * check, so one bad value does not cost the others. A missing member is skipped silently.
 */
#include "game/frame/GrownUpSettings.hpp"

#include "engine/core/json.hpp"
#include "engine/core/log.hpp"
#include "game/frame/PlayerPrefs.hpp"

namespace game {

namespace {
void readVolume(const engine::Json& doc, const char* name, float& out) {
  auto it = doc.find(name);
  if (it == doc.end()) return;
  // The type is tested first because get throws on a non-number. Both ends are allowed: 0 and 1
  // pass, while 1.5 leaves out as it was.
  if (!it->is_number() || it->get<double>() < 0 || it->get<double>() > 1) {
    engine::log::warn("settings: \"{}\" is not a volume from 0 to 1 ({}); full volume", name, it->dump());
    return;
  }
  out = it->get<float>();
}
}  // namespace

GrownUpSettings GrownUpSettings::Parse(std::string_view text) {
  GrownUpSettings s;
  // The false turns exceptions off, so malformed text comes back as a discarded value.
  engine::Json doc = engine::Json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    engine::log::warn("settings: the stored text is not a JSON object; the defaults are used");
    return s;
  }
  readVolume(doc, "musicVolume", s.musicVolume);
  readVolume(doc, "soundVolume", s.soundVolume);
  if (auto it = doc.find("language"); it != doc.end()) {
    // The "?" sends a non-string to the warning below; an empty string would pass as a valid
    // choice.
    const std::string v = it->is_string() ? it->get<std::string>() : std::string("?");
    if (v.empty() || v == "zh" || v == "en") {
      s.language = v;
    } else {
      engine::log::warn("settings: language {} is none of \"zh\", \"en\" or \"\"; the system's is used", it->dump());
    }
  }
  return s;
}

std::string GrownUpSettings::ToText() const {
  engine::Json doc = engine::Json::object();
  doc["musicVolume"] = musicVolume;
  doc["soundVolume"] = soundVolume;
  doc["language"] = language;
  return doc.dump();
}

GrownUpSettings GrownUpSettings::Load() {
  const PlayerPrefs::ReadResult r = PlayerPrefs::Read(kKey);
  if (r.state != PlayerPrefs::ReadState::Found) return {};
  return Parse(r.value);
}

bool GrownUpSettings::Save() const { return PlayerPrefs::SetString(kKey, ToText()); }

}  // namespace game
