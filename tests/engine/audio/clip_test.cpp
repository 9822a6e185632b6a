// Clips: found by path and by folder, with the right names and exact lengths from their
// headers; sound data loaded on demand; broken files refused with the file and the reason.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include <unistd.h>

#include "audio_test_support.hpp"
#include "engine/audio/audio_clip.hpp"
#include "engine/data/resources.hpp"

using namespace engine;
using engine::audio_test::FixtureAssets;
using engine::audio_test::LogCapture;

namespace {

// The fixture cases point the resource index at the test clips, load through it and compare with
// known values; the vanished-file case opens a clip directly, and the catalogue case reads the
// real assets. A clip goes through two stages: opening reads the header, then loadAudioData moves
// the load state from Unloaded to Loaded or Failed. The index is a shared instance with a cache,
// so FixtureAssets has to be built before the first load. A LogCapture sees only what is logged
// after it is built, so it stands just before the calls it watches.
struct ClipCase {
  const char* path;
  const char* name;
  const char* codec;
  int frequency;
  int channels;
  // A frame is one sample for each channel, so the length is frames over frequency whatever the
  // channel count: the stereo tick has 4800 frames at 48000 Hz, which is 0.1 s.
  int64_t frames;
  // True for long_tune alone: 96000 frames at 8000 Hz last 12 s, while the longest of the others,
  // beep, lasts 0.5 s.
  bool streamed;
};

// The sample counts are what sox wrote (see fixtures/make_fixtures.py).
const ClipCase kClips[] = {
    {"Sounds/beep", "beep", "pcm", 44100, 1, 22050, false},
    {"Sounds/chime", "chime", "vorbis", 22050, 1, 6615, false},
    {"Sounds/tick", "tick", "pcm", 48000, 2, 4800, false},
    {"Sounds/drum", "drum", "float", 44100, 2, 8820, false},
    {"Sounds/Sub/deep", "deep", "pcm", 44100, 1, 2205, false},
    {"Music/long_tune", "long_tune", "vorbis", 8000, 1, 96000, true},
};

TEST(AudioClip, HeaderGivesNameRateChannelsAndExactLength) {
  FixtureAssets assets;
  for (const ClipCase& c : kClips) {
    SCOPED_TRACE(c.path);
    auto clip = assets.clip(c.path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), c.name);
    EXPECT_EQ(clip->path(), c.path);
    EXPECT_EQ(clip->codec(), c.codec);
    EXPECT_EQ(clip->frequency(), c.frequency);
    EXPECT_EQ(clip->channels(), c.channels);
    EXPECT_EQ(clip->frames(), c.frames);
    EXPECT_DOUBLE_EQ(clip->length(), static_cast<double>(c.frames) / c.frequency);
    EXPECT_EQ(clip->streamed(), c.streamed) << "streamed only beyond " << AudioClip::kStreamAfterSeconds << " s";
    EXPECT_EQ(clip->loadState(), AudioDataLoadState::Unloaded) << "loading a clip reads its header only";
  }
}

TEST(AudioClip, FolderListsItsOwnClipsInPathOrderOnly) {
  FixtureAssets assets;
  auto clips = Resources::instance().loadAll<AudioClip>("Sounds");
  std::vector<std::string> names;
  for (auto& c : clips) names.push_back(c->name());
  // Sorted by path; the text file and the subfolder's clip are not part of "Sounds".
  EXPECT_EQ(names, (std::vector<std::string>{"beep", "chime", "drum", "tick"}));
  // The same objects as by path: the index caches them.
  EXPECT_EQ(clips[1].get(), Resources::instance().load<AudioClip>("Sounds/chime").get());
  // The order does not depend on what was loaded before.
  Resources::instance().clearCache();
  // With the cache just emptied, tick goes in first. A listing that followed the cache would now
  // start with tick, so beep in front shows that the order comes from the paths.
  Resources::instance().load<AudioClip>("Sounds/tick");
  auto again = Resources::instance().loadAll<AudioClip>("Sounds");
  ASSERT_EQ(again.size(), 4u);
  EXPECT_EQ(again.front()->name(), "beep");
  EXPECT_EQ(again.back()->name(), "tick");
  EXPECT_TRUE(Resources::instance().loadAll<AudioClip>("Nothing").empty());
}

