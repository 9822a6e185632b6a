// The paint book's rules that need no house: the next colour chosen, the palette table, the
// description and piece names, the outline edges of a mesh, the voice after a suit appears
// and the analytics name of a finished picture.
#include <gtest/gtest.h>

#include "game/paint/EdgeTest.hpp"
#include "game/paint/NumPaintGlobal.hpp"
#include "game/paint/PaintInfo.hpp"
#include "game/paint/PaintSvgs.hpp"
#include "game/paint/SuiteShadow.hpp"

namespace painttest {
namespace {

using game::PaintSvgs;
namespace paint = game::paint;

// NextArea numbers colours from 1 while the vector is indexed from 0, and 0 is its answer for no
// open colour. The search starts at `now` itself, so a colour that is still open keeps being
// chosen; only when nothing from there up is open does it walk down.
TEST(PaintRules, NextAreaSearchesUpwardsFirstThenDownwards) {
  struct Case {
    std::vector<bool> open;  // colour k open at index k - 1
    int now;
    int want;
  } cases[] = {
      {{true, true, true}, 1, 1},                          // the build: the lowest open
      {{false, true, true}, 1, 2},                         // colour 1 done at opening
      {{true, true, false, false, true}, 3, 5},            // 3 finished with 1, 2, 5 open: up to 5
      {{true, true, false, false, false}, 5, 2},           // the highest finished: the highest below
      {{true, false, false, true}, 2, 4},                  // up before down even when down is nearer
      {{false, false, false}, 2, 0},                       // nothing open: nothing chosen
      {{true}, 1, 1},
      {{false, true}, 7, 2},                               // a number beyond the colours starts at the last
      {{}, 1, 0},
  };
  for (const Case& c : cases) {
    // The flags are spelt out as digits, so a failing third case reads "open 11001, now 3".
    std::string open;
    for (bool b : c.open) open += b ? '1' : '0';
    EXPECT_EQ(PaintSvgs::NextArea(c.open, c.now), c.want) << "open " << open << ", now " << c.now;
  }
}

// The text between the comma and the first dot is skipped: "g1,x.FF0000.00ff00.0000FF" yields
// three colours, not four. Index 0 of the result belongs to colour 1, and the digits may be in
// either case.
TEST(PaintRules, PaletteLineIsTheExactNameInColourOrder) {
  // The order of the rows matters: a search by prefix would stop at "g10" and return two colours
  // for "g1" instead of three. The "g2" row has its stray carriage return in mid-line, where
  // trimming the line's end would not remove it.
  const std::string table =
      "g10,x.111111.222222\n"
      "g1,x.FF0000.00ff00.0000FF\r\n"
      "g11,x.ABCDEF\n"
      "g2,4.123456\r.654321\n";
  auto g1 = paint::PaletteColors(table, "g1");
  ASSERT_EQ(g1.size(), 3u) << "g1 never takes the line of g10";
  EXPECT_EQ(g1[0], (engine::Color{1, 0, 0, 1}));
  EXPECT_EQ(g1[1], (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(g1[2], (engine::Color{0, 0, 1, 1})) << "the carriage return after the last colour is not part of it";
  auto g10 = paint::PaletteColors(table, "g10");
  ASSERT_EQ(g10.size(), 2u);
  EXPECT_NEAR(g10[1].r, 0x22 / 255.f, 1e-6f);
  auto g2 = paint::PaletteColors(table, "g2");
  ASSERT_EQ(g2.size(), 2u);
  EXPECT_NEAR(g2[0].r, 0x12 / 255.f, 1e-6f) << "characters after the six digits do not count";
  EXPECT_NEAR(g2[1].b, 0x21 / 255.f, 1e-6f);
  // Each kind of miss gives an empty list, so a caller cannot tell an unknown name from an empty
  // table or a malformed row.
  EXPECT_TRUE(paint::PaletteColors(table, "g3").empty());
  EXPECT_TRUE(paint::PaletteColors(table, "g").empty()) << "a prefix of a name is no name";
  EXPECT_TRUE(paint::PaletteColors(table, "").empty());
  EXPECT_TRUE(paint::PaletteColors("", "g1").empty());
  EXPECT_TRUE(paint::PaletteColors("g1\n", "g1").empty()) << "a line without its field";
}

// Above three colours the count is n / 2 rounded up, so it drops from 3 to 2 between three and
// four colours; 5 gives 3 and 7 gives 4.
TEST(PaintRules, ConstraintCountIsTheColourCountUpToThreeThenTheUpperHalf) {
  const std::pair<int, int> cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 2}, {5, 3}, {6, 3}, {7, 4}, {12, 6}};
  for (auto [n, want] : cases) EXPECT_EQ(paint::ConstraintCount(n), want) << n << " colours";
}

TEST(PaintRules, HexColours) {
  EXPECT_EQ(paint::ParseHexColor("#767676"), (engine::Color{0x76 / 255.f, 0x76 / 255.f, 0x76 / 255.f, 1}));
  EXPECT_EQ(paint::ParseHexColor("ffffff\r"), engine::Color::white());
  // Five digits are too few, and in the second string the sixth character is no hex digit. Both
  // give an empty result rather than a partly read colour.
  EXPECT_FALSE(paint::ParseHexColor("#12345"));
  EXPECT_FALSE(paint::ParseHexColor("12345g"));
}

TEST(PaintRules, BooksFoldersAndPieceNames) {
  // The book is the name without its trailing digits, and a name with none is its own book. Folder
  // builds on the same split.
  EXPECT_EQ(paint::Book("g23"), "g");
  EXPECT_EQ(paint::Book("space19"), "space");
  EXPECT_EQ(paint::Book("ice"), "ice");
  EXPECT_EQ(paint::Folder("royal7"), "Paint/royal/royal7");
  EXPECT_EQ(paint::Stem("col3_collar_0.svg"), "col3_collar_0");
  EXPECT_EQ(paint::Stem("col3_collar_0"), "col3_collar_0");
  // A stem is split at underscores: letters with a number, a free name, then the kind, where 0 is
  // an area, 1 a label and 2 a decoration. The letters are not checked and further fields are
  // ignored. Number 0 passes for a decoration but not for an area.
  struct Case {
    const char* stem;
    bool ok;
    game::PieceName::Kind kind;
    int num;
  } cases[] = {
      {"col3_collar_0", true, game::PieceName::Kind::Area, 3},
      {"col12_a_1", true, game::PieceName::Kind::Label, 12},
      {"dec0_dot_2", true, game::PieceName::Kind::Decoration, 0},
      {"abc7_x_0_extra", true, game::PieceName::Kind::Area, 7},
      {"col3_collar", false, {}, 0},             // two fields
      {"col_x_0", false, {}, 0},                 // no colour number
      {"colx_x_1", false, {}, 0},
      {"col0_x_0", false, {}, 0},                // numbers start at 1
  };
  for (const Case& c : cases) {
    std::string err;
    auto p = paint::ParsePieceName(c.stem, err);
    EXPECT_EQ(p.has_value(), c.ok) << c.stem << ": " << err;
    if (!c.ok) {
      EXPECT_NE(err.find(c.stem), std::string::npos) << "the error names the piece";
      continue;
    }
    // EXPECT does not end the test, so a row wrongly rejected must be skipped here before the
    // empty optional is read.
    if (!p) continue;
    EXPECT_EQ(p->kind, c.kind) << c.stem;
    EXPECT_EQ(p->num, c.num) << c.stem;
  }
}

TEST(PaintRules, DescriptionsReadOrSayWhatIsWrong) {
  std::string err;
  auto ok = paint::ParseInfo(R"({"width": 10, "height": 20, "line": {"x": 1, "y": 2, "n": "line.svg"},
                                 "items": [{"x": 3, "y": 4, "n": "col1_a_0.svg"}]})",
                             "t", err);
  ASSERT_TRUE(ok) << err;
  EXPECT_FLOAT_EQ(ok->height, 20);
  EXPECT_EQ(ok->line.n, "line.svg");
  ASSERT_EQ(ok->items.size(), 1u);
  EXPECT_FLOAT_EQ(ok->items[0].y, 4);
  // Each text is paired with a fragment its error must contain. A number written as a string is
  // refused, not converted, and a name with folders in it is refused so that it cannot lead out of
  // the picture's folder.
  const std::pair<const char*, const char*> bad[] = {
      {"[1]", "not a JSON object"},
      {R"({"items": []})", "\"line\""},
      {R"({"line": {"x": 1, "y": 2, "n": "l.svg"}})", "\"items\""},
      {R"({"line": {"x": 1, "y": 2, "n": "l.svg"}, "items": [{"x": "1", "y": 2, "n": "a_b_0"}]})", "item 0"},
      {R"({"line": {"x": 1, "y": 2, "n": "l.svg"}, "items": [{"x": 1, "y": 2}]})", "\"n\""},
      {R"({"line": {"x": 1, "y": 2, "n": "../../Sounds/click1.svg"}, "items": []})", "plain file name"},
      {"{", "parse"},
  };
  for (auto [text, want] : bad) {
    // The string is shared by all rows; a message left from the previous one could otherwise
    // satisfy the search below.
    err.clear();
    EXPECT_FALSE(paint::ParseInfo(text, "Paint/t/t1/infos", err)) << text;
    EXPECT_NE(err.find(want), std::string::npos) << text << " -> " << err;
  }
}

