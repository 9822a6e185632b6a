// Faces: the animation named after the face, timed returns and their cancelling.

#include "hands_fixture.hpp"

namespace handstest {
namespace {

// These tests check how a character changes face, mostly through what its face player shows and
// what CurrentFace returns. A plain ChangeFace sets a face at once, while ChangeFaceAMinites sets
// one and runs a callback when its delay is over. Time moves only through step, so each wait is
// counted in frames from framesFor. The callbacks count their runs or ask for the next face, which
// is how a chain such as chi, xiao, moren is built. The last tests switch off the room around the
// character to see what happens to a wait that is cut short.
class Face : public HandsTest {};

TEST_F(Face, EachFacePlaysTheAnimationOfItsName) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  step();  // start: the neutral face
  EXPECT_EQ(p.faceShown(), "moren");
  for (CharacterFace f : engine::enumValues<CharacterFace>()) {
    p.character->ChangeFace(f);
    EXPECT_EQ(p.faceShown(), engine::enumName(f));
    EXPECT_EQ(p.character->CurrentFace(), f);
  }
}

TEST_F(Face, ATimedFaceCallsBackAfterItsDelay) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  step();
  int calls = 0;
  p.character->ChangeFaceAMinites(CharacterFace::chi, 1.f, [&] { ++calls; });
  EXPECT_EQ(p.faceShown(), "chi");
  // Stopping one frame short pins the delay to the exact frame: nothing at 1 s minus a frame, the
  // callback on the next.
  step(framesFor(1.0) - 1);
  EXPECT_EQ(calls, 0);
  step(1);
  EXPECT_EQ(calls, 1);
  // Another full second shows that the callback is not repeated.
  step(framesFor(1.0));
  EXPECT_EQ(calls, 1);
}

TEST_F(Face, AnyLaterFaceChangeCancelsThePendingReturn) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  step();
  int first = 0, second = 0;
  p.character->ChangeFaceAMinites(CharacterFace::chi, 1.f, [&] { ++first; });
  step(10);
  p.character->ChangeFaceAMinites(CharacterFace::xiao, 1.f, [&] { ++second; });
  // Two seconds outlast both waits, so a first callback that was still pending would show up here.
  step(framesFor(2.0));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);

  p.character->ChangeFaceAMinites(CharacterFace::chi, 0.5f, [&] { ++first; });
  // A plain face change has no callback of its own, yet it must drop the pending one just as a
  // timed change does.
  p.character->ChangeFace(CharacterFace::shuijiao);
  step(framesFor(1.0));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(p.faceShown(), "shuijiao");
}

TEST_F(Face, TheEatingChainEndsNeutral) {
  // chi for 1 s, then xiao for 0.6 s, then moren, as a mouth chains it.
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  step();
  game::Character* c = p.character;
  c->ChangeFaceAMinites(CharacterFace::chi, 1.f, [c] {
    // The inner lambda copies the pointer, because it runs 0.6 s after the outer one has returned.
    c->ChangeFaceAMinites(CharacterFace::xiao, 0.6f, [c] { c->ChangeFace(CharacterFace::moren); });
  });
  step(framesFor(1.0));
  EXPECT_EQ(p.faceShown(), "xiao");
  step(framesFor(0.6));
  EXPECT_EQ(p.faceShown(), "moren");
}

TEST_F(Face, ANegativeDelayLastsTwoToFourSeconds) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1});
  step();
  // One wait says little about a range, so eight are measured.
  for (int round = 0; round < 8; ++round) {
    int frame = -1;
    int n = 0;
    // n goes up only after step returns, so frame is zero-based and frame + 1 is the number of
    // frames waited.
    p.character->ChangeFaceAMinites(CharacterFace::xiao, -1.f, [&] { frame = n; });
    // The bound ends the loop if the callback never comes; frame then stays -1 and the assertion
    // below fails.
    for (; n < framesFor(4.0) + 2 && frame < 0; ++n) step();
    ASSERT_GE(frame, 0) << "round " << round;
    EXPECT_GE(frame + 1, framesFor(2.0) - 1);
    EXPECT_LE(frame + 1, framesFor(4.0) + 1);
  }
}

TEST_F(Face, ACharacterWithoutAFacePlayerStillKeepsItsFaceAndTimers) {
  CharacterParts p = makeCharacter("ren", {0, -1, -1}, /*withFace=*/false);
  step();
  bool back = false;
  p.character->ChangeFaceAMinites(CharacterFace::xiao, 0.5f, [&] { back = true; });
  // With no face player there is no animation to ask about, so the character's own record is
  // checked.
  EXPECT_EQ(p.character->CurrentFace(), CharacterFace::xiao);
  step(framesFor(0.5));
  EXPECT_TRUE(back);
}

TEST_F(Face, ATimedFaceCutShortByAHiddenRoomEndsWhenTheRoomIsShownAgain) {
  // The room is left mid-meal: its routines stop with it. The eating chain must still end
  // neutral once the child comes back, not stay chewing for good.
  struct Case {
    const char* what;
    bool hiddenBeforeTheCall;
  };
  for (const Case& k : {Case{"hidden during the wait", false}, Case{"already hidden when asked", true}}) {
    SCOPED_TRACE(k.what);
    GameObject* room = world().createObject(std::string("Room_") + k.what);
    CharacterParts p = makeCharacter("ren", {0, -1, -1}, true, room);
    step();
    game::Character* c = p.character;
    int calls = 0;
    auto chain = [c, &calls] {
      ++calls;
      c->ChangeFaceAMinites(CharacterFace::xiao, 0.6f, [c] { c->ChangeFace(CharacterFace::moren); });
    };
    // In the second case the wait is asked for while the room is already off, so it has no running
    // time at all before the room returns.
    if (k.hiddenBeforeTheCall) room->setActive(false);
    c->ChangeFaceAMinites(CharacterFace::chi, 1.f, chain);
    step(framesFor(0.5));
    room->setActive(false);
    step(framesFor(2.0));
    EXPECT_EQ(calls, 0) << "nothing runs while the room is hidden";
    EXPECT_EQ(c->CurrentFace(), CharacterFace::chi);
    room->setActive(true);
    // One frame is enough: the half second left in the first case is not waited out after the
    // return.
    step();
    EXPECT_EQ(calls, 1) << "the cut-short wait ends as the room is shown";
    EXPECT_EQ(p.faceShown(), "xiao");
    step(framesFor(0.6) + 1);
    EXPECT_EQ(p.faceShown(), "moren") << "and the chain goes on to its end";
    step(framesFor(2.0));
    EXPECT_EQ(calls, 1);
  }
}

TEST_F(Face, ACancelledTimedFaceDoesNotComeBackWhenShownAgain) {
  GameObject* room = world().createObject("Room");
  CharacterParts p = makeCharacter("ren", {0, -1, -1}, true, room);
  step();
  int calls = 0;
  p.character->ChangeFaceAMinites(CharacterFace::chi, 1.f, [&] { ++calls; });
  step(10);
  room->setActive(false);
  step();
  // The change is made while the room is still off, so cancelling must also work on a wait that is
  // already stopped.
  p.character->ChangeFace(CharacterFace::shuijiao);
  room->setActive(true);
  step(framesFor(2.0));
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(p.faceShown(), "shuijiao");
}

}  // namespace
}  // namespace handstest