TEST(AudioClip, PathsThatNameNoClipFailWithAReason) {
  FixtureAssets assets;
  std::string err;
  EXPECT_FALSE(Resources::instance().load<AudioClip>("Sounds/missing", &err));
  EXPECT_EQ(err, "no such resource");
  EXPECT_FALSE(Resources::instance().load<AudioClip>("Sounds/notes", &err)) << "a text file is no clip";
  // Seen from the fixture root this path leads back to the real beep file, so the refusal comes
  // from the step outside the root and not from a missing file.
  EXPECT_FALSE(Resources::instance().load<AudioClip>("../fixtures/Sounds/beep", &err)) << "paths stay inside assets";
  EXPECT_FALSE(Resources::instance().load<AudioClip>("Sounds/beep.wav", &err)) << "resource paths have no extension";
}

// The path is what load is given, without an extension; the file is the name on disk, with one;
// the reason is a piece of the error text. All three must appear in the error, so a new wording in
// the loader has to be copied here.
struct BrokenCase {
  const char* path;
  const char* file;
  const char* reason;
};

const BrokenCase kBroken[] = {
    {"Broken/not_audio", "not_audio.wav", "not a sound file"},
    {"Broken/empty", "empty.ogg", "the file is empty"},
    {"Broken/no_data", "no_data.wav", "no data chunk"},
    {"Broken/not_vorbis", "not_vorbis.ogg", "neither Vorbis nor Opus"},
    {"Broken/bad_crc", "bad_crc.ogg", "checksum does not match"},
    {"Broken/truncated", "truncated.ogg", "no whole page of sound"},
};

TEST(AudioClip, BrokenFilesAreRefusedNamingTheFileAndTheReason) {
  FixtureAssets assets;
  for (const BrokenCase& b : kBroken) {
    SCOPED_TRACE(b.path);
    LogCapture log;
    std::string err;
    EXPECT_FALSE(Resources::instance().load<AudioClip>(b.path, &err));
    EXPECT_NE(err.find(b.path), std::string::npos) << err;
    EXPECT_NE(err.find(b.file), std::string::npos) << err;
    EXPECT_NE(err.find(b.reason), std::string::npos) << err;
    EXPECT_EQ(log.count(b.reason), 1u) << "logged too, so a broken clip in a folder never vanishes silently";
  }
  // A folder with broken files still yields the good ones, in order.
  LogCapture log;
  // A refused file is reported again on the next load: the six rows above are tried once more and
  // give six new lines. Another broken file in this folder changes that count.
  auto clips = Resources::instance().loadAll<AudioClip>("Broken");
  ASSERT_EQ(clips.size(), 1u) << "only the garbled setup header passes the header check";
  EXPECT_EQ(clips[0]->name(), "corrupt_setup");
  EXPECT_EQ(log.count("audio clip Broken/"), 6u);
}

TEST(AudioClip, DataIsLoadedOnDemandAndDropped) {
  FixtureAssets assets;
  auto beep = assets.clip("Sounds/beep");
  ASSERT_TRUE(beep);
  EXPECT_TRUE(beep->bytes().empty());
  EXPECT_TRUE(beep->loadAudioData());
  EXPECT_EQ(beep->loadState(), AudioDataLoadState::Loaded);
  // The bytes are the file as it lies on disk, so the size to expect is the file's own and not one
  // worked out from the frames.
  EXPECT_EQ(beep->bytes().size(), std::filesystem::file_size(beep->file()));
  EXPECT_TRUE(beep->loadAudioData()) << "loading twice is free";
  beep->unloadAudioData();
  EXPECT_EQ(beep->loadState(), AudioDataLoadState::Unloaded);
  EXPECT_TRUE(beep->bytes().empty());

  // A streamed clip is read as it plays: loading checks the file, holds nothing.
  auto tune = assets.clip("Music/long_tune");
  ASSERT_TRUE(tune);
  EXPECT_TRUE(tune->loadAudioData());
  // Loaded together with empty bytes is a valid state for a streamed clip, so empty bytes alone do
  // not mean that loading is still to be done.
  EXPECT_EQ(tune->loadState(), AudioDataLoadState::Loaded);
  EXPECT_TRUE(tune->bytes().empty());
}

