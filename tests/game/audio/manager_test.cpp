// The sound manager on the clock backend with the real catalogue: pooled effect players and
// their end-watch, OnComplete, stopping (one, all, stale handles), volumes, the music fade
// and switch, and the manager surviving a scene load.
#include <memory>
#include <string>
#include <vector>

#include "audio_fixture.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/reflect.hpp"
#include "engine/data/scene_file.hpp"
#include "game/audio/AudioSourceItem.hpp"

namespace game {
namespace {

using audiotest::AudioTest;
using engine::AudioSource;

// Adds nothing to AudioTest, whose manager(), step(), inUse() and idle() drive these tests; the
// separate name only groups the effect tests in the results.
class Effects : public AudioTest {};

// The length is in seconds, ready for framesFor. at() throws for a type that is not in the map, so
// don't call this for a clip the test has erased.
double lengthOf(AudioManager* m, SoundType t) { return m->myAudioClip.at(t)->length(); }

// Follows two overlapping uses from start to end. Players leave the idle list at the front and
// come back at its end, so the order in which clips finish decides which player is taken next.
TEST_F(Effects, TwoEffectsUseTwoPlayersAndTheOneThatEndedFirstIsReusedFirst) {
  AudioManager* m = manager();
  const double longLength = lengthOf(m, SoundType::compoundFood);
  const double shortLength = lengthOf(m, SoundType::click1);
  // The click must end while the long clip is still sounding. Without this gap the expected idle
  // order {b, a} would not be certain.
  ASSERT_GT(longLength, shortLength + 0.2) << "the test needs one clearly longer clip";

  // The two flags are autoKill and loop, in that order: this sound gives its player back at its
  // end and plays once.
  SoundHandle longOne = m->PlaySound(SoundType::compoundFood, true, false);
  SoundHandle shortOne = m->PlaySound(SoundType::click1, true, false);
  ASSERT_TRUE(longOne);
  ASSERT_TRUE(shortOne);
  // The raw pointers are kept for comparing players later, when the handles have turned false but
  // the same objects sit in the idle list.
  AudioSourceItem* a = longOne.player();
  AudioSourceItem* b = shortOne.player();
  EXPECT_NE(a, b);
  for (AudioSourceItem* p : {a, b}) {
    EXPECT_EQ(p->gameObject().name(), "MyAudioSource");
    EXPECT_EQ(p->transform().parent(), &m->transform());
    ASSERT_TRUE(p->audioSource);
    EXPECT_TRUE(p->audioSource->isPlaying());
  }
  EXPECT_EQ(a->audioSource->clip()->name(), "compoundFood");
  EXPECT_EQ(inUse(), (std::vector<AudioSourceItem*>{a, b}));
  EXPECT_TRUE(idle().empty());

  int longDone = 0, shortDone = 0;
  // Listeners belong to one use of a player, so they can only be added once PlaySound has handed
  // out the handle.
  longOne->OnComplete.add([&] { ++longDone; });
  shortOne->OnComplete.add([&] {
    ++shortDone;
    // Raised before the player goes back: the handle still reaches it here.
    EXPECT_TRUE(shortOne);
  });

  // The click ends in exactly the frame whose time reaches its length.
  step(framesFor(shortLength) - 1);
  // One frame short of the clip's length nothing may have happened yet; the single step below is
  // the one that ends it.
  EXPECT_EQ(shortDone, 0);
  EXPECT_EQ(inUse().size(), 2u);
  step();
  EXPECT_EQ(shortDone, 1);
  EXPECT_FALSE(shortOne) << "the use is over once the player is back";
  EXPECT_EQ(inUse(), (std::vector<AudioSourceItem*>{a}));
  EXPECT_EQ(idle(), (std::vector<AudioSourceItem*>{b}));

  // stepUntil gives the number of frames it took, so a result below zero means the condition was
  // never met.
  ASSERT_GE(stepUntil([&] { return longDone > 0; }), 0);
  EXPECT_EQ(idle(), (std::vector<AudioSourceItem*>{b, a}));
  EXPECT_TRUE(inUse().empty());
  // An extra second of frames gives a second, unwanted raise the time to show up in the counters.
  step(framesFor(1.0));
  EXPECT_EQ(shortDone, 1) << "OnComplete is raised once per use";
  EXPECT_EQ(longDone, 1);

  SoundHandle third = m->PlaySound(SoundType::click2, true, false);
  EXPECT_EQ(third.player(), b) << "the first idle player is the one that ended first";
  // Players are children of the manager, so its child count is the number of players ever made,
  // idle ones included.
  EXPECT_EQ(m->transform().childCount(), 2) << "no third player was made";
  EXPECT_EQ(b->audioSource->clip()->name(), "click2");
  EXPECT_EQ(idle(), (std::vector<AudioSourceItem*>{a}));
}

// The listener runs while its own player is still in use, so a sound started inside it cannot be
// given that player and a second one is made. Only after the listeners have run does the first
// player go back.
TEST_F(Effects, AListenerThatChainsASoundGetsAnotherPlayerAndTheFirstStillGoesBack) {
  AudioManager* m = manager();
  SoundHandle hint = m->PlaySound(SoundType::click1, true, false);
  AudioSourceItem* first = hint.player();
  // Declared outside the listener because the handle and the counter are written through
  // references in later frames and read after the listener has returned.
  SoundHandle praise;
  int praiseDone = 0;
  hint->OnComplete.add([&] {
    praise = m->PlaySound(SoundType::biaoyang1, true, false);
    praise->OnComplete.add([&] { ++praiseDone; });
    // Added to the first player while its listeners run: it belongs to a use that is over.
    first->OnComplete.add([] { ADD_FAILURE() << "a listener outlived its use"; });
  });
  // Waits for the handle to turn false rather than for the listener to run, since the checks below
  // need the player to be back in the idle list.
  ASSERT_GE(stepUntil([&] { return !hint; }), 0);
  ASSERT_TRUE(praise);
  EXPECT_NE(praise.player(), first);
  EXPECT_EQ(idle(), (std::vector<AudioSourceItem*>{first}));
  // The list has to be emptied after the raise, not before it. Otherwise the listener added during
  // the raise would stay and fire when click3 ends on this player.
  EXPECT_EQ(first->OnComplete.count(), 0u);
  ASSERT_GE(stepUntil([&] { return praiseDone > 0; }), 0);

  // The first player is reused for a click; nothing from the old use fires at its end.
  SoundHandle click = m->PlaySound(SoundType::click3, true, false);
  // Both players are idle by now, but the first came back before the one that played the praise,
  // so it is at the front.
  EXPECT_EQ(click.player(), first);
  step(framesFor(lengthOf(m, SoundType::click3)) + 2);
  EXPECT_EQ(praiseDone, 1);
}

// One row of the table below: the two flags given to PlaySound and what isPlaying should say long
// after one length of the clip.
struct StayCase {
  const char* name;
  bool autoKill;
  bool loop;
  // Separate from being in use: the one-shot row expects false here, yet its player must still be
  // held until StopSound.
  bool playingAfterItsLength;
};

// Only an ended clip played with autoKill gives its player back; everything else waits to
// be stopped. A loop never ends, so a looping autoKill effect stays too.
const StayCase kStays[] = {
    {"loop with autoKill", true, true, true},
    {"loop without autoKill", false, true, true},
    {"one shot without autoKill", false, false, false},
};

TEST_F(Effects, APlayerStaysInUseUntilStoppedUnlessItsClipEndedUnderAutoKill) {
  for (const StayCase& c : kStays) {
    SCOPED_TRACE(c.name);
    // Each row starts from an empty world, so the lists and the active count hold only this row's
    // player. The manager has to be fetched again after it.
    restartWorld();
    AudioManager* m = manager();
    SoundHandle h = m->PlaySound(SoundType::click4, c.autoKill, c.loop);
    ASSERT_TRUE(h);
    AudioSourceItem* p = h.player();
    EXPECT_EQ(static_cast<bool>(p->stopSounds), c.autoKill) << "the end-watch runs only with autoKill";
    int done = 0;
    h->OnComplete.add([&] { ++done; });
    step(framesFor(2.0));  // twenty lengths of the click
    EXPECT_TRUE(h);
    // Checked for all three rows, including the one whose clip has ended: silence alone does not
    // return a player.
    EXPECT_EQ(inUse(), (std::vector<AudioSourceItem*>{p}));
    EXPECT_EQ(p->audioSource->isPlaying(), c.playingAfterItsLength);
    EXPECT_EQ(done, 0);

    // One call has to end the use, silence the source, cancel the end-watch and move the player to
    // the idle list. The checks below take these one by one.
    m->StopSound(h);
    EXPECT_FALSE(h);
    EXPECT_FALSE(p->audioSource->isPlaying());
    EXPECT_FALSE(p->stopSounds);
    EXPECT_EQ(idle(), (std::vector<AudioSourceItem*>{p}));
    EXPECT_EQ(clock().activeCount(), 0u);
    step(framesFor(1.0));
    EXPECT_EQ(done, 0) << "a stopped player raises no OnComplete";
  }
}

// The players are returned from the newest to the oldest: taken as a, b, c, d they become idle as
// d, c, b, a, and the next sound therefore gets d.
TEST_F(Effects, StopAllSoundReturnsLastTakenFirstAndRaisesNothingNowOrLater) {
  AudioManager* m = manager();
  int heard = 0;
  // The four sounds mix one-shots, a loop and one without autoKill, so the stop is tried on
  // players with and without an end-watch.
  SoundHandle a = m->PlaySound(SoundType::compoundFood, true, false);
  SoundHandle b = m->PlaySound(SoundType::bell, true, false);
  SoundHandle c = m->PlaySound(SoundType::click1, true, true);
  SoundHandle d = m->PlaySound(SoundType::changeClothes, false, false);
  for (SoundHandle* h : {&a, &b, &c, &d}) (*h)->OnComplete.add([&] { ++heard; });
  // Saved in the order of taking, before the stop ends the uses; the reversed idle order is
  // checked against it.
  const std::vector<AudioSourceItem*> taken = {a.player(), b.player(), c.player(), d.player()};
  step(2);

  m->StopAllSound();
  EXPECT_TRUE(inUse().empty());
  EXPECT_EQ(idle(), (std::vector<AudioSourceItem*>{taken[3], taken[2], taken[1], taken[0]}));
  EXPECT_EQ(clock().activeCount(), 0u) << "every effect was silenced";
  for (AudioSourceItem* p : taken) {
    EXPECT_EQ(p->OnComplete.count(), 0u) << "the listeners of the stopped uses are dropped";
    EXPECT_EQ(p->audioSource->clip(), nullptr) << "a playing source is silenced by clearing its clip";
  }
  // Waits past the bell's full length. An end-watch that outlived the stop would raise OnComplete
  // here and change the count.
  step(framesFor(lengthOf(m, SoundType::bell)) + 2);
  EXPECT_EQ(heard, 0);

  // The player of the last one taken is reused first; its click ends and raises nothing.
  SoundHandle click = m->PlaySound(SoundType::click2, true, false);
  EXPECT_EQ(click.player(), taken[3]);
  ASSERT_GE(stepUntil([&] { return !click; }), 0);
  EXPECT_EQ(heard, 0);
  // Still the four players from the start: the last click reused one of them.
  EXPECT_EQ(m->transform().childCount(), 4);
}

TEST_F(Effects, StoppingAnIdlePlayerOrAStaleHandleChangesNothing) {
  AudioManager* m = manager();
  SoundHandle first = m->PlaySound(SoundType::click1, true, false);
  AudioSourceItem* p = first.player();
  ASSERT_GE(stepUntil([&] { return !first; }), 0);
  // A stale handle still tells which player it had, but get() gives null. Use player() only to
  // compare, and get() or the arrow to reach a running use.
  EXPECT_EQ(first.player(), p);
  EXPECT_EQ(first.get(), nullptr);

  // The same player now plays someone else's sound; the old handle cannot reach it.
  SoundHandle second = m->PlaySound(SoundType::compoundFood, true, false);
  ASSERT_EQ(second.player(), p);
  int secondDone = 0;
  second->OnComplete.add([&] { ++secondDone; });
  // Both handles name the same player, so the stop must go by the use and not by the player;
  // otherwise it would silence the second sound.
  m->StopSound(first);
  EXPECT_TRUE(second);
  EXPECT_TRUE(p->audioSource->isPlaying());
  EXPECT_EQ(inUse(), (std::vector<AudioSourceItem*>{p}));
  EXPECT_EQ(p->OnComplete.count(), 1u);

  m->StopSound(second);
  // From here on the player is already idle. The repeated stop, the empty handle, the direct
  // StopImmediately and the stop of all must each leave the list alone; a second entry for p would
  // let two later sounds share one player.
  m->StopSound(second);
  m->StopSound(SoundHandle());
  p->StopImmediately();
  m->StopAllSound();
  EXPECT_EQ(idle(), (std::vector<AudioSourceItem*>{p})) << "never listed twice";
  EXPECT_TRUE(inUse().empty());

  // Two new sounds therefore get two players, not one player twice.
  SoundHandle x = m->PlaySound(SoundType::click2, true, false);
  // The first of these sounds takes p and leaves the idle list empty, so this one needs a new
  // player.
  SoundHandle y = m->PlaySound(SoundType::click3, true, false);
  EXPECT_NE(x.player(), y.player());
  EXPECT_EQ(secondDone, 0);
}

TEST_F(Effects, ChangeSoundVolumeReachesEveryPlayerANewOneIncluded) {
  AudioManager* m = manager();
  // Looping without autoKill keeps this player in use for the whole test, while the next one is
  // allowed to end and become idle.
  SoundHandle looping = m->PlaySound(SoundType::click1, false, true);
  SoundHandle shortOne = m->PlaySound(SoundType::click2, true, false);
  AudioSourceItem* idlePlayer = shortOne.player();
  ASSERT_GE(stepUntil([&] { return !shortOne; }), 0);

  m->ChangeSoundVolume(0);
  EXPECT_EQ(m->soundVolume, 0.f);
  EXPECT_EQ(looping->audioSource->volume(), 0.f);
  // Asks the backend about the running voice, which shows that the change got past the source's
  // own field to the sound being played.
  EXPECT_EQ(clock().effectiveVolume(looping->audioSource->voice()), 0.f) << "a playing sound goes quiet at once";
  EXPECT_EQ(idlePlayer->audioSource->volume(), 0.f);

  SoundHandle reused = m->PlaySound(SoundType::click3, true, false);
  EXPECT_EQ(reused.player(), idlePlayer);
  EXPECT_EQ(clock().effectiveVolume(reused->audioSource->voice()), 0.f);
  SoundHandle fresh = m->PlaySound(SoundType::click4, true, false);
  // Three children are the looping player, the reused one and the fresh one, which proves that the
  // last was made after the volume was changed.
  ASSERT_EQ(m->transform().childCount(), 3);
  // A grown-up who turned the sounds off must not hear the next effect at full volume just
  // because it needed a new player.
  EXPECT_EQ(fresh->audioSource->volume(), 0.f);
  EXPECT_EQ(clock().effectiveVolume(fresh->audioSource->voice()), 0.f) << "a player made later plays at the set volume";
  EXPECT_EQ(m->musicAudioSource->volume(), 1.f) << "the music keeps its own volume";

  m->ChangeSoundVolume(1);
  // No frame has been stepped since the two clicks started, so all three uses are still running
  // and get() cannot be null here.
  for (AudioSourceItem* p : {looping.get(), reused.get(), fresh.get()}) EXPECT_EQ(p->audioSource->volume(), 1.f);
}

TEST_F(Effects, AMissingClipWarnsAndPlaysNothing) {
  AudioManager* m = manager();
  m->myAudioClip.erase(SoundType::bell);
  // Set up before the call so that the warning falls within the capture.
  frametest::LogCapture log;
  SoundHandle h = m->PlaySound(SoundType::bell, true, false);
  EXPECT_FALSE(h);
  // Unlike a stale handle, which still knows its old player, this one never had any.
  EXPECT_EQ(h.player(), nullptr);
  EXPECT_TRUE(log.contains("bell声音不存在")) << log.text();
  EXPECT_EQ(m->transform().childCount(), 0) << "no player is made for nothing";
  EXPECT_TRUE(inUse().empty());
  EXPECT_TRUE(idle().empty());
}

TEST_F(Effects, AClipOutsideTheCatalogueIsPlayedTheSameWay) {
  AudioManager* m = manager();
  // The talking clock's clips are not sounds of the catalogue; any clip will do here.
  auto clip = engine::Resources::instance().load<engine::AudioClip>("Sounds/telephone");
  ASSERT_TRUE(clip);
  int done = 0;
  SoundHandle h = m->PlaySound(clip, true, false);
  ASSERT_TRUE(h);
  h->OnComplete.add([&] { ++done; });
  // Compares the shared pointers: the source plays the very clip it was given, not a copy.
  EXPECT_EQ(h->audioSource->clipShared(), clip);
  // The end comes in exactly the frame count worked out from the length, the same timing as for a
  // sound of the catalogue.
  EXPECT_EQ(stepUntil([&] { return done > 0; }), framesFor(clip->length()));
  EXPECT_EQ(idle().size(), 1u);
}

// ---- music ------------------------------------------------------------------------------------

class Music : public AudioTest {};

// PlayMusic only starts a fade; the clip, the loop flag and the full volume are all set in the
// frame that ends it. The second half repeats the request to show that a running track is treated
// the same way.
TEST_F(Music, TheMusicFadesForHalfASecondThenStartsFromTheBeginning) {
  AudioManager* m = manager();
  AudioSource* music = m->musicAudioSource.get();
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->gameObject().id(), m->gameObject().id()) << "on the manager's own object";
  const int fadeFrames = framesFor(AudioManager::kMusicFadeSeconds);

