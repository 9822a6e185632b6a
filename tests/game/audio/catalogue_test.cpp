// The sound catalogue: the committed clips give exactly the 78 sounds in each language, the
// voices from the language's folder; and content errors (a name that is no sound, a name met
// twice, a file that is no sound) are logged with the clip and its folder and left out.
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "audio_fixture.hpp"
#include "engine/data/resources.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;
using audiotest::AudioTest;

// The voice lines: the only clips that differ between the languages.
const std::set<std::string> kVoices = {"allFinished_", "apartmentOutSide_", "howPaint_", "paint23_",
                                       "paint56_",     "playPaint_",        "welcome_",  "zoomIn_",
                                       "biaoyang1",    "biaoyang2",         "biaoyang3"};

struct LanguageCase {
  const char* code;
  bool chinese;
  const char* voiceFolder;
};

const LanguageCase kLanguages[] = {
    {"zh", true, "Sounds_zh"}, {"zh_TW", true, "Sounds_zh"}, {"en", false, "Sounds_en"}, {"fr", false, "Sounds_en"}};

class Catalogue : public AudioTest {};

TEST_F(Catalogue, EachLanguageGetsExactlyThe78SoundsWithItsOwnVoices) {
  for (const LanguageCase& c : kLanguages) {
    SCOPED_TRACE(c.code);
    restartWorld();
    setLanguage(c.code);
    EXPECT_EQ(AudioManager::IsChinese(), c.chinese);
    frametest::LogCapture log;
    AudioManager* m = manager();
    EXPECT_FALSE(log.contains("sound catalogue")) << log.text();

    const std::vector<SoundType> all = engine::enumValues<SoundType>();
    ASSERT_EQ(all.size(), 78u);
    EXPECT_EQ(m->myAudioClip.size(), 78u);
    for (SoundType t : all) {
      const std::string name = engine::enumName(t);
      SCOPED_TRACE(name);
      auto it = m->myAudioClip.find(t);
      ASSERT_NE(it, m->myAudioClip.end());
      ASSERT_TRUE(it->second);
      EXPECT_EQ(it->second->name(), name);
      const std::string folder = kVoices.count(name) ? c.voiceFolder : AudioManager::kSharedFolder;
      EXPECT_EQ(it->second->path(), folder + "/" + name);
      EXPECT_EQ(it->second.path, it->second->path());
      EXPECT_GT(it->second->length(), 0.0);
    }
  }
}

TEST_F(Catalogue, TheTwoLanguagesReallyDifferInTheirVoices) {
  auto zh = AudioManager::BuildCatalogue(AudioManager::CatalogueFolders(true));
  auto en = AudioManager::BuildCatalogue(AudioManager::CatalogueFolders(false));
  EXPECT_EQ(AudioManager::CatalogueFolders(true), (std::vector<std::string>{"Sounds", "Sounds_zh"}));
  EXPECT_EQ(AudioManager::CatalogueFolders(false), (std::vector<std::string>{"Sounds", "Sounds_en"}));
  for (const std::string& voice : kVoices) {
    SoundType t = *engine::enumParse<SoundType>(voice);
    EXPECT_NE(zh.at(t)->file(), en.at(t)->file()) << voice;
  }
  EXPECT_EQ(zh.at(SoundType::click1).get(), en.at(SoundType::click1).get()) << "shared clips are one asset";
}

// A private assets folder with content mistakes in it; the index points there while it lives.
class BrokenAssets {
 public:
  explicit BrokenAssets(const std::string& root) : root_(root), previous_(engine::Resources::instance().root()) {
    fs::create_directories(root_ / "Sounds");
    fs::create_directories(root_ / "Sounds_en");
  }
  ~BrokenAssets() { engine::Resources::instance().setRoot(previous_); }
  BrokenAssets(const BrokenAssets&) = delete;
  BrokenAssets& operator=(const BrokenAssets&) = delete;

  /// Copies a real clip of the game's assets under another name.
  void copy(const std::string& from, const std::string& to) {
    fs::copy_file(previous_ / from, root_ / to, fs::copy_options::overwrite_existing);
  }
  void write(const std::string& to, const std::string& bytes) { std::ofstream(root_ / to, std::ios::binary) << bytes; }
  void use() { engine::Resources::instance().setRoot(root_); }

 private:
  fs::path root_;
  fs::path previous_;
};

struct ErrorCase {
  const char* what;
  const char* expected;  ///< a piece of the logged error that names the clip and its folder
};

const ErrorCase kErrors[] = {
    {"a name that is no SoundType", "clip \"notASound\" in folder \"Sounds\""},
    {"names are matched exactly, case included", "clip \"Click3\" in folder \"Sounds\""},
    {"the same name twice in one folder", "clip \"click2\" in folder \"Sounds\" (Sounds/click2.wav)"},
    {"the same name in the shared and the language folder", "clip \"click1\" in folder \"Sounds_en\""},
    {"a file that is no sound", "clip \"bell\" in folder \"Sounds\" cannot be read"},
};

TEST_F(Catalogue, ContentErrorsAreLoggedWithClipAndFolderAndTheClipIsLeftOut) {
  BrokenAssets assets(root() + "/assets");
  assets.copy("Sounds/click1.ogg", "Sounds/click1.ogg");
  assets.copy("Sounds/click2.ogg", "Sounds/click2.ogg");
  assets.copy("Sounds/click3.ogg", "Sounds/click2.wav");  // not a WAV inside, but never read
  assets.copy("Sounds/click3.ogg", "Sounds/Click3.ogg");
  assets.copy("Sounds/click4.ogg", "Sounds/notASound.ogg");
  assets.write("Sounds/bell.ogg", "this is no sound at all");
  assets.write("Sounds/readme.txt", "not a clip: ignored");
  assets.copy("Sounds_en/welcome_.ogg", "Sounds_en/click1.ogg");
  assets.copy("Sounds_en/welcome_.ogg", "Sounds_en/welcome_.ogg");
  assets.use();

  frametest::LogCapture log;
  AudioManager* m = manager();
  for (const ErrorCase& c : kErrors) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(log.contains(c.expected)) << log.text();
  }
  EXPECT_FALSE(log.contains("readme")) << "files that are not clips are not the catalogue's business";
  EXPECT_TRUE(log.contains("75 of 78 sounds have no clip")) << log.text();

  std::vector<std::string> names;
  for (const auto& [t, clip] : m->myAudioClip) names.push_back(engine::enumName(t) + "=" + clip->path());
  EXPECT_EQ(names,
            (std::vector<std::string>{"click1=Sounds/click1", "click2=Sounds/click2", "welcome_=Sounds_en/welcome_"}))
      << "the first of two same names is kept";
  EXPECT_EQ(m->myAudioClip.at(SoundType::click2)->file().extension(), ".ogg");

  // The game goes on: what is there plays, what was left out warns.
  EXPECT_TRUE(m->PlaySound(SoundType::click1, true, false));
  EXPECT_FALSE(m->PlaySound(SoundType::bell, true, false));
  EXPECT_TRUE(log.contains("bell声音不存在"));
  step(framesFor(1.0));
  EXPECT_EQ(idle().size(), 1u);
}

}  // namespace
}  // namespace game
