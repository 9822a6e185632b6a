// The clothes position document: written and read back whole, every broken form refused with
// what is wrong, a broken resource never replacing a good document, and the recording tool.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "clothes_fixture.hpp"
#include "game/clothes/ToSavePos.hpp"
#include "game/frame/MyPath.hpp"

namespace clothestest {
namespace {

namespace fs = std::filesystem;

// Checks the clothes position data along three routes: text to document and back, resource folder
// to the store, and figure to document or file. The parse and store cases compare against one
// hand-built document. The store cases share the ClothesSavePos singleton and the engine's
// resource root, so they clear dataInfo before a lookup that must load, and the fixture puts the
// root back. Refusals are matched by a fragment of the error text, which ties these cases to the
// wording of the messages.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Two suits with uneven content: g1 has three of the five parts, one of them with an empty sprite
// name, and space12 has a single part. The gaps matter, because the store test asks for g1's CRArm
// and expects nullptr. Of the fractions, -0.02f is the one with no exact binary form.
game::SerClothesPos sample() {
  game::SerClothesPos doc;
  doc.AllClothesPos["g1"][BodyEnum::CBody] = {"g1_CBody", {0.f, -0.02f}};
  doc.AllClothesPos["g1"][BodyEnum::CLArm] = {"g1_CLArm", {-0.125f, 0.5f}};
  doc.AllClothesPos["g1"][BodyEnum::CLLeg] = {"", {0, 0}};
  doc.AllClothesPos["space12"][BodyEnum::CRLeg] = {"space12_CRLeg", {1.5f, -3.25f}};
  return doc;
}

TEST(ClothesPositions, ADocumentComesBackWholeFromItsText) {
  const game::SerClothesPos doc = sample();
  std::string err;
  std::optional<game::SerClothesPos> back = game::SerClothesPos::Parse(doc.Serialize(), &err);
  // An assertion that stops the test, since the next line dereferences the optional.
  ASSERT_TRUE(back) << err;
  EXPECT_EQ(*back, doc);
  // The written form is the one the readers expect: parts by name, positions as x and y.
  engine::Json j = engine::Json::parse(doc.Serialize());
  // The round trip would also pass if Serialize and Parse agreed on the wrong keys, so the raw
  // JSON is read here without Parse.
  EXPECT_EQ(j["AllClothesPos"]["g1"]["CLArm"]["sprName"], "g1_CLArm");
  EXPECT_FLOAT_EQ(j["AllClothesPos"]["g1"]["CLArm"]["clothesPos"]["x"].get<float>(), -0.125f);
  EXPECT_EQ(j["AllClothesPos"]["g1"]["CLLeg"]["sprName"], "");
}

TEST(ClothesPositions, MembersBesideXAndYAreIgnored) {
  std::string err;
  auto doc = game::SerClothesPos::Parse(
      R"({"AllClothesPos": {"d3": {"CBody": {"sprName": "d3_CBody", "clothesPos": {"x": 1, "y": 2, "z": 0, "magnitude": 2.2}}}}})",
      &err);
  ASSERT_TRUE(doc) << err;
  // The extra z and magnitude neither fail the parse nor alter the piece: x 1 and y 2 give {1, 2}.
  // The coordinates are written as JSON integers, so the reader has to accept those as well as
  // fractions.
  EXPECT_EQ(doc->AllClothesPos["d3"][BodyEnum::CBody], (game::ClothesPiese{"d3_CBody", {1, 2}}));
}

// The cases go down the nesting, from text that is not JSON through the root and the suit to the
// coordinates. Where a fragment includes the suit and part, the message must also say where the
// fault sits. A number in quotes, such as "1" for x, is refused and not converted.
TEST(ClothesPositions, EveryBrokenFormIsRefusedNamingWhatIsWrong) {
  struct Case {
    const char* text;
    const char* says;
  } cases[] = {
      {"", "not JSON"},
      {R"({"AllClothesPos": {"g1": )", "not JSON"},
      {"[1, 2]", "not an object"},
      {R"({"Clothes": {}})", "no \"AllClothesPos\""},
      {R"({"AllClothesPos": []})", "\"AllClothesPos\" is not an object"},
      {R"({"AllClothesPos": {"g1": 3}})", "suit \"g1\" is not an object"},
      {R"({"AllClothesPos": {"": {}}})", "empty name"},
      {R"({"AllClothesPos": {"g1": {"Hat": {"sprName": "", "clothesPos": {"x": 0, "y": 0}}}}})",
       "suit \"g1\", part \"Hat\" is not a body part"},
      {R"({"AllClothesPos": {"g1": {"CBody": "g1_CBody"}}})", "part \"CBody\" is not an object"},
      {R"({"AllClothesPos": {"g1": {"CBody": {"clothesPos": {"x": 0, "y": 0}}}}})", "\"sprName\" is missing"},
      {R"({"AllClothesPos": {"g1": {"CBody": {"sprName": 4, "clothesPos": {"x": 0, "y": 0}}}}})", "\"sprName\" is missing or not a string"},
      {R"({"AllClothesPos": {"g1": {"CBody": {"sprName": "g1_CBody"}}}})", "\"clothesPos\" is missing"},
      {R"({"AllClothesPos": {"g1": {"CRArm": {"sprName": "g1_CRArm", "clothesPos": {"x": 0}}}}})",
       "suit \"g1\", part \"CRArm\": \"clothesPos\" has no number \"y\""},
      {R"({"AllClothesPos": {"g1": {"CBody": {"sprName": "g1_CBody", "clothesPos": {"x": "1", "y": 0}}}}})", "no number \"x\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Declared inside the loop so that each case starts with an empty message; one left over from
    // the case before could otherwise satisfy the search.
    std::string err;
    EXPECT_FALSE(game::SerClothesPos::Parse(c.text, &err));
    EXPECT_NE(err.find(c.says), std::string::npos) << err;
  }
}

/// The store reads its resource from an assets folder of the test's own.
class StoreTest : public ClothesTest {
 protected:
  fs::path assets;
  // The root in use before the test. It belongs to a shared instance, so leaving it on the
  // temporary folder would send later lookups to a deleted directory.
  fs::path oldRoot;
  void SetUp() override {
    ClothesTest::SetUp();
    oldRoot = engine::Resources::instance().root();
    // The process id keeps test processes running side by side out of each other's folder.
    assets = fs::path(testing::TempDir()) / ("clothes_assets_" + std::to_string(::getpid()));
    fs::create_directories(assets);
  }
  // The root goes back before the folder it pointed at is deleted. The error_code form of
  // remove_all reports a failed deletion without throwing, so the base TearDown still runs.
  void TearDown() override {
    engine::Resources::instance().setRoot(oldRoot);
    std::error_code ec;
    fs::remove_all(assets, ec);
    ClothesTest::TearDown();
  }
  void resource(const std::string& text) {
    // The temporary stream is destroyed at the end of this statement, which closes the file before
    // the root is set. A second call truncates the file and replaces its text.
    std::ofstream(assets / "ClothesPosData.json", std::ios::binary) << text;
    engine::Resources::instance().setRoot(assets);
  }
  game::ClothesSavePos* store() { return game::MonoSingleton<game::ClothesSavePos>::Instances(); }
};

TEST_F(StoreTest, TheResourceIsReadOnFirstUseAndABrokenOneNeverReplacesAGoodDocument) {
  // With a document already held, DataInfo() would have no first read to make and the text written
  // below would go unused.
  store()->dataInfo.reset();
  resource(sample().Serialize());
  ASSERT_NE(store()->DataInfo(), nullptr);
  EXPECT_EQ(*store()->DataInfo(), sample());
  EXPECT_EQ(*store()->Piece("g1", BodyEnum::CLArm), (game::ClothesPiese{"g1_CLArm", {-0.125f, 0.5f}}));
  EXPECT_EQ(store()->Piece("g1", BodyEnum::CRArm), nullptr) << "a part the suit's record lacks";
  EXPECT_EQ(store()->Piece("g2", BodyEnum::CBody), nullptr) << "a suit the document lacks";

  // Well-formed JSON whose sprName is a number, so the refusal has to come from the check of the
  // document's form. ReadJson is called directly because DataInfo() already has a document to
  // return.
  resource(R"({"AllClothesPos": {"g1": {"CBody": {"sprName": 7}}}})");
  store()->ReadJson();
  ASSERT_NE(store()->DataInfo(), nullptr);
  EXPECT_EQ(*store()->DataInfo(), sample()) << "the good document is kept";
}

// A failed load must not leave an empty document behind: DataInfo() stays null, Piece finds
// nothing, and CreateJson without an argument returns an empty path.
TEST_F(StoreTest, NoResourceLeavesNoDocumentAndNothingCanBeLookedUp) {
  engine::Resources::instance().setRoot(assets);  // an assets folder without the document
  store()->dataInfo.reset();
  EXPECT_EQ(store()->DataInfo(), nullptr);
  EXPECT_EQ(store()->Piece("g1", BodyEnum::CBody), nullptr);
  EXPECT_TRUE(store()->CreateJson().empty()) << "nothing to write";
}

TEST_F(StoreTest, CreateJsonWritesTheDocumentIntoTheGamesFolderReplacingTheOldFile) {
  // The file name is appended without a separator, so this path has to end in one for the file to
  // land inside the folder.
  const std::string folder = game::MyPath::_MyPath();
  ASSERT_FALSE(folder.empty());
  // If the new text were written over this without truncation, the old tail would follow the JSON
  // and the parse below would fail.
  std::ofstream(folder + "ClothesPosData.json") << "an old file, longer than the new document will be ........................................................................................................................................................................................................................................................................................................................................................................................................................................................................................";
  game::SerClothesPos doc = sample();
  const std::string file = store()->CreateJson(&doc);
  EXPECT_EQ(file, folder + "ClothesPosData.json");
  std::string err;
  auto back = game::SerClothesPos::Parse(readFile(file), &err);
  ASSERT_TRUE(back) << err;
  EXPECT_EQ(*back, doc);
  EXPECT_FALSE(fs::exists(file + ".part")) << "no half-written file is left behind";
  EXPECT_EQ(*store()->DataInfo(), doc) << "the given document became the store's";
}

// ---------------------------------------------------------------------------- recording

TEST_F(ClothesTest, RecordingAFigureTakesEachPiecesSpriteAndPlaceAndLeavesMissingPiecesEmpty) {
  CharacterParts p = doll("Figure", 0, "vest");
  // A record holds x and y alone, so the z of 3 must not show up in the expected {0.25, -0.5}.
  p.go->transform().findDeep("CRArm")->setLocalPosition({0.25f, -0.5f, 3.f});
  game::SerClothesPos doc;
  std::string suit, err;
  ASSERT_TRUE(game::ToSavePos::Record(*p.go, doc, &suit, &err)) << err;
  EXPECT_EQ(suit, "vest");
  auto& parts = doc.AllClothesPos.at("vest");
  // The size is checked before the lookups below, because operator[] adds a missing part and would
  // hide its absence.
  ASSERT_EQ(parts.size(), 5u) << "every part has a record";
  EXPECT_EQ(parts[BodyEnum::CRArm], (game::ClothesPiese{"vest_CRArm", {0.25f, -0.5f}}));
  EXPECT_EQ(parts[BodyEnum::CBody].sprName, "vest_CBody");
  EXPECT_EQ(parts[BodyEnum::CLLeg], (game::ClothesPiese{"", {0, 0}})) << "no sprite: empty and at (0, 0)";

  // The same suit twice is refused and the document keeps its first record.
  p.go->transform().findDeep("CRArm")->setLocalPosition({9, 9, 0});
  EXPECT_FALSE(game::ToSavePos::Record(*p.go, doc, &suit, &err));
  EXPECT_NE(err.find("recorded already"), std::string::npos) << err;
  // Had the refused call still written, the arm would read (9, 9) here.
  EXPECT_EQ(doc.AllClothesPos.at("vest")[BodyEnum::CRArm].clothesPos, (Vec2{0.25f, -0.5f}));

  // A figure dressed in nothing gives no suit name to file a record under, so Record refuses it.
  CharacterParts bare = doll("Bare", 3, "");
  EXPECT_FALSE(game::ToSavePos::Record(*bare.go, doc, &suit, &err));
  EXPECT_NE(err.find("shows no suit"), std::string::npos) << err;
}

TEST_F(ClothesTest, TheToolRecordsAShippedDollIntoAFileAndLeavesABrokenFileAlone) {
  const fs::path file = fs::path(testing::TempDir()) / ("clothes_tool_" + std::to_string(::getpid()) + ".json");
  // A valid document with no suits: the tool starts from an existing file and adds to it.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << R"({"AllClothesPos": {}})";
  game::ToSavePos::Outcome r = game::ToSavePos::RecordTemplate(world(), "Characters/mao", file.string());
  ASSERT_TRUE(r.ok) << r.error;
  // The suit is named after the clothes the doll wears, not after its template: mao gives maoyi.
  EXPECT_EQ(r.suit, "maoyi");
  std::string err;
  auto doc = game::SerClothesPos::Parse(readFile(file), &err);
  ASSERT_TRUE(doc) << err;
  ASSERT_TRUE(doc->AllClothesPos.count("maoyi"));
  EXPECT_EQ(doc->AllClothesPos["maoyi"][BodyEnum::CBody], (game::ClothesPiese{"maoyi_CBody", {0, -0.02f}}));
  EXPECT_EQ(doc->AllClothesPos["maoyi"][BodyEnum::CLLeg].sprName, "maoyi_CLLeg");

  // A second figure grows the same file; the first one's record stays.
  r = game::ToSavePos::RecordTemplate(world(), "Characters/gou", file.string());
  ASSERT_TRUE(r.ok) << r.error;
  doc = game::SerClothesPos::Parse(readFile(file), &err);
  ASSERT_TRUE(doc) << err;
  // Both names must be there, so the tool has to read the old document and write it back along
  // with the new suit.
  EXPECT_TRUE(doc->AllClothesPos.count("maoyi") && doc->AllClothesPos.count("gouyi"));

  r = game::ToSavePos::RecordTemplate(world(), "Characters/gou", file.string());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("recorded already"), std::string::npos) << r.error;

  // This parses as JSON but fails as a document. The byte comparison below would catch even a
  // rewrite that only changed the spacing.
  const std::string broken = R"({"AllClothesPos": {"maoyi": 1}})";
  std::ofstream(file, std::ios::binary | std::ios::trunc) << broken;
  r = game::ToSavePos::RecordTemplate(world(), "Characters/mao", file.string());
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("suit \"maoyi\" is not an object"), std::string::npos) << r.error;
  EXPECT_EQ(readFile(file), broken) << "the broken file is not overwritten";

  // A different output path keeps the broken file from being the cause of the failure, which must
  // come from the unknown template.
  r = game::ToSavePos::RecordTemplate(world(), "Characters/nobody", (file.string() + ".new"));
  EXPECT_FALSE(r.ok);
  EXPECT_NE(r.error.find("no template"), std::string::npos) << r.error;
  fs::remove(file);
}

}  // namespace
}  // namespace clothestest