  m->PlayMusic(SoundType::apartment_Bg, true);
  step(fadeFrames / 2);
  // The fade runs even though nothing was playing, so the first track also starts late.
  EXPECT_EQ(music->clip(), nullptr) << "nothing is switched during the fade";
  EXPECT_GT(music->volume(), 0.f);
  EXPECT_LT(music->volume(), 1.f);
  // The steps add up to the whole fade when fadeFrames is even: 30 frames would be 15, then 14,
  // then the 1 that switches.
  step(fadeFrames / 2 - 1);
  EXPECT_EQ(music->clip(), nullptr);
  step();
  ASSERT_NE(music->clip(), nullptr);
  EXPECT_EQ(music->clip()->name(), "apartment_Bg");
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(music->volume(), 1.f);
  EXPECT_EQ(music->clip()->loadState(), engine::AudioDataLoadState::Loaded);

  // The same track again still fades out while it plays on, then restarts it.
  step(framesFor(2.0));
  // A voice id stands for one start of playback. The same id later means the track was not
  // interrupted, a different one that it was started again.
  const engine::VoiceId before = music->voice();
  EXPECT_NEAR(music->time(), 2.0, 1e-6);
  m->PlayMusic(SoundType::apartment_Bg, true);
  step(fadeFrames / 2);
  EXPECT_EQ(music->voice(), before);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_GT(music->volume(), 0.f);
  EXPECT_LT(music->volume(), 1.f);
  EXPECT_NEAR(clock().effectiveVolume(before), music->volume(), 1e-6) << "the fade is heard";
  step(fadeFrames / 2);
  EXPECT_NE(music->voice(), before);
  EXPECT_NEAR(music->time(), 0.0, 1e-6);
  EXPECT_EQ(music->volume(), 1.f);
  // The old voice must be gone after the switch, or both copies of the track would sound together.
  EXPECT_EQ(clock().activeCount(), 1u) << "one music track at a time";
}

// A second request during a fade replaces the first and starts the fade time over, and the volume
// comes back to the set music volume instead of 1.
TEST_F(Music, TheNewestRequestWinsAndPlaysAtTheMusicVolume) {
  AudioManager* m = manager();
  AudioSource* music = m->musicAudioSource.get();
  m->ChangeMusicVolume(0.4f);
  EXPECT_EQ(m->musicVolume, 0.4f);
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);
  const int fadeFrames = framesFor(AudioManager::kMusicFadeSeconds);

