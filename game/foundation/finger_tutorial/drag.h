/*
 * Declares two gestures that keep their path as plain world positions; the constructors taking
 * transforms or a start and an end all lead to the one taking a list of positions. The fields are
 * read when CreateTweens runs, so a change made during a gesture shows only after the tweens are
 * built again. Both report their end through the inherited callback lists.
 */
#pragma once
// Path gestures: Drag holds the pressed pose along a path; DragNDrop presses,
// drags along the path and releases, as one sequence per repetition.
#include <vector>

#include "game/foundation/finger_tutorial/tutorial_primitive_base.h"

class Drag : public Vexo_Tutorials::Primitive<Drag> {
 public:
  Drag(std::vector<engine::Vector3> points, float seconds, engine::PathType path_type = engine::PathType::Linear,
       engine::PathMode path_mode = engine::PathMode::Full3D);
  Drag(engine::Vector3 from, engine::Vector3 to, float seconds, engine::PathType path_type = engine::PathType::Linear,
       engine::PathMode path_mode = engine::PathMode::Full3D);
  Drag(const std::vector<engine::Transform*>& points, float seconds,
       engine::PathType path_type = engine::PathType::Linear, engine::PathMode path_mode = engine::PathMode::Full3D);
  Drag(engine::Transform* from, engine::Transform* to, float seconds,
       engine::PathType path_type = engine::PathType::Linear, engine::PathMode path_mode = engine::PathMode::Full3D);

  // World positions in order of travel; the finger is placed on the first one before the tween
  // starts.
  std::vector<engine::Vector3> dragPositions;
  engine::PathType type;
  engine::PathMode mode;

  // Makes the finger's object the transform's child at once.
  Drag& SetParent(engine::Transform* t);
  // A count of -1 repeats for ever; such a gesture ends only when it is killed or completed from
  // outside.
  Drag& SetLoops(int cycles, engine::LoopType loop_type = engine::LoopType::Restart) {
    return Primitive<Drag>::SetLoops(cycles, loop_type);
  }
  void DefineAnimation() override;
  void CreateTweens() override;
  void Kill() override { KillTween(); }
  void Pause() override;
  void Complete() override;

 private:
  // Empty until SetParent is called; while empty, CreateTweens leaves the finger under the parent
  // it has.
  engine::Ref<engine::Transform> parent_;
};

class DragNDrop : public Vexo_Tutorials::Primitive<DragNDrop> {
 public:
  // The default is a curve through the points, where Drag defaults to straight segments.
  DragNDrop(std::vector<engine::Vector3> points, float seconds,
            engine::PathType path_type = engine::PathType::CatmullRom,
            engine::PathMode path_mode = engine::PathMode::Full3D);
  DragNDrop(const std::vector<engine::Transform*>& points, float seconds,
            engine::PathType path_type = engine::PathType::CatmullRom,
            engine::PathMode path_mode = engine::PathMode::Full3D);
  DragNDrop(engine::Transform* from, engine::Transform* to, float seconds,
            engine::PathType path_type = engine::PathType::CatmullRom,
            engine::PathMode path_mode = engine::PathMode::Full3D);
  // Offers no path options: it uses the curved type in full 3D, which SetPathType and SetPathMode
  // can still change before playing.
  DragNDrop(engine::Vector3 from, engine::Vector3 to, float seconds);
  ~DragNDrop() override;

  std::vector<engine::Vector3> wayPoints;
  engine::PathType type;
  engine::PathMode mode;

  DragNDrop& SetPathType(engine::PathType t) {
    type = t;
    return *this;
  }
  DragNDrop& SetPathMode(engine::PathMode m) {
    mode = m;
    return *this;
  }
  DragNDrop& SetLoops(int cycles, engine::LoopType loop_type = engine::LoopType::Restart) {
    return Primitive<DragNDrop>::SetLoops(cycles, loop_type);
  }
  void DefineAnimation() override;
  void CreateTweens() override;
  // Kills the sequence without completing it: completing would run the rest of the chain.
  void Kill() override;
  void Pause() override;
  void Complete() override;
  // Refers to the member itself, so it reads as an empty sequence after Kill and as the new one
  // after the next CreateTweens.
  const engine::Sequence& sequence() const { return drag; }

 private:
  void AddPressOnEachRepetition();
  // The inherited tween handle names the same sequence while it exists; set and clear the two
  // together.
  engine::Sequence drag;
};
