// The shared enumerations are data: their names name assets and their numbers are stored.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/enum.hpp"
#include "game/audio/SoundType.hpp"
#include "game/frame/SceneNameType.hpp"

namespace game {
namespace {

TEST(SharedEnums, EverySoundNamesItsCatalogueEntry) {
  // The catalogue the sound generator writes lists index and name in SoundType order; a
  // value whose name differs would play nothing.
  std::ifstream in(std::string(DH_TEST_SOURCE_DIR) + "/../tools/sounds/catalogue.txt");
  ASSERT_TRUE(in) << "catalogue missing";
  std::vector<std::pair<int, std::string>> catalogue;
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    int index = -1;
    std::string name;
    fields >> index >> name;
    catalogue.emplace_back(index, name);
  }
  const auto& entries = engine::enumTable<SoundType>().entries;
  ASSERT_EQ(entries.size(), 78u);
  ASSERT_EQ(catalogue.size(), entries.size());
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].second, static_cast<int64_t>(i));
    EXPECT_EQ(catalogue[i].first, static_cast<int>(i));
    EXPECT_EQ(catalogue[i].second, entries[i].first);
  }
}

TEST(SharedEnums, RoomMusicNamesFollowTheRoomNames) {
  // Room music is the room's name in lower case plus "_Bg".
  for (SceneNameType room : {SceneNameType::Apartment, SceneNameType::Princess_Room, SceneNameType::Sports_Room,
                             SceneNameType::Ins_Room, SceneNameType::Ocean_Room, SceneNameType::Space_Room,
                             SceneNameType::Royal_Room, SceneNameType::Ice_Room, SceneNameType::Bopu_Room}) {
    std::string name = engine::enumName(room);
    for (char& ch : name) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    EXPECT_TRUE(engine::enumParse<SoundType>(name + "_Bg")) << name;
  }
}

}  // namespace
}  // namespace game