  m->PlayMusic(SoundType::apartment_Bg, true);
  // Cuts in while the first fade is still running.
  step(5);
  m->PlayMusic(SoundType::princess_room_Bg, false);
  step(fadeFrames - 1);
  // By now fadeFrames + 4 frames have passed since the first request. Had its fade kept running, a
  // clip would already be set.
  EXPECT_EQ(music->clip(), nullptr) << "the first track never started";
  step();
  ASSERT_NE(music->clip(), nullptr);
  EXPECT_EQ(music->clip()->name(), "princess_room_Bg");
  // The loop flag comes from the second request too; the first had asked for a loop.
  EXPECT_FALSE(music->loop());
  EXPECT_FLOAT_EQ(music->volume(), 0.4f);

  // Room music of one track after another: the second fades the first.
  step(framesFor(1.0));
  m->PlayMusic(SoundType::ocean_room_Bg, true);
  step(fadeFrames);
  EXPECT_EQ(music->clip()->name(), "ocean_room_Bg");
  EXPECT_EQ(clock().activeCount(), 1u);
  EXPECT_FLOAT_EQ(clock().effectiveVolume(music->voice()), 0.4f);
}

TEST_F(Music, AMissingTrackWarnsAndLeavesTheMusicPlaying) {
  AudioManager* m = manager();
  AudioSource* music = m->musicAudioSource.get();
  m->PlayMusic(SoundType::sports_room_Bg, true);
  // Longer than the fade, so the track is playing at full volume before its voice is noted.
  step(framesFor(1.0));
  const engine::VoiceId playing = music->voice();
  m->myAudioClip.erase(SoundType::ice_room_Bg);
  frametest::LogCapture log;
  m->PlayMusic(SoundType::ice_room_Bg, true);
  EXPECT_TRUE(log.contains("ice_room_Bg声音不存在")) << log.text();
  // Again longer than a fade: if the failed request had started one, the voice would have been
  // replaced by now.
  step(framesFor(1.0));
  EXPECT_EQ(music->voice(), playing);
  EXPECT_EQ(music->volume(), 1.f);
}