TEST(PaintRules, OutlineEdgesAreThoseOfOneTriangle) {
  // A square of two triangles: four outline edges, the diagonal shared.
  engine::Mesh2D square;
  square.vertices = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  square.triangles = {0, 1, 2, 0, 2, 3};
  // Two triangles have six sides, and the shared diagonal is listed once, which leaves five edges.
  // An outline edge carries the same face in both slots, so differing faces mark a shared one.
  auto all = game::EdgeTest::BuildEdges(4, square.triangles);
  ASSERT_EQ(all.size(), 5u);
  int shared = 0;
  for (const game::Edge& e : all)
    if (e.faceIndex[0] != e.faceIndex[1]) {
      ++shared;
      // The diagonal may be stored as 0-2 or 2-0, so its ends are sorted before comparing.
      EXPECT_EQ(std::minmax(e.vertexIndex[0], e.vertexIndex[1]), std::minmax(0, 2));
    }
  EXPECT_EQ(shared, 1);
  EXPECT_EQ(game::EdgeTest::BuildManifoldEdges(square).size(), 4u);
  // A frame with a square hole: the outer four and the inner four edges.
  engine::Mesh2D frame;
  frame.vertices = {{0, 0}, {3, 0}, {3, 3}, {0, 3}, {1, 1}, {2, 1}, {2, 2}, {1, 2}};
  // Eight triangles have 24 sides: eight edges shared by two triangles use up 16, and the other
  // eight form the two outlines.
  frame.triangles = {0, 1, 5, 0, 5, 4, 1, 2, 6, 1, 6, 5, 2, 3, 7, 2, 7, 6, 3, 0, 4, 3, 4, 7};
  EXPECT_EQ(game::EdgeTest::BuildManifoldEdges(frame).size(), 8u);
}

