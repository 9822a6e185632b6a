// The saved document: its stored text, reading, migration, the moments it is written, and
// what happens when the store holds something unreadable or cannot be used at all.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/data/dump.hpp"
#include "frame_fixture.hpp"
#include "game/frame/MyDataInfo.hpp"
#include "game/frame/SaveReadInfo.hpp"

namespace game {
namespace {

using R = SceneNameType;

// The text a first run stores, and what the first later save stores.
const std::string kFirstRunText =
    R"({"firstInGame":false,"OpenGameTimes":0,"GetInRoom":0,)"
    R"("unlockSuites":{"Princess_Room":[],"Sports_Room":[],"Ins_Room":[],"Ocean_Room":[]},)"
    R"("finishenArea":{},"hitScale":true,"wentInScene":[],"InPaintSceneTimes":0,"dateVersion":0,)"
    R"("isOpenedPrivacy":false,"storeVersion_ios":null})";
// Differs from the first-run text in three places: four more room lists, dateVersion 2, and
// "0.0.1" in place of null. The tests compare whole strings, so member order and spacing are part
// of the stored format.
const std::string kMigratedText =
    R"({"firstInGame":false,"OpenGameTimes":0,"GetInRoom":0,)"
    R"("unlockSuites":{"Princess_Room":[],"Sports_Room":[],"Ins_Room":[],"Ocean_Room":[],)"
    R"("Space_Room":[],"Royal_Room":[],"Ice_Room":[],"Bopu_Room":[]},)"
    R"("finishenArea":{},"hitScale":true,"wentInScene":[],"InPaintSceneTimes":0,"dateVersion":2,)"
    R"("isOpenedPrivacy":false,"storeVersion_ios":"0.0.1"})";

// The tests reach the keeper in two ways: through the singleton lookup, which also migrates the
// document, or as a plain component when the state before that matters.
class SavedData : public frametest::FrameTest {
 protected:
  // The reference belongs to the current world, so call this again after restartWorld.
  SaveReadInfo& keeper() { return *MonoSingleton<SaveReadInfo>::Instances(); }
  // A keeper placed by hand: no lookup, so Init (the migration) has not run.
  SaveReadInfo& bareKeeper() { return *world().createObject("Saves")->addComponent<SaveReadInfo>(); }
};

// --- the stored text ---------------------------------------------------------------------------

TEST_F(SavedData, AFirstRunStoresVersionZeroAndTheNextSaveStoresVersionTwo) {
  // The lookup alone creates and stores the document; DataInfo has not been called yet when the
  // next line reads the store.
  SaveReadInfo& k = keeper();
  EXPECT_EQ(stored("data"), kFirstRunText) << "created and stored on first use, before the migration";
  MyDataInfo& d = k.DataInfo();
  EXPECT_EQ(d.dateVersion, 2) << "the migration ran in memory";
  EXPECT_EQ(stored("data"), kFirstRunText) << "the migration does not save";
  // The first save after the migration is what brings the version-2 values into the store.
  EXPECT_TRUE(k.CreateJson());
  EXPECT_EQ(stored("data"), kMigratedText);
  EXPECT_FALSE(storedHas("data.unreadable"));
}

TEST_F(SavedData, EveryFieldGoesOutAndComesBackInOrder) {
  // Nearly every member is moved off its starting value, so one that is dropped in writing or
  // reading shows up in the final comparison.
  MyDataInfo d = MyDataInfo::NewDocument();
  d.firstInGame = true;
  d.OpenGameTimes = -3;
  d.GetInRoom = 12;
  d.unlockSuites[R::Ocean_Room] = {"Ocean_suit2", "Ocean_suit1"};
  d.unlockSuites[R::Bopu_Room] = {"波普_1"};
  d.finishenArea["Princess_suit1"] = {"area3", "area1"};
  d.finishenArea["Ice_suit2"] = {};
  d.hitScale = false;
  d.wentInScene = {R::Sports_Room, R::Space_Room, R::Princess_Room};
  d.InPaintSceneTimes = 4;
  d.dateVersion = 2;
  d.isOpenedPrivacy = true;
  d.storeVersion_ios = "1.4.0";

  // Lists keep the order they were filled in, so Ocean_suit2 stays ahead of Ocean_suit1, while the
  // finishenArea keys come out sorted, Ice_suit2 first although it was added last. Rooms are names
  // as keys but numbers in wentInScene: Sports, Space and Princess give [2,7,1].
  const std::string text = d.ToJson();
  EXPECT_EQ(text, R"({"firstInGame":true,"OpenGameTimes":-3,"GetInRoom":12,)"
                  R"("unlockSuites":{"Princess_Room":[],"Sports_Room":[],"Ins_Room":[],)"
                  R"("Ocean_Room":["Ocean_suit2","Ocean_suit1"],"Bopu_Room":["波普_1"]},)"
                  R"("finishenArea":{"Ice_suit2":[],"Princess_suit1":["area3","area1"]},"hitScale":false,)"
                  R"("wentInScene":[2,7,1],"InPaintSceneTimes":4,"dateVersion":2,"isOpenedPrivacy":true,)"
                  R"("storeVersion_ios":"1.4.0"})");
  // Reading can succeed and still report members it had to skip, so the list is checked besides
  // the result.
  std::vector<std::string> problems;
  std::optional<MyDataInfo> back = MyDataInfo::FromJson(text, &problems);
  ASSERT_TRUE(back);
  EXPECT_TRUE(problems.empty());
  EXPECT_EQ(*back, d);
}

TEST_F(SavedData, ReadingKeepsConstructorValuesForMissingMembersAndIgnoresUnknownOnes) {
  // Members in another order, one unknown, several missing.
  std::optional<MyDataInfo> d = MyDataInfo::FromJson(
      R"({"wentInScene":[2,7],"comment":"from a newer game","dateVersion":1,"firstInGame":true,"storeVersion_ios":null})");
  ASSERT_TRUE(d);
  EXPECT_EQ(d->wentInScene, (std::vector<R>{R::Sports_Room, R::Space_Room}));
  EXPECT_EQ(d->dateVersion, 1);
  EXPECT_TRUE(d->firstInGame);
  EXPECT_TRUE(d->hitScale) << "a missing hitScale reads as true, so the paint hint still plays";
  EXPECT_TRUE(d->unlockSuites.empty()) << "the constructor's value, not the first-run lists";
  EXPECT_EQ(d->GetInRoom, 0);
  EXPECT_FALSE(d->storeVersion_ios);
  EXPECT_EQ(d->ToJson().find("comment"), std::string::npos) << "unknown members are not kept";

  // A member set to null is "no value" as well.
  std::optional<MyDataInfo> nulls = MyDataInfo::FromJson(R"({"hitScale":null,"unlockSuites":null,"GetInRoom":null})");
  ASSERT_TRUE(nulls);
  // Equality with a default-constructed document shows that null leaves the constructor's values
  // alone; NewDocument would differ, since it carries the four first-run lists.
  EXPECT_EQ(*nulls, MyDataInfo{});
}

TEST_F(SavedData, VisitedRoomsAreStoredAsNumbersAndReadBackAsRooms) {
  // Seeded before the keeper is looked up, because the lookup reads the store. Version 2 keeps the
  // migration from changing the document.
  seed("data", R"({"wentInScene":[2,7],"dateVersion":2,"storeVersion_ios":"0.0.1"})");
  SaveReadInfo& k = keeper();
  EXPECT_EQ(k.DataInfo().wentInScene, (std::vector<R>{R::Sports_Room, R::Space_Room}));
  // The Apartment's number is 0, so the stored list grows from [2,7] to [2,7,0].
  k.DataInfo().wentInScene.push_back(R::Apartment);
  ASSERT_TRUE(k.CreateJson());
  EXPECT_NE(stored("data").find(R"("wentInScene":[2,7,0])"), std::string::npos) << stored("data");
}

TEST_F(SavedData, ANameThatIsNotUtf8DoesNotStopTheSave) {
  SaveReadInfo& k = keeper();
  // The byte 0xFF cannot occur in valid UTF-8, so a strict JSON writer would refuse this key and
  // the whole save with it.
  k.DataInfo().finishenArea[std::string("pic\xff")] = {"a"};
  EXPECT_TRUE(k.CreateJson());
  std::optional<MyDataInfo> back = MyDataInfo::FromJson(stored("data"));
  ASSERT_TRUE(back);
  // EF BF BD is the UTF-8 form of U+FFFD. The rest of the name survives, but the original byte is
  // lost, so the key read back differs from the one in memory.
  EXPECT_EQ(back->finishenArea.count("pic\xef\xbf\xbd"), 1u) << "written with a replacement character";
}

// --- migration ---------------------------------------------------------------------------------

TEST_F(SavedData, MigrationBringsOlderDocumentsToVersionTwo) {
  struct Case {
    const char* what;
    std::string storedText;
    std::vector<R> expectedRooms;
    std::vector<std::string> princessSuites;
    bool privacy;
    std::string storeVersion;
  };
  const std::vector<R> four = {R::Princess_Room, R::Sports_Room, R::Ins_Room, R::Ocean_Room};
  // The order matters: the rooms are compared in the order the document's map yields them, not in
  // the order they were added.
  const std::vector<R> eight = {R::Princess_Room, R::Sports_Room, R::Ins_Room, R::Ocean_Room,
                                R::Space_Room,    R::Royal_Room,  R::Ice_Room, R::Bopu_Room};
  // The steps depend on the version found. Version 0 gets the missing rooms and the version-2
  // values, version 1 just the values, version 2 nothing. The values overwrite what was stored:
  // isOpenedPrivacy goes back to false and "9.9" becomes "0.0.1". In the last case two rooms are
  // listed and three are missing, which makes five.
  const Case cases[] = {
      {"version 0 gains four rooms and the version-2 values",
       R"({"unlockSuites":{"Princess_Room":["P1"],"Sports_Room":[],"Ins_Room":[],"Ocean_Room":[]},"dateVersion":0,"isOpenedPrivacy":true})",
       eight,
       {"P1"},
       false,
       "0.0.1"},
      {"version 1 gains only the version-2 values; its rooms are left alone",
       R"({"unlockSuites":{"Princess_Room":["P1","P2"],"Sports_Room":[],"Ins_Room":[],"Ocean_Room":[]},"dateVersion":1,"isOpenedPrivacy":true,"storeVersion_ios":"9.9"})",
       four,
       {"P1", "P2"},
       false,
       "0.0.1"},
      {"version 2 is left as it is",
       R"({"unlockSuites":{"Princess_Room":[]},"dateVersion":2,"isOpenedPrivacy":true,"storeVersion_ios":"1.2.0"})",
       {R::Princess_Room},
       {},
       true,
       "1.2.0"},
      {"a version-0 document that already lists a new room keeps that room's suites",
       R"({"unlockSuites":{"Princess_Room":["P1"],"Ice_Room":["Ice1"]},"dateVersion":0})",
       {R::Princess_Room, R::Space_Room, R::Royal_Room, R::Ice_Room, R::Bopu_Room},
       {"P1"},
       false,
       "0.0.1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The world is restarted before seeding, because a keeper that goes away saves its document
    // and would overwrite the seeded text.
    restartWorld();
    seed("data", c.storedText);
    MyDataInfo& d = keeper().DataInfo();
    EXPECT_EQ(d.dateVersion, 2);
    std::vector<R> rooms;
    for (const auto& [room, suites] : d.unlockSuites) rooms.push_back(room);
    EXPECT_EQ(rooms, c.expectedRooms);
    EXPECT_EQ(d.unlockSuites[R::Princess_Room], c.princessSuites);
    // Five rooms occur in just the last case, the one whose Ice_Room list must survive the adding
    // of its neighbours.
    if (c.expectedRooms.size() == 5) {
      EXPECT_EQ(d.unlockSuites[R::Ice_Room], std::vector<std::string>{"Ice1"});
    }
    EXPECT_EQ(d.isOpenedPrivacy, c.privacy);
    EXPECT_EQ(d.storeVersion_ios.value_or("<none>"), c.storeVersion);
    EXPECT_EQ(stored("data"), c.storedText) << "the migration itself does not save";
  }
}

// --- when it is written ------------------------------------------------------------------------

TEST_F(SavedData, SavingBeforeAnythingWasReadReadsFirst) {
  // Nothing stored: the save creates the first-run document and stores it.
  SaveReadInfo& fresh = bareKeeper();
  // A keeper placed by hand holds no document until something asks for one, so the save below has
  // to fetch it first. Writing without reading could replace stored progress with an empty
  // document.
  EXPECT_FALSE(fresh.HasDataInfo());
  EXPECT_TRUE(fresh.CreateJson());
  EXPECT_TRUE(fresh.HasDataInfo());
  EXPECT_EQ(stored("data"), kFirstRunText);

  // Something stored: the save writes back what was read, in the stored form.
  restartWorld();
  seed("data", R"({"GetInRoom":5,"extra":1,"firstInGame":true})");
  SaveReadInfo& later = bareKeeper();
  // A null pointer means the same as no argument: save the document the keeper holds or, as here,
  // the one it first has to read.
  EXPECT_TRUE(later.CreateJson(nullptr));
  std::optional<MyDataInfo> back = MyDataInfo::FromJson(stored("data"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetInRoom, 5);
  EXPECT_TRUE(back->firstInGame);
  // The seeded text had its members in another order and one unknown member. Matching the
  // re-serialized document shows that the save wrote the full standard form and not the old text.
  EXPECT_EQ(stored("data"), back->ToJson());
}

TEST_F(SavedData, SavingAGivenDocumentMakesItTheDocumentAndSettingOneDoesNotSave) {
  SaveReadInfo& k = keeper();
  MyDataInfo& live = k.DataInfo();
  MyDataInfo other = MyDataInfo::NewDocument();
  other.GetInRoom = 9;
  // The given document is copied into the one the keeper already holds, so the object stays where
  // it is and the earlier reference stays valid.
  EXPECT_TRUE(k.CreateJson(other));
  EXPECT_EQ(live.GetInRoom, 9) << "references handed out earlier see the new document";
  EXPECT_EQ(MyDataInfo::FromJson(stored("data"))->GetInRoom, 9);

  MyDataInfo unsaved;
  unsaved.GetInRoom = 33;
  // Changes memory only: the keeper now answers 33 while the store still holds 9.
  k.DataInfo(unsaved);
  EXPECT_EQ(k.DataInfo().GetInRoom, 33);
  EXPECT_EQ(MyDataInfo::FromJson(stored("data"))->GetInRoom, 9);

  // Saving the live document through its own reference works too.
  live.InPaintSceneTimes = 2;
  // Source and destination are the same object here, so the save must not clear or replace its
  // document before it has read the argument.
  EXPECT_TRUE(k.CreateJson(&live));
  EXPECT_EQ(MyDataInfo::FromJson(stored("data"))->InPaintSceneTimes, 2);
}

TEST_F(SavedData, TheDocumentIsSavedWhenTheKeeperStopsOrTheAppLeaves) {
  struct Case {
    const char* what;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*act)(engine::World&, SaveReadInfo&);
  };
  const Case cases[] = {
      {"keeper disabled", [](engine::World&, SaveReadInfo& k) { k.setEnabled(false); }},
      {"object deactivated", [](engine::World&, SaveReadInfo& k) { k.gameObject().setActive(false); }},
      {"object destroyed",
       [](engine::World& w, SaveReadInfo& k) {
         w.destroy(&k.gameObject());
         // Destruction is completed by the next step. A step of zero length does that without
         // letting game time pass.
         w.step(0);
       }},
      {"app sent to the background", [](engine::World& w, SaveReadInfo&) { w.notifyPause(true); }},
      {"app quits", [](engine::World& w, SaveReadInfo&) { w.notifyQuit(); }},
  };
  int round = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    restartWorld();
    SaveReadInfo& k = keeper();
    // The store outlives each restart, so every round writes a new number. With a fixed one, the
    // value saved in round 1 would make round 2 pass without any save.
    k.DataInfo().GetInRoom = ++round;
    // Confirms that the change is still in memory only, so the check after the act can be met just
    // by a save made there.
    ASSERT_NE(MyDataInfo::FromJson(stored("data"))->GetInRoom, round);
    c.act(world(), k);
    EXPECT_EQ(MyDataInfo::FromJson(stored("data"))->GetInRoom, round);
  }
  // The end of play (the world going away) saves as well.
  MonoSingleton<SaveReadInfo>::Instances()->DataInfo().InPaintSceneTimes = 77;
  restartWorld();
  EXPECT_EQ(MyDataInfo::FromJson(stored("data"))->InPaintSceneTimes, 77);
}

TEST_F(SavedData, ANewKeeperAfterADestroyedOneReadsWhatItSaved) {
  SaveReadInfo* first = &keeper();
  // The handle shows that the first keeper is really gone; otherwise the second lookup could
  // return it, and the test would read memory instead of the store.
  engine::Handle<SaveReadInfo> firstHandle(first);
  first->DataInfo().unlockSuites[R::Royal_Room].push_back("Royal_suit1");
  world().destroy(&first->gameObject());
  step();
  ASSERT_FALSE(firstHandle);
  SaveReadInfo* second = &keeper();
  EXPECT_EQ(second->DataInfo().unlockSuites[R::Royal_Room], std::vector<std::string>{"Royal_suit1"});
}

// --- unreadable texts and an unusable store ----------------------------------------------------

TEST_F(SavedData, AnUnreadableTextStartsANewDocumentAndIsKept) {
  // Two kinds of unusable text: some do not parse, such as the object cut off in the middle or the
  // one with trailing words, and some are valid JSON but not an object, such as the array and
  // null. Both kinds must be treated alike.
  const char* texts[] = {"{\"GetInRoom\": 4, ", "[1, 2]", "", "null", "\"data\"", "{\"a\":1} trailing"};
  for (const char* bad : texts) {
    SCOPED_TRACE(bad);
    restartWorld();
    // The order matters. The restart lets the old keeper save first, then the store is closed so
    // that its folder can be deleted. Without the empty folder, the copy from the previous round
    // would still be there and the next one would go under a numbered name.
    PlayerPrefs::Close();
    std::filesystem::remove_all(dataFolder());
    seed("data", bad);
    // Started before the keeper is looked up, because that lookup is when the text is read and the
    // warning is written.
    frametest::LogCapture log;
    SaveReadInfo& k = keeper();
    MyDataInfo expected = MyDataInfo::NewDocument();
    MyDataInfo& d = k.DataInfo();
    // Four lists from the new document and four from the migration, which runs on it as on any
    // version-0 document.
    EXPECT_EQ(d.unlockSuites.size(), 8u) << "a new document (then migrated)";
    EXPECT_EQ(d.GetInRoom, 0);
    EXPECT_EQ(stored("data"), bad) << "left in place until the next save";
    EXPECT_EQ(stored("data.unreadable"), bad) << "and a copy kept";
    EXPECT_TRUE(log.contains("data.unreadable")) << log.text();
    EXPECT_TRUE(k.CreateJson());
    EXPECT_EQ(stored("data"), kMigratedText);
    EXPECT_EQ(stored("data.unreadable"), bad) << "the copy outlives the save";
  }
}

TEST_F(SavedData, EachDifferentUnreadableTextGetsItsOwnCopy) {
  seed("data", "first bad");
  keeper().DataInfo();
  // The restart saves a good document over the bad text, so each new text is seeded after it.
  restartWorld();
  seed("data", "second bad");
  keeper().DataInfo();
  restartWorld();
  seed("data", "first bad");  // the same text again is not copied twice
  keeper().DataInfo();
  // The first copy takes the plain name and the next different one the suffix .2. The third round
  // finds its text already kept under the plain name, so no .3 appears.
  EXPECT_EQ(stored("data.unreadable"), "first bad");
  EXPECT_EQ(stored("data.unreadable.2"), "second bad");
  EXPECT_FALSE(storedHas("data.unreadable.3"));
}

TEST_F(SavedData, ADocumentReadInPartKeepsWhatItCanAndKeepsTheText) {
  const std::string text =
      R"({"GetInRoom":"three","hitScale":false,"wentInScene":[2,99,"x",7],)"
      R"("unlockSuites":{"Princess_Room":["P1",5],"Attic":["A1"]},"dateVersion":2,"storeVersion_ios":"0.0.1"})";
  // Damage is handled piece by piece. "three" is no number, so GetInRoom stays 0; 99 and "x" are
  // no rooms, so [2,99,"x",7] becomes the rooms 2 and 7; the 5 is dropped from Princess_Room's
  // list, and the unknown Attic goes altogether. Version 2 keeps the migration from adding rooms
  // to the count.
  seed("data", text);
  frametest::LogCapture log;
  MyDataInfo& d = keeper().DataInfo();
  EXPECT_EQ(d.GetInRoom, 0) << "the unreadable member keeps the constructor's value";
  EXPECT_FALSE(d.hitScale);
  EXPECT_EQ(d.wentInScene, (std::vector<R>{R::Sports_Room, R::Space_Room}));
  EXPECT_EQ(d.unlockSuites.size(), 1u);
  EXPECT_EQ(d.unlockSuites[R::Princess_Room], std::vector<std::string>{"P1"});
  // The whole text is kept even though most of it was read, since the next save would lose the
  // skipped parts for good.
  EXPECT_EQ(stored("data.unreadable"), text);
  EXPECT_TRUE(log.contains("GetInRoom")) << log.text();
  EXPECT_TRUE(log.contains("Attic")) << log.text();
}

TEST_F(SavedData, AStoreThatCannotBeOpenedLeavesPlayGoingInMemory) {
  // Progress from an earlier run sits in the store; then the store becomes unusable.
  seed("data", R"({"GetInRoom":7,"dateVersion":2,"storeVersion_ios":"0.0.1"})");
  // Closing releases the file so that it can be moved, and makes the next access open the store
  // again, which is when the folder in its place is noticed.
  PlayerPrefs::Close();
  const std::string file = dataFolder() + "/prefs.sqlite3";
  const std::string aside = root() + "/prefs-aside";
  std::filesystem::rename(file, aside);
  std::filesystem::create_directory(file);  // a folder where the file should be

  frametest::LogCapture log;
  SaveReadInfo& k = keeper();
  MyDataInfo& d = k.DataInfo();
  EXPECT_EQ(d.dateVersion, 2) << "a new document in memory";
  EXPECT_EQ(d.GetInRoom, 0);
  // Differs from the stored 7, so the end of the test can tell which of the two values won.
  d.GetInRoom = 1;
  EXPECT_FALSE(k.CreateJson()) << "the save reports that it did not happen";
  EXPECT_TRUE(log.contains("not a file")) << "the reason is logged: " << log.text();
  EXPECT_TRUE(log.contains("not saved")) << log.text();

  d.wentInScene.push_back(R::Ice_Room);
  EXPECT_FALSE(k.CreateJson());
  // Two saves have failed by now, but the message is logged once, so a long game without a store
  // does not flood the log.
  EXPECT_EQ(log.count("saved game: not saved"), 1) << "one line, not one per save: " << log.text();

  // The store comes back: the stored progress is read and what was played meanwhile is
  // added to it; a readable stored document is never replaced by one made without it.
  std::filesystem::remove(file);
  // The folder has to be removed before the file can take its name back. The keeper is not told;
  // it finds the working store at its next save.
  std::filesystem::rename(aside, file);
  // The save reads the stored document before it writes. GetInRoom 7 from the store wins over the
  // 1 counted in memory, and the Ice_Room visit, which the store lacked, is added.
  EXPECT_TRUE(k.CreateJson());
  std::optional<MyDataInfo> back = MyDataInfo::FromJson(stored("data"));
  ASSERT_TRUE(back);
  EXPECT_EQ(back->GetInRoom, 7) << "the earlier progress is kept";
  EXPECT_EQ(back->wentInScene, std::vector<R>{R::Ice_Room}) << "and this play's visit added";
  // The reference taken while the store was unusable still points to the live document, whose
  // contents have been replaced by the merged ones.
  EXPECT_EQ(d.GetInRoom, 7) << "the document in memory is the stored one now";
  EXPECT_FALSE(storedHas("data.unreadable")) << "nothing needed rescuing";
}

TEST_F(SavedData, NoDataFolderAtAllIsHandledToo) {
  std::filesystem::create_directories(root());
  { std::ofstream(root() + "/plain") << "x"; }
  // The path runs through a regular file, so the folder can neither exist nor be created. The file
  // is written in a block of its own above, which closes it before this point.
  useDataFolder(root() + "/plain/data");
  frametest::LogCapture log;
  SaveReadInfo& k = keeper();
  // Eight lists show that the document was both created and migrated although nothing could be
  // read or stored.
  EXPECT_EQ(k.DataInfo().unlockSuites.size(), 8u);
  EXPECT_FALSE(k.CreateJson());
  EXPECT_FALSE(log.text().empty());
  restartWorld();  // the save on teardown fails quietly, without a crash
}

// --- the state dump ----------------------------------------------------------------------------

TEST_F(SavedData, TheDumpShowsTheSavedDocument) {
  // No keeper exists yet and the store is empty. The dump is a debugging view, so looking at the
  // state must not change it.
  EXPECT_TRUE(engine::dumpWorld(world())["savedDocument"].is_null()) << "nothing stored, nothing made";
  EXPECT_FALSE(storedHas("data")) << "the dump creates no document";

  seed("data", kFirstRunText);
  // With a stored document but no keeper, the dump shows the text as stored, still at version 0,
  // because no migration has run.
  EXPECT_EQ(engine::dumpWorld(world())["savedDocument"].dump(), kFirstRunText);

  SaveReadInfo& k = keeper();
  // Changed without saving, so a 3 in the dump must come from the keeper's memory; the store still
  // says 0.
  k.DataInfo().GetInRoom = 3;
  engine::Json dumped = engine::dumpWorld(world())["savedDocument"];
  EXPECT_EQ(dumped["dateVersion"], 2) << "the document in memory, migrated";
  EXPECT_EQ(dumped["GetInRoom"], 3);
}

}  // namespace
}  // namespace game