// ---- the manager as a whole -------------------------------------------------------------------

class Manager : public AudioTest {};

TEST_F(Manager, MusicAndPlayersSurviveTheLoadOfAnotherScene) {
  // Only "Main" is known to this provider; for other names it returns null.
  world().addSceneProvider([](const std::string& name) -> std::unique_ptr<engine::SceneBuilder> {
    if (name != "Main") return nullptr;
    return engine::makeJsonSceneBuilder("Main.json", R"({"objects": [{"name": "Apartment"}]})");
  });
  // A plain object that should vanish with the old scene. Its absence after the load proves that
  // the world was really cleared around the manager.
  world().createObject("Title");
  AudioManager* m = manager();
  // Turns false if the manager is destroyed, so survival can be checked without touching the raw
  // pointer.
  engine::Handle<AudioManager> handle(m);
  m->PlayMusic(SoundType::apartment_Bg, true);
  step(framesFor(1.0));
  AudioSource* music = m->musicAudioSource.get();
  const engine::VoiceId voice = music->voice();
  SoundHandle welcome = m->PlaySound(SoundType::welcome_, true, false);
  int done = 0;
  welcome->OnComplete.add([&] { ++done; });
  step();

  ASSERT_EQ(world().loadScene("Main"), "");
  ASSERT_EQ(world().find("Title"), nullptr);
  // An ASSERT because the lines below use the raw m and music pointers, which would dangle if the
  // manager had gone.
  ASSERT_TRUE(handle);
  EXPECT_EQ(MonoSingleton<AudioManager>::Instances(), m);
  EXPECT_EQ(music->voice(), voice) << "the title music plays on into the house";
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(welcome);
  // The end-watch has to survive the load as well; otherwise the welcome would never raise
  // OnComplete or give its player back.
  ASSERT_GE(stepUntil([&] { return done > 0; }), 0);
  EXPECT_EQ(idle().size(), 1u);
}

