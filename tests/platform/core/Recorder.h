// SPDX-License-Identifier: MIT
#pragma once

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace dusk::test {

/// Writes "name:Hook" into a shared journal for every lifecycle call.
class Recorder : public engine::Component {
 public:
  // A function-local static gives one list for the whole test program, so it outlives each test
  // and has to be cleared between them.
  static std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
  }
  std::string label = "r";
  int speed = 0;
  engine::Ref<engine::GameObject> target;

  void Fields(engine::FieldVisitor& f) override {
    f("label", label);
    f("speed", speed);
    f("target", target);
  }
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  // Counted, not journaled, so journal comparisons don't depend on how many frames ran.
  void Update() override { ++updates; }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

  int updates = 0;

 private:
  // Reads the label at call time; changing it affects later entries only.
  void Note(const char* hook) { Journal().push_back(label + ":" + hook); }
};

}  // namespace dusk::test
