#pragma once

// The part of the run in play that a layer's code changes: each layer's part is a
// member of the run object (core/run.h), which points the layer at it for as long as
// the run lasts. Without a run (a unit test of the layer alone, a fuzz target), the
// layer works on a part of its own.
template <typename Part>
class InPlay {
 public:
  static Part& Get() { return *current_; }
  // Points the layer at `part`; nullptr gives it back its own.
  static void Use(Part* part) { current_ = part != nullptr ? part : &own_; }

 private:
  static inline Part own_{};
  static inline Part* current_ = &own_;
};