TEST_F(Manager, FieldsAreDeclaredInOrderAndTheCatalogueIsDumpedByName) {
  const engine::TypeInfo* info = engine::TypeRegistry::instance().find("AudioManager");
  ASSERT_NE(info, nullptr);
  std::vector<std::string> names;
  for (const engine::FieldInfo& f : info->fields) names.push_back(f.name);
  // Compares the whole list, so adding, renaming or reordering a declared field fails here.
  EXPECT_EQ(names, (std::vector<std::string>{"musicAudioSource", "unusedSoundAudioSourceList",
                                             "usedSoundAudioSourceList", "musicVolume", "soundVolume", "myAudioClip"}));
  const engine::TypeInfo* item = engine::TypeRegistry::instance().find("AudioSourceItem");
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->fields.size(), 1u);
  EXPECT_EQ(item->fields[0].name, "audioSource");

  AudioManager* m = manager();
  // Without autoKill the player stays in use, and dropping the returned handle does not stop it,
  // so the used list has exactly one entry to dump.
  ASSERT_TRUE(m->PlaySound(SoundType::click1, false, false));
  const engine::Json dumped = info->field("myAudioClip")->save(*m);
  ASSERT_TRUE(dumped.is_object());
  // Counts the whole catalogue, so the number has to change along with the set of clips.
  EXPECT_EQ(dumped.size(), 78u);
  // Keys are the names of the sound types and values the resource paths. The folder is part of the
  // value: click1 and welcome_ come from different ones.
  EXPECT_EQ(dumped.value("click1", ""), "Sounds/click1");
  EXPECT_EQ(dumped.value("welcome_", ""), "Sounds_en/welcome_");
  const engine::Json used = info->field("usedSoundAudioSourceList")->save(*m);
  ASSERT_EQ(used.size(), 1u);
  // Looks for the object's name anywhere in the entry, which leaves the exact form of a saved
  // reference open.
  EXPECT_NE(used[0].dump().find("MyAudioSource"), std::string::npos) << used.dump();
}

}  // namespace
}  // namespace game
