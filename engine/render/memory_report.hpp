#pragma once
// Where the memory goes, by kind: the process as the system sees it, the textures' pixels on
// the GPU and on the CPU, the vector art's parsed documents and its counters, the asset
// cache. Read by `dollhouse --memory-report` and the memory benchmarks, so that a figure in
// a report is always the same sum.
#include <string>
#include <vector>

#include "engine/core/json.hpp"

namespace engine {

/// One reading of everything the report knows, as JSON (sizes in MB).
Json memorySnapshot();

/// Readings taken as a run goes, and the one with the most resident memory.
class MemoryTimeline {
 public:
  /// Takes a reading every `every` frames (and always at the first).
  explicit MemoryTimeline(int every = 30) : every_(every > 0 ? every : 1) {}
  void frame(long frameIndex);
  /// Everything so far, and a last reading, as one document.
  Json report() const;
  /// Writes report() to `file`; empty on success, else why not.
  std::string write(const std::string& file) const;

 private:
  int every_;
  std::vector<Json> samples_;
};

}  // namespace engine