TEST(PaintRules, VoiceAfterASuitAppearsByTheRoomsCount) {
  using V = game::SuiteShadow::Voice;
  // The finished count comes first, then the total. Equality of the two is decided before the
  // special counts, so 19 of 19 is the end while 19 of 20 is spoken. The last flag is set only
  // together with `spoken` and picks the clip.
  struct Case {
    int c, t;
    bool zh;
    bool all, spoken, p56;
  } cases[] = {
      {3, 24, false, false, true, false},  {3, 24, true, false, true, false},   // paint23_ in both languages
      {10, 24, true, false, true, false},  {6, 24, false, false, true, false},  // 6 in English: paint23_
      {6, 24, true, false, true, true},    {19, 20, true, false, true, true},   // 6 and 19 in Chinese: paint56_
      {19, 20, false, false, true, false}, {4, 24, false, false, false, false}, // 4: praise only
      {1, 24, true, false, false, false},  {24, 24, false, true, false, false}, // the last one of the book
      {19, 19, true, true, false, false},  {3, 3, false, true, false, false},   // the end wins over 3 and 19
  };
  for (const Case& c : cases) {
    V v = game::SuiteShadow::VoiceFor(c.c, c.t, c.zh);
    EXPECT_EQ(v.allFinished, c.all) << c.c << "/" << c.t << (c.zh ? " zh" : " en");
    EXPECT_EQ(v.spoken, c.spoken) << c.c << "/" << c.t << (c.zh ? " zh" : " en");
    EXPECT_EQ(v.paint56, c.p56) << c.c << "/" << c.t << (c.zh ? " zh" : " en");
  }
}

TEST(PaintRules, FinishEventNamesJoinRoomLabelCountAndUnit) {
  EXPECT_EQ(game::NumPaintGlobal::FinishEventName(game::SceneNameType::Princess_Room, 3), "公主房涂色完成3个");
  EXPECT_EQ(game::NumPaintGlobal::FinishEventName(game::SceneNameType::Ocean_Room, 12), "地中海房涂色完成12个");
  // This room has no label, so the name starts directly with the common words instead of failing.
  EXPECT_EQ(game::NumPaintGlobal::FinishEventName(game::SceneNameType::Space_Room, 1), "涂色完成1个");
}

}  // namespace
}  // namespace painttest