TEST(AudioClip, DataThatVanishedFromDiskFailsCleanly) {
  // The process id in the name keeps test processes that run side by side out of each other's
  // folder.
  const auto dir = std::filesystem::temp_directory_path() / ("dh-audio-clip-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const auto file = dir / "gone.wav";
  std::filesystem::copy_file(audio_test::fixtureRoot() + "/Sounds/beep.wav", file,
                             std::filesystem::copy_options::overwrite_existing);
  std::string err;
  // The header is read here, while the file still exists. The later failure therefore comes from
  // loadAudioData going back to the disk.
  auto clip = AudioClip::open(file, "Sounds/gone", err);
  ASSERT_TRUE(clip) << err;
  std::filesystem::remove_all(dir);
  LogCapture log;
  EXPECT_FALSE(clip->loadAudioData(&err));
  // Failed is kept apart from Unloaded, so a caller can tell a load that went wrong from one that
  // was never tried.
  EXPECT_EQ(clip->loadState(), AudioDataLoadState::Failed);
  EXPECT_NE(err.find("Sounds/gone"), std::string::npos) << err;
  EXPECT_NE(err.find("cannot be opened"), std::string::npos) << err;
  EXPECT_EQ(log.count("Sounds/gone"), 1u);
}

TEST(AudioClip, StreamingCanBeChosenByHandAndDropsDataLoadedTheOtherWay) {
  FixtureAssets assets;
  auto beep = assets.clip("Sounds/beep");
  ASSERT_TRUE(beep);
  ASSERT_TRUE(beep->loadAudioData());
  ASSERT_FALSE(beep->bytes().empty());
  beep->setStreamed(true);
  EXPECT_EQ(beep->loadState(), AudioDataLoadState::Unloaded);
  EXPECT_TRUE(beep->bytes().empty());
  EXPECT_TRUE(beep->loadAudioData());
  EXPECT_TRUE(beep->bytes().empty()) << "a streamed clip keeps no bytes";
  // The state is reset in this direction too, though there are no bytes to drop. If Loaded were
  // kept, the clip would claim to be in memory while holding nothing.
  beep->setStreamed(false);
  EXPECT_EQ(beep->loadState(), AudioDataLoadState::Unloaded);
  EXPECT_TRUE(beep->loadAudioData());
  EXPECT_EQ(beep->bytes().size(), std::filesystem::file_size(beep->file()));
}

// The real catalogue, once the sound tool has made it: every file is a clip we can read,
// with a length, and names are unique across the shared and the language folders.
TEST(AudioClip, CatalogueFoldersReadWhenPresent) {
  const std::filesystem::path assets = DH_ASSETS_DIR;
  if (!std::filesystem::is_directory(assets / "Sounds")) GTEST_SKIP() << "no assets/Sounds yet";
  Resources::instance().setRoot(assets);
  for (const char* lang : {"Sounds_zh", "Sounds_en"}) {
    SCOPED_TRACE(lang);
    const auto shared = Resources::instance().listFolder("Sounds", {".ogg", ".wav"});
    const auto own = Resources::instance().listFolder(lang, {".ogg", ".wav"});
    // The set starts afresh for each language: a name may occur in both language folders, but not
    // in one of them and the shared folder.
    std::set<std::string> names;
    size_t loaded = 0;
    for (const char* folder : {"Sounds", lang}) {
      for (auto& clip : Resources::instance().loadAll<AudioClip>(folder)) {
        EXPECT_GT(clip->length(), 0.0) << clip->path();
        EXPECT_TRUE(names.insert(clip->name()).second) << clip->name() << " twice";
        ++loaded;
      }
    }
    // loadAll leaves out files it cannot read, so the loop above would not notice them. Counting
    // the files by extension and comparing the totals does.
    EXPECT_EQ(loaded, shared.size() + own.size()) << "every file is a readable clip";
  }
}

}  // namespace
