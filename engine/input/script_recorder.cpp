#include "engine/input/script_recorder.hpp"

#include <fstream>

namespace engine {

void InputRecorder::recordFrame(World& world) {
  Input& input = world.service<Input>();
  if (frames_.empty()) {
    if (world.fixedDelta() > 0) frameStep_ = world.fixedDelta();
    screen_ = input.screenSize();
  }
  const std::vector<PointerInput>& in = input.frameInput();
  std::vector<Event> frame;
  frame.reserve(in.size());
  for (size_t i = 0; i < in.size(); ++i) {
    const PointerInput& e = in[i];
    if (e.kind == PointerInput::Kind::Move) {
      // Only a finger's latest move of a frame matters: the Input service keeps just that.
      bool superseded = false;
      for (size_t j = i + 1; j < in.size(); ++j) {
        if (in[j].kind == PointerInput::Kind::CancelAll) break;
        if (in[j].finger != e.finger) continue;
        superseded = in[j].kind == PointerInput::Kind::Move;
        break;
      }
      if (superseded) continue;
    }
    frame.push_back(Event{e.kind, e.finger, input.screenToDesign(e.position)});
  }
  frames_.push_back(std::move(frame));
}

InputScript InputRecorder::script(const std::string& label) const {
  using T = ScriptStep::Type;
  InputScript s;
  s.setLabel(label);
  s.setFrameStep(frameStep_);
  s.setScreen(screen_);
  s.comment = "recorded session: " + std::to_string(frames_.size()) + " frames";
  auto& steps = s.steps();
  int64_t idle = 0;
  auto flushWait = [&] {
    if (idle <= 0) return;
    ScriptStep w;
    w.type = T::Wait;
    w.frames = idle;
    steps.push_back(w);
    idle = 0;
  };
  for (const auto& frame : frames_) {
    // The events of a frame come before it: whatever waited since the last events ends here.
    if (!frame.empty()) flushWait();
    for (const Event& e : frame) {
      ScriptStep st;
      st.finger = e.finger;
      switch (e.kind) {
        case PointerInput::Kind::Down:
          st.type = T::Press;
          st.at = ScriptPoint{e.at, {}, {}};
          break;
        case PointerInput::Kind::Move:
          st.type = T::Move;
          st.at = ScriptPoint{e.at, {}, {}};
          break;
        case PointerInput::Kind::Up:
          st.type = T::Release;
          st.at = ScriptPoint{e.at, {}, {}};
          break;
        case PointerInput::Kind::Cancel:
          st.type = T::Cancel;
          break;
        case PointerInput::Kind::CancelAll:
          st.type = T::Cancel;
          st.finger = -1;
          break;
      }
      steps.push_back(std::move(st));
    }
    ++idle;
  }
  // The frame of the call in which the script ends still runs (step, then World::step), so
  // the last wait is one frame shorter than the idle frames it stands for.
  --idle;
  flushWait();
  return s;
}

bool InputRecorder::save(const std::string& file, std::string& error) const {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    error = file + ": cannot open for writing";
    return false;
  }
  out << script(file).toJson().dump(2) << "\n";
  out.flush();
  if (!out) {
    error = file + ": write failed";
    return false;
  }
  error.clear();
  return true;
}

}  // namespace engine
